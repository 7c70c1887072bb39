/*
 * Paints shapes pixel by pixel: a colour is worked out from where a pixel lies in the box, by a
 * rule passed to the Image. Plates and wells stack several fills, each covering the middle of the
 * one before, so their order matters. Round shapes measure through Polar, in which the ellipse of
 * a box becomes a circle of radius 1. Nothing is kept between calls.
 */
#include "tools/bake/ui/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace bake {
namespace {

/// Where a pixel lies in a box, from -1 to 1 on both axes.
struct Polar {
    Polar(Box box, int x, int y) : u(2 * (x + 0.5 - box.x) / box.w - 1), v(2 * (y + 0.5 - box.y) / box.h - 1) {}
    double radius() const { return std::hypot(u, v); }
    double angle() const { return std::atan2(v, u); }
    double u, v;
};

/// Smooth chance in 0..1, which changes over about one unit.
double valueNoise(double x, double y, unsigned seed) {
    const auto corner = [seed](double cornerX, double cornerY) {
        unsigned hash = unsigned(int(cornerX)) * 374761393u + unsigned(int(cornerY)) * 668265263u + seed * 2246822519u;
        hash = (hash ^ hash >> 13) * 1274126177u;
        return (hash >> 16) / 65535.0;
    };
    const auto eased = [](double t) { return t * t * (3 - 2 * t); };
    const double left = std::floor(x), top = std::floor(y), across = eased(x - left);
    return std::lerp(std::lerp(corner(left, top), corner(left + 1, top), across),
                     std::lerp(corner(left, top + 1), corner(left + 1, top + 1), across), eased(y - top));
}

}  // namespace

void fillCut(Image& image, Box box, int cut, const Paint& paint) {
    for (int row = 0; row < box.h; ++row) {
        // With a cut of 2, the first and last rows are drawn in by 2, their neighbours by 1, the
        // rest not at all.
        const int indent = std::max(0, cut - std::min(row, box.h - 1 - row));
        image.fill({box.x + indent, box.y + row, box.w - 2 * indent, 1}, paint);
    }
}

void drawPanel(Image& image, Box box, const PanelStyle& style, bool pressed) {
    const int sunk = pressed ? style.lip : 0;
    box.y += sunk;
    box.h -= sunk;
    fillCut(image, box, style.cut, style.outline);

    const int cut = std::max(style.cut - 1, 0);
    Box top = box.inset(1);
    fillCut(image, top, cut, style.ramp[0]);
    // A raised plate leaves the lip's dark step showing below. With a lip of 1 and a box 20 high
    // the top is 17 high either way, so pressing moves it without squashing it.
    top.h -= style.lip - sunk;
    fillCut(image, top, cut, [&](int x, int y) {
        // The face drawn last covers the middle, so only the rim of this remains: bright along the
        // top and left, dark along the right and bottom.
        const bool lit = y < top.y + top.h - 1 && (y == top.y || x < top.x + top.w - 1 - cut);
        const bool glint = x - top.x + y - top.y < cut + 4;
        return style.ramp[!lit ? 1 + pressed : glint || pressed ? 4 : 3];
    });
    fillCut(image, top.inset(1), std::max(cut - 1, std::min(cut, 1)), style.face);
}

void drawWell(Image& image, Box box, const PanelStyle& style) {
    fillCut(image, box, style.cut, [&](int x, int y) {
        const bool lit = y > box.y && x > box.x && (y >= box.y + box.h - 1 - style.cut || x == box.x + box.w - 1);
        return lit ? style.ramp[3] : style.outline;
    });
    fillCut(image, box.inset(1), std::max(style.cut - 1, 0), style.face);
}

void drawBar(Image& image, Box box, const Ramp& ramp) {
    image.fill(box, [&](int, int y) {
        const int row = y - box.y;
        return ramp[row == box.h - 1 ? 1 : row == 1 ? 4 : 2 * row < box.h ? 3 : 2];
    });
}

void drawRays(Image& image, Box box, int count, double phase, const Paint& paint) {
    image.fill(box, [&](int x, int y) {
        const double angle = std::atan2(y + 0.5 - box.y - box.h / 2.0, x + 0.5 - box.x - box.w / 2.0);
        // A whole `count` makes the wedges meet where the angle jumps from pi to -pi, and a phase
        // of 1 looks the same as 0.
        const double place = angle / (2 * std::numbers::pi) * count - phase;
        return place - std::floor(place) < 0.5 ? paint(x, y) : kClear;
    });
}

void drawStars(Image& image, Box box, int count, unsigned seed, const Ramp& ramp) {
    constexpr int kBrightEvery = 14;
    std::mt19937 random(seed);
    for (int star = 0; star < count && !box.empty(); ++star) {
        // Plain remainders of the generator, whose sequence the standard fixes, give the same sky
        // on every platform; the library's distributions may differ. An extra draw anywhere would
        // move all later stars.
        const int x = box.x + int(random() % box.w), y = box.y + int(random() % box.h);
        const int top = ramp.size() - 1;
        if (star % kBrightEvery == 0) {
            image.fill({x - 1, y, 3, 1}, ramp[top - 2]);
            image.fill({x, y - 1, 1, 3}, ramp[top - 2]);
        }
        image.blend(x, y, ramp[star % kBrightEvery == 0 ? top : top - 1 - int(random() % 3)]);
    }
}

void drawRing(Image& image, Box box, int dash, const Paint& paint) {
    const auto outside = [box](int x, int y) { return Polar(box, x, y).radius() > 1; };
    // A dash and its gap take 2 * dash of the outline, which is about pi * (w + h) / 2 long: a box
    // of 40 by 40 with dash 4 gives 15.7, rounded to 16 so that the pattern closes. 0 makes the
    // cosine below 1 everywhere, for an unbroken ring.
    const double dashes = dash > 0 ? std::round(std::numbers::pi * (box.w + box.h) / (4 * dash)) : 0;
    image.fill(box, [&](int x, int y) {
        const bool edge = outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
        return edge && !outside(x, y) && std::cos(Polar(box, x, y).angle() * dashes) > 0 ? paint(x, y) : kClear;
    });
}

void drawGlobe(Image& image, Box box, const Ramp& ramp, int top) {
    image.ellipse(box, [&](int x, int y) {
        const Polar at(box, x, y);
        const double height = std::sqrt(std::max(0.0, 1 - at.u * at.u - at.v * at.v));
        const double light = std::clamp(0.2 - 0.4 * at.u - 0.45 * at.v + 0.6 * height, 0.0, 1.0);
        return ramp.dither(float(light * top / (ramp.size() - 1)), x, y);
    });
}

void drawClouds(Image& image, Box box, const Ramp& ramp, const CloudStyle& style) {
    constexpr double kWinding = 7;  // radians that an arm turns from the core to the rim
    image.fill(box, [&](int x, int y) {
        const Polar at(box, x, y);
        const auto puffs = [&](double fineness) {
            return valueNoise(x * fineness / style.grain, y * fineness / style.grain, style.seed) / fineness;
        };
        const double noise = (puffs(1) + puffs(2) + puffs(4)) / 1.75;
        double thickness = std::max(0.0, 1 - at.radius()) * (3 * noise - 0.3);
        if (style.arms > 0) {
            const double arm = 0.5 + 0.5 * std::cos(style.arms * (at.angle() - kWinding * std::sqrt(at.radius())));
            // At the centre the arms have no effect, and they reach full strength from a third of
            // the radius, so the core stays whole.
            thickness *= std::lerp(1.0, 1.4 * arm * arm, std::min(1.0, 3 * at.radius()));
        }
        const int step = int(std::floor(thickness * (style.top + 1) - ditherThreshold(x, y)));
        return step < 0 ? kClear : ramp[std::min(step, style.top)];
    });
}

void tint(Image& image, const Ramp& ramp, int top) {
    image.recolor([&](Color color) {
        // The weights add up to 1, so white lands on `top`, which must be a step of the ramp.
        const double brightness = (0.3 * color.r + 0.55 * color.g + 0.15 * color.b) / 255;
        return ramp[int(std::lround(brightness * top))].withAlpha(color.a);
    });
}

}  // namespace bake
