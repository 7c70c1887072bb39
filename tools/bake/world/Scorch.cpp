#include "tools/bake/world/Scorch.h"

#include <algorithm>
#include <cmath>

#include "tools/bake/world/Tiles.h"

namespace bake::world {
namespace {

struct Severity {
    float lowest, highest;  ///< How far the burnt edge climbs, as fractions of the picture's height there.
    int crackSpacing;       ///< Columns from one crack to the next.
    float embers;           ///< The share of the burnt edge that still glows.
};
constexpr Severity kMedium{0.08f, 0.38f, 7, 0.25f}, kHeavy{0.2f, 0.8f, 5, 0.6f};
constexpr int kToothWidth = 4;
constexpr int kLeastHeight = 16;  ///< Low things burn as if they were this high, or their marks would not show.

struct Column {
    int foot = -1, height = 0;
};

Column columnOf(const Image& picture, int x) {
    Column column;
    for (int y = picture.height() - 1; y >= 0; --y) {
        if (!picture.get(x, y).visible()) continue;
        if (column.foot < 0) column.foot = y;
        column.height = std::max(column.foot - y + 1, kLeastHeight);
    }
    return column;
}

/// A saw edge between random heights.
float jag(int x, int seed) {
    const int tooth = x / kToothWidth;
    return std::lerp(scatter(tooth, 0, seed), scatter(tooth + 1, 0, seed), float(x % kToothWidth) / kToothWidth);
}

}  // namespace

Image scorchMarks(const Image& picture, Harm harm, int seed, const Palette& palette) {
    const Severity& severity = harm == Harm::kHeavy ? kHeavy : kMedium;
    const Ramp &steel = palette.ramp("steel"), &fire = palette.ramp("fire");
    const Color ink = palette.color("ink");
    Image marks(picture.width(), picture.height());
    const auto mark = [&](int x, int y, Color color) {
        if (picture.get(x, y).visible()) marks.set(x, y, color);
    };

    for (int x = 0; x < picture.width(); ++x) {
        const Column column = columnOf(picture, x);
        const int burnt = int(std::lerp(severity.lowest, severity.highest, jag(x, seed)) * float(column.height));
        for (int up = 0; up < burnt; ++up) {
            const bool rib = x % 7 == 2 || up % 11 == 2;
            const bool spark = harm == Harm::kHeavy && scatter(x, up, seed) < 0.02f;
            mark(x, column.foot - up, spark ? fire[4] : rib ? steel[1] : up * 2 > burnt ? ink : steel[0]);
        }
        const float heat = scatter(x / 2, 1, seed);
        mark(x, column.foot - burnt, heat < severity.embers ? fire[3 + x % 2] : steel[3]);
        for (int up = burnt + 1; up < burnt + 4; ++up) {
            if ((x + up) % 2) mark(x, column.foot - up, steel[0]);
        }
        if ((x + seed) % severity.crackSpacing != 0) continue;
        const int top = burnt + int(scatter(x, 2, seed) * float(column.height) * 0.6f);
        for (int up = burnt, drift = 0; up < top; ++up) {
            if (up % 2) drift += scatter(x, up / 4, seed) < 0.5f ? -1 : 1;
            mark(x + drift, column.foot - up, ink);
        }
    }
    return marks;
}

}  // namespace bake::world
