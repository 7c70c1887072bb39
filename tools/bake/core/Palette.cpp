/*
 * Turns the palette source into named ramps and looks colours up in them. The constructor also
 * gathers each distinct colour once, in order of appearance, and nearest searches that list.
 * Lookups by name go through ramp, and shade and dither turn a brightness into a step, which the
 * index operator clamps.
 */
#include "tools/bake/core/Palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bake {
namespace {

constexpr int kNibble = 17;  // 0xf * 17 = 0xff

/// The number that `digits` spell, or -1.
int parseDigits(std::string_view digits, int base) {
    // from_chars leaves the value at -1 for empty or overflowing digits, and stops early at a
    // stray character: "12x" ends at the x and gives -1.
    int value = -1;
    const char* end = digits.data() + digits.size();
    return std::from_chars(digits.data(), end, value, base).ptr == end ? value : -1;
}

Color parseHex(const Source& source) {
    const int rgb = source.text().size() == 3 ? parseDigits(source.text(), 16) : -1;
    if (rgb < 0) source.fail("a colour is three hex digits");
    // Each digit is doubled by the factor 17: "f80" becomes 255, 136, 0.
    return {uint8_t((rgb >> 8) * kNibble), uint8_t((rgb >> 4 & 15) * kNibble), uint8_t((rgb & 15) * kNibble), 255};
}

}  // namespace

float ditherThreshold(int x, int y) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half keeps the result off both ends: it runs from 0.5/16 to 15.5/16.
    return (float(kBayer[y & 3][x & 3]) + 0.5f) / 16;
}

Color Ramp::operator[](int step) const {
    return colors[std::clamp(step, 0, size() - 1)];
}

Color Ramp::shade(float brightness) const {
    return (*this)[int(std::lround(brightness * float(size() - 1)))];
}

Color Ramp::dither(float brightness, int x, int y) const {
    // With five steps and brightness 0.6 the position is 2.4. Thresholds up to 0.4 give step 3,
    // which is 6 pixels of 16, and the others give step 2. A whole position never dithers, since
    // thresholds stay above 0 and below 1.
    return (*this)[int(std::floor(brightness * float(size() - 1) + 1 - ditherThreshold(x, y)))];
}

Palette::Palette(const Source& source) {
    for (const auto& [name, steps] : source.entries()) {
        if (steps.items().empty()) steps.fail("a ramp needs a colour");
        for (const Source& step : steps.items()) {
            const Color color = parseHex(step);
            ramps_[name].colors.push_back(color);
            if (std::find(colors_.begin(), colors_.end(), color) == colors_.end()) colors_.push_back(color);
            if (colors_.size() > kMaxColors) step.fail(fmt::format("more than {} colours", kMaxColors));
        }
    }
}

const Ramp& Palette::ramp(std::string_view name, const Where& where) const {
    const auto found = ramps_.find(name);
    if (found == ramps_.end()) throw Error(where, fmt::format("the palette has no ramp \"{}\"", name));
    return found->second;
}

Color Palette::color(std::string_view name, const Where& where) const {
    if (name == "clear") return kClear;
    // The opacity is split off first and the rest looked up again: "navy.1/12" is step 1 of navy
    // with alpha 12 * 17 = 204.
    if (const size_t slash = name.find('/'); slash != name.npos) {
        const int opacity = parseDigits(name.substr(slash + 1), 10);
        if (opacity < 0 || opacity > 15) throw Error(where, fmt::format("\"{}\": opacity is 0 to 15", name));
        return color(name.substr(0, slash), where).withAlpha(opacity * kNibble);
    }
    const size_t dot = name.find('.');
    const Ramp& steps = ramp(name.substr(0, dot), where);
    // The step may be left out only for a ramp with a single colour.
    const int step = dot != name.npos ? parseDigits(name.substr(dot + 1), 10) : steps.size() == 1 ? 0 : -1;
    if (step < 0 || step >= steps.size()) {
        throw Error(where, fmt::format("\"{}\": that ramp has the steps 0 to {}", name, steps.size() - 1));
    }
    return steps[step];
}

Color Palette::nearest(Color color) const {
    const auto distance = [color](Color other) {
        const int r = color.r - other.r, g = color.g - other.g, b = color.b - other.b;
        return 3 * r * r + 4 * g * g + 2 * b * b;
    };
    const auto best =
        std::min_element(colors_.begin(), colors_.end(), [&](Color a, Color b) { return distance(a) < distance(b); });
    // Alpha plays no part in the distance. It is rounded to a multiple of 17, so 128 becomes 136.
    return best->withAlpha((color.a + kNibble / 2) / kNibble * kNibble);
}

}  // namespace bake
