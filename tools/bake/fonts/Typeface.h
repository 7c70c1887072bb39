// The game's pixel typeface at size 10, read from content/fonts/glyphs.yaml.
#pragma once

#include <map>

#include "tools/bake/core/Image.h"
#include "tools/bake/core/Source.h"

namespace bake {

class Typeface {
public:
    static constexpr int kLineHeight = 10;
    static constexpr int kCapTop = 3;
    static constexpr int kBaseline = 8;
    static constexpr int kLetterGap = 1;

    explicit Typeface(const Source& source);

    /// White pictures, a line high and as wide as the letter, by code point.
    const std::map<char32_t, Image>& glyphs() const { return glyphs_; }
    /// One line of text, as high as a capital and as wide as its ink.
    Image render(const Source& text, Color color) const;

private:
    void readRow(const Source& row);
    void readAccent(const Source& accent);
    const Image& glyph(char32_t letter, const Source& usedAt) const;

    std::map<char32_t, Image> glyphs_;
};

}  // namespace bake
