// The bitmap fonts in three sizes, plain and shadowed, and the TrueType font for text entry.

#include "tools/bake/core/Family.h"

#include <fmt/format.h>

#include "tools/bake/fonts/TrueType.h"

namespace bake {
namespace {

constexpr int kPageColumns = 16;
constexpr Pixel kCell{8, Typeface::kLineHeight + 1};

/// A shadow falls down and to the right, into the gap between letters.
Image shadowed(const Image& glyph, Color shadow, int depth) {
    Image dark = glyph;
    dark.recolor([shadow](Color) { return shadow; });
    Image image(glyph.width() + depth, glyph.height());
    for (const Pixel offset : {Pixel{depth, 0}, Pixel{0, depth}, Pixel{depth, depth}})
        image.draw(dark, offset.x, offset.y);
    image.draw(glyph, 0, 0);
    return image;
}

void bakeBitmapFont(Bakery& bakery, const Typeface& typeface, int scale, bool withShadow) {
    const int size = Typeface::kLineHeight * scale;
    const std::string name = fmt::format("visitor-{}{}", size, withShadow ? "-shadow" : "");
    const int count = int(typeface.glyphs().size());
    const int rows = (count + kPageColumns - 1) / kPageColumns;
    Image page((kPageColumns * kCell.x + 1) * scale, (rows * kCell.y + 1) * scale);
    // Thinner than the strokes where it can be: a full one closes the letters up when they are of a dark colour.
    const int shadowDepth = (scale + 1) / 2;

    std::string text = fmt::format("info face=\"Halvane\" size={}\n", size);
    text += fmt::format("common lineHeight={} base={} scaleW={} scaleH={} pages=1\n", size, Typeface::kBaseline * scale,
                        page.width(), page.height());
    text += fmt::format("page id=0 file=\"{}.png\"\nchars count={}\n", name, count);
    int index = 0;
    for (const auto& [letter, glyph] : typeface.glyphs()) {
        const Image plain = glyph.scaled(scale);
        const Image image = withShadow ? shadowed(plain, bakery.palette().color("ink"), shadowDepth) : plain;
        const Pixel at{(index % kPageColumns * kCell.x + 1) * scale, (index / kPageColumns * kCell.y + 1) * scale};
        const Box ink = image.visibleBox();
        page.draw(image, at.x, at.y);
        text += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page=0\n",
                            uint32_t(letter), at.x + ink.x, at.y + ink.y, ink.w, ink.h, ink.x, ink.y,
                            (glyph.width() + Typeface::kLetterGap) * scale);
        ++index;
    }
    bakery.picture(name + ".png", page);
    bakery.file(name + ".fnt", text);
}

void bakeFonts(Bakery& bakery) {
    const Typeface typeface(bakery.load("glyphs.yaml"));
    for (const int scale : {1, 2, 3}) {
        for (const bool withShadow : {false, true}) bakeBitmapFont(bakery, typeface, scale, withShadow);
    }
    bakery.file("visitor1.ttf", trueTypeFont(typeface, "Halvane"));
}

const Family kFonts("fonts", bakeFonts);

}  // namespace
}  // namespace bake
