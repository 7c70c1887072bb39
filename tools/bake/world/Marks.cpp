/*
 * Paints lists of marks into an image. The shape's name picks a test from a table, which is asked
 * about each pixel of the mark's rectangle, and the pixels that pass get the mark's colour. Colour
 * names go through the brush, so one list of marks can serve several accents and shades.
 */
#include "tools/bake/world/Marks.h"

#include <fmt/format.h>

#include "tools/bake/world/Tiles.h"

namespace bake::world {
namespace {

constexpr size_t kMarkItems = 6;
constexpr float kSpeckDensity = 0.035f;

/// Whether a shape of the given size covers a pixel, counted from the shape's corner.
using Cover = bool (*)(int x, int y, int w, int h);

bool inDisc(int x, int y, int w, int h) {
    // Doubling keeps pixel centres whole: a width of 4 gives -3, -1, 1 and 3, even on both sides
    // of the middle.
    const float across = float(2 * x + 1 - w) / float(w), down = float(2 * y + 1 - h) / float(h);
    return across * across + down * down <= 1;
}

bool onFrame(int x, int y, int w, int h) {
    return x == 0 || y == 0 || x == w - 1 || y == h - 1;
}

// Coordinates count from the mark's corner, within its width and height. The arrow points to x = 0
// and tests both ends of a row at once, since a negative number becomes a huge unsigned one: at 10
// by 8, row 0 covers x from 3 to 8 and row 3 from 0 to 5. Its width must be at least half its
// height.
const std::map<std::string, Cover> kShapes{
    {"box", [](int, int, int, int) { return true; }},
    {"frame", onFrame},
    {"disc", inDisc},
    {"ring", [](int x, int y, int w, int h) { return inDisc(x, y, w, h) && !inDisc(x - 2, y - 2, w - 4, h - 4); }},
    {"diamond", [](int x, int y, int w, int h) { return abs(2 * x + 1 - w) * h + abs(2 * y + 1 - h) * w <= w * h; }},
    {"arrow", [](int x, int y, int w, int h) { return unsigned(x - abs(2 * y + 1 - h) / 2) < unsigned(w - h / 2); }},
    {"plus", [](int x, int y, int w, int) { return abs(x - y) <= 3 || abs(x + y + 1 - w) <= 6; }},  // upright on screen
    {"rows", [](int, int y, int, int) { return y % 2 == 0; }},
    {"columns", [](int x, int, int, int) { return x % 4 == 0; }},
    {"grid", [](int x, int y, int, int) { return x % 4 == 0 || y % 4 == 0; }},
    {"dots", [](int x, int y, int, int) { return x % 4 == 0 && y % 4 == 0; }},
    {"dither", [](int x, int y, int, int) { return (x + y) % 2 == 0; }},
    {"stripes", [](int x, int y, int, int) { return (x + y) % 8 < 4; }},
    {"specks", [](int x, int y, int w, int h) { return scatter(x, y, w * 97 + h) < kSpeckDensity; }},
    {"bars", [](int x, int y, int w, int h) { return x % 3 < 2 && float(y + 1) > scatter(x / 3, w, h) * float(h); }},
    {"lines", [](int x, int y, int w, int h) { return y % 2 == 0 && float(x) < (0.3f + scatter(y, w, h)) * float(w); }},
};

}  // namespace

Color Brush::color(const Source& name) const {
    std::string text = name.text();
    const bool glows = text.ends_with('!');
    if (glows) text.pop_back();
    const size_t dot = text.find('.');
    // A name without a dot belongs to no ramp, so neither accent nor shade applies to it.
    if (dot == std::string::npos) return palette.color(text, name.where());
    if (text.starts_with("accent.")) text = accent + text.substr(dot);
    const Color lit = palette.color(text, name.where());
    if (glows || shade == 0) return lit;
    const size_t split = text.find('.');
    // With the accent "teal" and a shade of 1, "accent.3" gives step 4 of teal, while "accent.3!"
    // stays at step 3. The alpha is that of the unshaded colour, so shading leaves transparency
    // alone.
    return palette.ramp(text.substr(0, split))[std::stoi(text.substr(split + 1)) + shade].withAlpha(lit.a);
}

void Brush::paint(Image& image, const Source& marks, Pixel origin) const {
    for (const Source& mark : marks.items()) {
        // A mark starts with a shape's name, so a list that starts with a list must be a run of
        // marks. It keeps the same origin. An empty list fails the size check below.
        if (mark.size() > 0 && mark.at(0).isList()) {
            paint(image, mark, origin);
            continue;
        }
        if (mark.size() != kMarkItems) mark.fail("a mark is [shape, x, y, width, height, colour]");
        const auto shape = kShapes.find(mark.at(0).text());
        if (shape == kShapes.end()) mark.fail(fmt::format("there is no shape \"{}\"", mark.at(0).text()));
        const Pixel at{origin.x + mark.at(1).integer(), origin.y + mark.at(2).integer()};
        const Box size{0, 0, mark.at(3).integer(), mark.at(4).integer()};
        const Color ink = color(mark.at(5));
        forEachTile(size, [&](Tile p) {
            if (shape->second(p.x, p.y, size.w, size.h)) image.set(at.x + p.x, at.y + p.y, ink);
        });
    }
}

}  // namespace bake::world
