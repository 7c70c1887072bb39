// Numbers that vary over space, from which skies and hulls are painted: noise, cells and distances.
#pragma once

#include "tools/bake/core/Image.h"
#include "tools/bake/core/Palette.h"
#include "tools/bake/model/Shape.h"

namespace bake::space {

inline constexpr float kPi = 3.14159265f;

/// The same scattered number in [0, 1) whenever it is asked with the same arguments.
inline float chance(int a, int b, int c = 0) {
    uint32_t bits = uint32_t(a) * 0x9E3779B1u + uint32_t(b) * 0x85EBCA77u + uint32_t(c) * 0xC2B2AE3Du + 0x27D4EB2Fu;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 12) * 0x297A2D39u;
    return float((bits ^ bits >> 15) >> 8) / float(1 << 24);
}

/// Billowing noise around 0.5, with features about one unit across and `octaves` - 1 finer layers.
float clouds(Vec3 point, int octaves, int seed);

/// The nearest of a set of points scattered one to each unit cube.
struct Cell {
    Vec3 away{};      ///< From that point.
    float wall = 0;   ///< How much further off the second nearest is: 0 between two cells.
    float label = 0;  ///< In [0, 1), the same all over the cell.
};
/// A `disorder` below 1 keeps the points nearer the middles of their cubes.
Cell cellAt(Vec3 point, int seed, float disorder = 1);

using Polygon = std::vector<Vec2>;
Vec2 readVec2(const Source& source);
inline Vec2 readVec2(const Source& source, Vec2 fallback) {
    return source ? readVec2(source) : fallback;
}
Polygon readPolygon(const Source& source);
/// The distance to the polygon's edge, negative outside. With `openAxis`, edges along y = 0 do not count.
float depthInside(const Polygon& polygon, Vec2 point, bool openAxis = false);

Vec2 rotated(Vec2 point, float degrees);

/// The name of one of the palette's ramps, or a list of colours.
Ramp readRamp(const Source& source, const Palette& palette);
/// Like Ramp::dither, but in flat bands that are dithered only where they meet.
Color banded(const Ramp& ramp, float brightness, int x, int y);

template <typename Visit>
void forEachPixel(Box box, Visit visit) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) visit(x, y);
    }
}
/// The pixels of a picture that lie within `reach` of a point along both axes.
Box around(const Image& image, Vec2 centre, float reach);

/// A four-pointed sparkle that fades down the ramp towards its tips.
void drawGlint(Image& image, Pixel at, int reach, const Ramp& ramp);

}  // namespace bake::space
