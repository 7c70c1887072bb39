/// A font of pictures, read from a text file of "common", "page" and "char" lines, and the wrapping of text in it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

struct BitmapFont {
    struct Glyph {
        Ref<SpriteFrame> frame;
        Point offset;  // of the picture's top left from the pen, which runs along the top of the line; y down
        float advance = 0;
    };
    /// The characters [begin, end) of a text, and how wide they are without their trailing blanks.
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
    };

    /// Read once for each name. Null, with a log line, when the file or its picture is missing or damaged.
    static std::shared_ptr<const BitmapFont> named(const std::string& file);

    /// A stand-in for a character that the font lacks.
    const Glyph& glyph(char32_t character) const;
    /// Breaks at line ends, and before a word that would pass `maxWidth` (0 for no limit); a longer word is split.
    std::vector<Line> wrap(const std::u32string& text, float maxWidth) const;

    float lineHeight = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

}  // namespace engine
