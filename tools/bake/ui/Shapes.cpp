#include "tools/bake/ui/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace bake {

void fillCut(Image& image, Box box, int cut, const Paint& paint) {
    for (int row = 0; row < box.h; ++row) {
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
    top.h -= style.lip - sunk;
    fillCut(image, top, cut, [&](int x, int y) {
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
        const double place = angle / (2 * std::numbers::pi) * count - phase;
        return place - std::floor(place) < 0.5 ? paint(x, y) : kClear;
    });
}

void drawStars(Image& image, Box box, int count, unsigned seed, const Ramp& ramp) {
    constexpr int kBrightEvery = 14;
    std::mt19937 random(seed);
    for (int star = 0; star < count && !box.empty(); ++star) {
        const int x = box.x + int(random() % box.w), y = box.y + int(random() % box.h);
        const int top = ramp.size() - 1;
        if (star % kBrightEvery == 0) {
            image.fill({x - 1, y, 3, 1}, ramp[top - 2]);
            image.fill({x, y - 1, 1, 3}, ramp[top - 2]);
        }
        image.blend(x, y, ramp[star % kBrightEvery == 0 ? top : top - 1 - int(random() % 3)]);
    }
}

void tint(Image& image, const Ramp& ramp, int top) {
    image.recolor([&](Color color) {
        const double brightness = (0.3 * color.r + 0.55 * color.g + 0.15 * color.b) / 255;
        return ramp[int(std::lround(brightness * top))].withAlpha(color.a);
    });
}

}  // namespace bake
