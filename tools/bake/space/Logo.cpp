/*
 * Composes the logo from back to front: the ship's trail, the word over it, then the sparkles.
 * Letters are polygons whose distance fields give a flat face and a lit bevel, and shifted copies
 * of that front make the sides. The trail is a long run of overlapping discs along a tilted
 * ellipse, with the ship's plates set at its end.
 */
#include "tools/bake/space/Logo.h"

#include <algorithm>
#include <cmath>

namespace bake::space {
namespace {

constexpr float kBevel = 2;  ///< Pixels.

Image paintWord(const Source& word, const Palette& palette, Box canvas) {
    word.allowKeys({"at", "height", "slant", "letters", "spelling", "face", "bevel", "sides"});
    const Vec2 corner = readVec2(word["at"]);
    const float height = float(word["height"].real()), slant = float(word["slant"].real());
    std::vector<Polygon> strokes;
    for (const Source& letter : word["spelling"].items()) {
        const Source shape = word["letters"][letter.at(0).text()];
        if (!shape) letter.fail("this letter has no shape");
        for (const Source& stroke : shape.items()) {
            for (Vec2& point : strokes.emplace_back(readPolygon(stroke))) {
                // The slant leans letters about their foot: at height 40 and slant 0.25, a point
                // at y = 0 moves 10 right and one at y = 40 stays.
                point += corner + Vec2(letter.at(1).real() + (height - point.y) * slant, 0);
            }
        }
    }
    // The greatest depth over the strokes joins them into one shape, so that overlapping strokes
    // do not cut bevels into each other.
    const auto depth = [&](Vec2 point) {
        float deepest = -1e9f;
        for (const Polygon& stroke : strokes) deepest = std::max(deepest, depthInside(stroke, point));
        return deepest;
    };

    const Ramp face = readRamp(word["face"], palette), bevel = readRamp(word["bevel"], palette);
    Image front(canvas.w, canvas.h);
    forEachPixel(canvas, [&](int x, int y) {
        const Vec2 point = Vec2(x, y) + 0.5f;
        const float inside = depth(point);
        if (inside > kBevel) {
            front.set(x, y, banded(face, (point.y - corner.y) / height, x, y));
        } else if (inside > 0) {
            // The step is half a pixel long, so the depth changes by at most 0.5 and doubling
            // gives -1 to 1. The light comes from the upper left.
            const float lit = (depth(point + Vec2(0.3f, 0.4f)) - inside) * 2;  // 1 on an edge that faces the light
            front.set(x, y, bevel.shade(0.5f + 0.55f * lit));
        }
    });

    Image solid(canvas.w, canvas.h);
    const Ramp sides = readRamp(word["sides"], palette);
    // Deepest slice first, so that nearer ones cover it. Slice 3 lies 1 pixel right and 3 down.
    for (int step = sides.size(); step > 0; --step) {
        Image slice = front;
        slice.recolor([&](Color) { return sides[step - 1]; });
        solid.draw(slice, step / 2, step);
    }
    // Inked after the slices were copied, so that the line parts the face from the sides without
    // repeating down them.
    front.outline(palette.color("ink"));
    solid.draw(front, 0, 0);
    solid.outline(palette.color("ink"), true);
    return solid;
}

/// An ellipse that swells from nothing at its tail to the ship at its head. Angles run clockwise from the right.
void drawOrbit(Image& image, const Source& orbit, const Palette& palette) {
    orbit.allowKeys({"at", "radii", "tilt", "tail", "head", "width", "colors", "ship"});
    const Vec2 centre = readVec2(orbit["at"]), radii = readVec2(orbit["radii"]);
    const float tilt = float(orbit["tilt"].real()), width = float(orbit["width"].real());
    const float tail = float(orbit["tail"].real()), head = float(orbit["head"].real());
    const Ramp colors = readRamp(orbit["colors"], palette);
    // Progress 0 is the tail and 1 the head. Scaling by the radii before tilting keeps the
    // ellipse's axes square to each other.
    const auto pointAt = [&](float progress) {
        return centre + rotated(rotated({1, 0}, glm::mix(tail, head, progress)) * radii, tilt);
    };
    constexpr int kDabs = 1500;
    // The whole wide trail is laid before the narrow, brighter core, or later wide dabs would
    // paint over it.
    for (const float core : {1.f, 0.45f}) {
        for (int dab = 0; dab <= kDabs; ++dab) {
            const float progress = float(dab) / kDabs;
            // The trail widens until progress 0.87, then tapers to the ship: a width of 10 gives a
            // radius of 9.2 there and 4 at the head.
            const float radius = core * (0.5f + width * progress * std::min(1.f, 0.35f + (1 - progress) * 5));
            const Vec2 at = pointAt(progress);
            forEachPixel(around(image, at, radius), [&](int x, int y) {
                if (glm::length(Vec2(x, y) + 0.5f - at) > radius) return;
                image.set(x, y, banded(colors, progress * 0.78f + (core < 1 ? 0.22f : 0), x, y));
            });
        }
    }
    for (const Source& plate : orbit["ship"].items()) {
        plate.allowKeys({"color", "points"});
        // The heading comes from a tiny step past the head, so tail and head must differ or there
        // is no direction to normalize. A plate's x runs ahead and its y to the ship's right.
        const Vec2 ahead = glm::normalize(pointAt(1.001f) - pointAt(1));
        std::vector<Pixel> corners;
        for (const Vec2 point : readPolygon(plate["points"])) {
            const Vec2 at = glm::round(pointAt(1) + ahead * point.x + Vec2(-ahead.y, ahead.x) * point.y);
            corners.push_back({int(at.x), int(at.y)});
        }
        image.polygon(corners, palette.color(plate["color"]));
    }
    // Last, so that trail and ship share one outline.
    image.outline(palette.color("ink"));
}

}  // namespace

Image paintLogo(const Source& source, const Palette& palette) {
    source.allowKeys({"size", "word", "orbit", "glints"});
    const glm::ivec2 size(readVec2(source["size"]));
    Image logo(size.x, size.y);
    drawOrbit(logo, source["orbit"], palette);
    logo.draw(paintWord(source["word"], palette, logo.box()), 0, 0);
    const Ramp sparkle{{palette.color("plasma.3"), palette.color("plasma.4"), palette.color("white")}};
    for (const Source& glint : source["glints"].items()) {
        drawGlint(logo, {glint.at(0).integer(), glint.at(1).integer()}, glint.at(2).integer(), sparkle);
    }
    return logo;
}

}  // namespace bake::space
