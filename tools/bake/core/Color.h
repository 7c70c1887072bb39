// One pixel, with straight (not premultiplied) alpha.
#pragma once

#include <cstdint>

namespace bake {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool visible() const { return a != 0; }
    Color withAlpha(int alpha) const { return alpha > 0 ? Color{r, g, b, uint8_t(alpha)} : Color{}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kClear{};

}  // namespace bake
