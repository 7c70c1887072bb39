// The bitmap fonts in three sizes, plain and shadowed, and the TrueType font for text entry.

#include "tools/bake/core/Family.h"

#include <fmt/format.h>

#include "tools/bake/fonts/TrueType.h"

namespace bake {
namespace {

constexpr int kPageColumns = 16;
constexpr Pixel kCell{8, Typeface::kLineHeight + 1};

/// A shadow falls one pixel down and to the right, into the gap between letters.
Image shadowed(const Image& glyph, Color shadow) {
    Image dark = glyph;
    dark.recolor([shadow](Color) { return shadow; });
    Image image(glyph.width() + 1, glyph.height());
    for (const Pixel offset : {Pixel{1, 0}, Pixel{0, 1}, Pixel{1, 1}}) image.draw(dark, offset.x, offset.y);
    image.draw(glyph, 0, 0);
    return image;
}

void bakeBitmapFont(Bakery& bakery, const Typeface& typeface, int scale, bool withShadow) {
    const int size = Typeface::kLineHeight * scale;
    const std::string name = fmt::format("visitor-{}{}", size, withShadow ? "-shadow" : "");
    const int count = int(typeface.glyphs().size());
    Image page(kPageColumns * kCell.x + 1, (count + kPageColumns - 1) / kPageColumns * kCell.y + 1);

    std::string text = fmt::format("info face=\"Halvane\" size={}\n", size);
    text += fmt::format("common lineHeight={} base={} scaleW={} scaleH={} pages=1\n", size, Typeface::kBaseline * scale,
                        page.width() * scale, page.height() * scale);
    text += fmt::format("page id=0 file=\"{}.png\"\nchars count={}\n", name, count);
    int index = 0;
    for (const auto& [letter, glyph] : typeface.glyphs()) {
        const Image image = withShadow ? shadowed(glyph, bakery.palette().color("ink")) : glyph;
        const Pixel at{index % kPageColumns * kCell.x + 1, index / kPageColumns * kCell.y + 1};
        const Box ink = image.visibleBox();
        page.draw(image, at.x, at.y);
        text +=
            fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page=0\n",
                        uint32_t(letter), (at.x + ink.x) * scale, (at.y + ink.y) * scale, ink.w * scale, ink.h * scale,
                        ink.x * scale, ink.y * scale, (glyph.width() + Typeface::kLetterGap) * scale);
        ++index;
    }
    bakery.picture(name + ".png", page.scaled(scale));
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
