/*
 * Wrecks a finished picture of a ship using nothing but its pixels. `damaged` lays holes over it
 * one after another, and `broken` hands each visible pixel to one of five pieces. Both show the
 * same innards and soot, and neither touches a clear pixel, so the ship's outline never grows.
 */
#include "tools/bake/space/Wreck.h"

#include <algorithm>
#include <cmath>

namespace bake::space {
namespace {

constexpr float kScorchReach = 2.1f;  ///< In radii of the hole.
// From the middle, in fifths of the picture's size. The order is that of the pieces `broken`
// returns, so it must keep to the directions promised there.
constexpr std::array<Vec2, 5> kPieceSides{{{0.35f, -0.9f}, {-0.8f, 0.45f}, {0.3f, 0.9f}, {1, 0.2f}, {-1, -0.55f}}};

Color sooty(Color color, float soot, const Palette& palette) {
    const auto dim = [&](uint8_t channel) { return uint8_t(float(channel) * (1 - soot)); };
    return palette.nearest({dim(color.r), dim(color.g), dim(color.b), color.a});
}

/// Girders along the map's two axes, with darkness or fire behind them.
Color innards(int x, int y, bool burning, const Palette& palette) {
    // 2200 is a multiple of 22, so it shifts no line, yet it keeps the remainder from going
    // negative for rows up to 1100.
    const int rib = (x + 2 * y) % 14, stringer = (x - 2 * y + 2200) % 22;
    if (rib < 2 || stringer < 2) return palette.ramp("steel")[rib < 2 ? 2 : 1];
    const float heat = burning ? (clouds({float(x) / 7, float(y) / 5, 0}, 2, 5) - 0.45f) * 3 : 0;
    return heat > 0 ? banded(palette.ramp("fire"), heat, x, y) : palette.color("void");
}

std::vector<Vec2> visiblePixels(const Image& image) {
    std::vector<Vec2> pixels;
    forEachPixel(image.box(), [&](int x, int y) {
        if (image.get(x, y).visible()) pixels.emplace_back(x, y);
    });
    return pixels;
}

}  // namespace

Image damaged(const Image& ship, int holes, bool burning, const Palette& palette) {
    const std::vector<Vec2> pixels = visiblePixels(ship);
    Image result = ship;
    for (int hole = 0; hole < holes; ++hole) {
        // Each hole draws from its own stretch of the pixel list, which spreads them over the
        // ship: of 6 holes in 6000 pixels, hole 2 lies between about 2000 and 3000.
        const Vec2 centre =
            pixels[size_t((float(hole) + chance(hole, holes)) / float(holes) * float(pixels.size() - 1))];
        // Follows the ship's area: 10000 pixels give a radius of 5 to 12.
        const float radius = std::sqrt(float(pixels.size())) * (0.05f + 0.07f * chance(hole, holes, 1));
        // Where `ragged` is below 1 the scorch reaches past its radius; the 1.6 makes room for
        // values down to 0.625.
        forEachPixel(around(ship, centre, radius * kScorchReach * 1.6f), [&](int x, int y) {
            // Read from the result, not from `ship`, so that soot darkens what earlier holes have
            // left.
            const Color color = result.get(x, y);
            if (!color.visible()) return;
            const float ragged = 0.35f + 1.3f * clouds(Vec3(x, y, 0) / (radius * 0.45f), 3, hole);
            const float out = glm::length((Vec2(x, y) - centre) * Vec2(1, 1.5f)) / radius * ragged;
            if (out < 1) {
                result.set(x, y, innards(x, y, burning, palette));
            } else if (out < 1 + 1.6f / radius) {
                result.set(
                    x, y, burning ? palette.ramp("fire").shade(0.25f + 0.4f * chance(x, y)) : palette.color("steel.3"));
            } else if ((kScorchReach - out) * 2.5f > ditherThreshold(x, y)) {
                result.set(x, y, sooty(color, out < 1.45f ? 0.68f : 0.4f, palette));
            }
        });
    }
    return result;
}

std::array<Image, 5> broken(const Image& ship, const Palette& palette) {
    const Vec2 size(ship.width(), ship.height());
    std::array<Image, 5> pieces;
    // Full-sized pictures keep each piece in its place, so that all five laid together make up the
    // ship.
    pieces.fill(Image(ship.width(), ship.height()));
    for (const Vec2 pixel : visiblePixels(ship)) {
        const Vec3 sample(pixel / (size.x * 0.07f), 0);
        const Vec2 torn = pixel + (Vec2(clouds(sample, 3, 1), clouds(sample, 3, 2)) - 0.5f) * size.x * 0.12f;
        std::array<float, 5> distances{};
        for (size_t i = 0; i < pieces.size(); ++i) {
            distances[i] = glm::distance(torn, size * (0.5f + 0.2f * kPieceSides[i]));
        }
        Image& piece = pieces[size_t(std::min_element(distances.begin(), distances.end()) - distances.begin())];
        // Sorting loses which distance belongs to which piece, so the piece is picked first.
        std::sort(distances.begin(), distances.end());
        // In hundredths of the ship's width, and 0 on the tear itself. On a ship 200 wide,
        // distances of 50 and 54 give 2, which shows innards.
        const float fromTear = (distances[1] - distances[0]) / size.x * 100;
        const int x = int(pixel.x), y = int(pixel.y);
        piece.set(x, y,
                  fromTear < 0.8f   ? palette.ramp("fire").shade(0.8f - 0.6f * fromTear)
                  : fromTear < 2.4f ? innards(x, y, true, palette)
                                    : sooty(ship.get(x, y), fromTear < 4.5f ? 0.55f : 0.15f, palette));
    }
    return pieces;
}

}  // namespace bake::space
