/*
 * Reads the pixel letters from text grids and sets lines of text with them. The constructor fills
 * the glyph map in a fixed order: plain rows, then accents, which copy letters already there, then
 * lower-case twins of the capitals, accented ones included. A letter that is missing is reported
 * by glyph at the place in the source that used it.
 */
#include "tools/bake/fonts/Typeface.h"

#include <fmt/format.h>

#include <utf8cpp/utf8.h>
#include <algorithm>

namespace bake {
namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr char32_t kToLowerCase = 0x20;

std::u32string letters(const Source& text) {
    if (!utf8::is_valid(text.text())) text.fail("the text is not UTF-8");
    return utf8::utf8to32(text.text());
}

bool isCapital(char32_t letter) {
    // × is left out because adding 0x20 to it gives ÷.
    return (letter >= U'A' && letter <= U'Z') || (letter >= U'À' && letter <= U'Þ' && letter != U'×');
}

void stamp(Image& glyph, const std::string& marks, int left, int y) {
    for (size_t x = 0; x < marks.size(); ++x) {
        if (marks[x] == '#') glyph.set(left + int(x), y, kWhite);
    }
}

}  // namespace

Typeface::Typeface(const Source& source) {
    for (const Source& row : source["glyphs"].items()) readRow(row);
    for (const Source& accent : source["accents"].items()) readAccent(accent);
    for (const auto& [letter, image] : glyphs_) {
        // A std::map keeps its iterators valid while it grows; the new letters come up later in
        // the loop but are not capitals. try_emplace leaves alone a lower-case letter that has its
        // own drawing.
        if (isCapital(letter)) glyphs_.try_emplace(letter + kToLowerCase, image);
    }
}

void Typeface::readRow(const Source& row) {
    const std::u32string names = letters(row["letters"]);
    const std::vector<std::string> lines = row["grid"].lines();
    for (size_t y = 0; y < lines.size(); ++y) {
        const std::vector<std::string> cells = split(lines[y], ' ');
        const Where where = row["grid"].whereLine(y);
        if (cells.size() != names.size()) {
            throw Error(where, fmt::format("{} glyphs for {} letters", cells.size(), names.size()));
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            // The first line of the grid creates the image and fixes its width; the later ones
            // find it again.
            Image& image = glyphs_.try_emplace(names[i], int(cells[i].size()), kLineHeight).first->second;
            if (image.width() != int(cells[i].size())) throw Error(where, fmt::format("glyph {} is ragged", i + 1));
            stamp(image, cells[i], 0, kCapTop + int(y));
        }
    }
}

void Typeface::readAccent(const Source& accent) {
    const std::u32string names = letters(accent["letters"]), bases = letters(accent["bases"]);
    if (names.size() != bases.size()) accent.fail("every letter needs one base");
    for (size_t i = 0; i < names.size(); ++i) {
        Image image = glyph(bases[i], accent);
        int y = 0;
        for (const Source& row : accent["mark"].items()) {
            // A mark 3 wide on a letter 5 wide starts at x 1; its rows run down from the top of
            // the line, where capitals leave 3 rows free.
            stamp(image, row.text(), (image.width() - int(row.text().size())) / 2, y++);
        }
        glyphs_[names[i]] = image;
    }
}

const Image& Typeface::glyph(char32_t letter, const Source& usedAt) const {
    const auto found = glyphs_.find(letter);
    if (found == glyphs_.end()) usedAt.fail(fmt::format("the typeface lacks U+{:04X}", uint32_t(letter)));
    return found->second;
}

Image Typeface::render(const Source& text, Color color) const {
    const std::u32string line = letters(text);
    int width = 0;
    for (const char32_t letter : line) width += glyph(letter, text).width() + kLetterGap;
    // The gap after the last letter is dropped, and the max keeps an empty text from a width of
    // -1.
    Image image(std::max(width - kLetterGap, 0), kBaseline - kCapTop);
    int x = 0;
    for (const char32_t letter : line) {
        image.draw(glyph(letter, text), x, -kCapTop);
        x += glyph(letter, text).width() + kLetterGap;
    }
    image.recolor([color](Color) { return color; });
    return image;
}

}  // namespace bake
