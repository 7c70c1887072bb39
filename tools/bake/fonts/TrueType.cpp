/*
 * Builds a TrueType file in memory, table by table, as strings of big-endian bytes. trueTypeFont
 * walks the glyphs once to fill the outlines, their offsets and the widths in step, adds the other
 * tables, and leaves the directory and the checksums to assemble. The character map counts the
 * letters in the same order as that walk, with glyph 0 taken by the fallback, so neither order can
 * change alone.
 */
#include "tools/bake/fonts/TrueType.h"

#include <algorithm>
#include <bit>

namespace bake {
namespace {

constexpr int kUnit = 128;  // font units to a pixel
constexpr int kEm = Typeface::kLineHeight * kUnit;
constexpr int kAscent = Typeface::kBaseline * kUnit;
constexpr int kDescent = kEm - kAscent;
constexpr int kMaxAdvance = 8 * kUnit;
constexpr int kMaxRuns = 40;
constexpr size_t kChecksumOffsetInHead = 8;

/// Big-endian 16-bit words, of which nearly every table consists.
std::string words(std::initializer_list<int> values) {
    std::string bytes;
    // Keeps the low 16 bits, so -256 comes out as FF 00.
    for (const int value : values) bytes += {char(value >> 8), char(value)};
    return bytes;
}

std::string longWord(size_t value) {
    return words({int(value >> 16 & 0xffff), int(value & 0xffff)});
}

std::string zeros(size_t count) {
    return std::string(count, '\0');
}

std::string paddedToLongs(std::string bytes) {
    // 5 bytes get 3 more, 8 get none.
    return bytes + zeros(-bytes.size() & 3);
}

uint32_t checksum(const std::string& bytes) {
    uint32_t sum = 0;
    // Bytes missing from the last group of four count as zero, so padding does not alter the sum.
    for (size_t i = 0; i < bytes.size(); ++i) sum += uint32_t(uint8_t(bytes[i])) << (24 - 8 * (i % 4));
    return sum;
}

/// The search range, entry selector and range shift that precede a sorted list.
std::string searchHeader(int count, int entrySize) {
    // For 9 entries of 16 bytes the power is 8, which gives 128, 3 and 16.
    const unsigned power = std::bit_floor(unsigned(count));
    return words({int(power) * entrySize, std::countr_zero(power), (count - int(power)) * entrySize});
}

/// One clockwise rectangle for each horizontal run of pixels.
std::string outline(const Image& glyph) {
    std::string contourEnds, xs, ys;
    Pixel pen;
    int points = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const int start = x;
            while (glyph.get(x, y).visible()) ++x;
            if (x == start) continue;
            // Rows count down from the top, font units up from the baseline: row 7 has its top
            // edge at 1, row 8 at 0.
            const int top = Typeface::kBaseline - y;
            for (const Pixel corner : {Pixel{start, top - 1}, Pixel{start, top}, Pixel{x, top}, Pixel{x, top - 1}}) {
                xs += words({(corner.x - pen.x) * kUnit});
                ys += words({(corner.y - pen.y) * kUnit});
                // Points are stored as steps from the one before, across contours too, so the pen
                // is not reset between rectangles.
                pen = corner;
            }
            points += 4;
            contourEnds += words({points - 1});
        }
    }
    // No bytes at all: two equal offsets in loca mark a letter without an outline, such as a
    // space.
    if (points == 0) return {};
    const Box ink = glyph.visibleBox();
    const int top = kAscent - ink.y * kUnit;
    const std::string onCurveFlags(points, 1);
    return paddedToLongs(words({points / 4, ink.x * kUnit, top - ink.h * kUnit, (ink.x + ink.w) * kUnit, top}) +
                         contourEnds + words({0}) + onCurveFlags + xs + ys);
}

/// A format 4 map with one segment for each letter.
std::string characterMap(const Typeface& typeface) {
    std::string codes, deltas;
    int count = 0;
    for (const auto& glyph : typeface.glyphs()) {
        codes += words({int(glyph.first)});
        // If A, 65, is the first letter, its delta is -64, and 65 - 64 is glyph 1.
        deltas += words({++count - int(glyph.first)});
    }
    // The format demands a last segment at 0xffff; delta 1 wraps it round to glyph 0.
    codes += words({0xffff});
    deltas += words({1});
    ++count;
    return words({0, 1, 3, 1, 0, 12}) + words({4, 16 + 8 * count, 0, 2 * count}) + searchHeader(count, 2) + codes +
           words({0}) + codes + deltas + zeros(2 * count);
}

std::string nameTable(const std::string& family) {
    const std::pair<int, std::string> names[] = {{1, family}, {2, "Regular"}, {4, family}, {6, family}};
    std::string records, texts;
    for (const auto& [id, name] : names) {
        records += words({3, 1, 0x409, id, 2 * int(name.size()), int(texts.size())});
        // Each char becomes one UTF-16 unit, so names have to be ASCII.
        for (const char letter : name) texts += words({letter});
    }
    return words({0, int(std::size(names)), 6 + int(records.size())}) + records + texts;
}

std::string assemble(const std::map<std::string, std::string>& tables) {
    std::string directory = words({1, 0, int(tables.size())}) + searchHeader(int(tables.size()), 16);
    // The 12-byte header and 9 records of 16 bytes put the first table at 156.
    const size_t start = directory.size() + 16 * tables.size();
    std::string body;
    size_t headAt = 0;
    for (const auto& [tag, bytes] : tables) {
        if (tag == "head") headAt = start + body.size();
        directory += tag + longWord(checksum(bytes)) + longWord(start + body.size()) + longWord(bytes.size());
        body += paddedToLongs(bytes);
    }
    std::string font = directory + body;
    // The sum is taken while the field in head still holds zeros, and then stored there as the
    // difference from the fixed number.
    return font.replace(headAt + kChecksumOffsetInHead, 4, longWord(0xB1B0AFBA - checksum(font)));
}

}  // namespace

std::string trueTypeFont(const Typeface& typeface, const std::string& familyName) {
    std::vector<const Image*> glyphs{&typeface.glyphs().at(U'?')};  // glyph 0 stands in for missing letters
    for (const auto& glyph : typeface.glyphs()) glyphs.push_back(&glyph.second);
    const int count = int(glyphs.size());

    std::map<std::string, std::string> tables;
    for (const Image* glyph : glyphs) {
        tables["loca"] += longWord(tables["glyf"].size());
        tables["glyf"] += outline(*glyph);
        tables["hmtx"] += words({(glyph->width() + Typeface::kLetterGap) * kUnit, glyph->visibleBox().x * kUnit});
    }
    // One offset more than there are glyphs, so that the last one has an end.
    tables["loca"] += longWord(tables["glyf"].size());
    tables["cmap"] = characterMap(typeface);
    tables["name"] = nameTable(familyName);
    // Versions, checksum, magic number, flags and em; dates; bounds; style, least size, direction, long offsets.
    tables["head"] = words({1, 0, 1, 0, 0, 0, 0x5F0F, 0x3CF5, 3, kEm}) + zeros(16) +
                     words({0, -kDescent, kMaxAdvance, kAscent}) + words({0, 8, 2, 1, 0});
    tables["hhea"] =
        words({1, 0, kAscent, -kDescent, 0, kMaxAdvance, 0, 0, kMaxAdvance, 1}) + zeros(14) + words({count});
    tables["maxp"] = words({1, 0, count, 4 * kMaxRuns, kMaxRuns, 0, 0, 1}) + zeros(16);
    tables["post"] = words({3, 0, 0, 0, -kUnit, kUnit}) + zeros(20);
    return assemble(tables);
}

}  // namespace bake
