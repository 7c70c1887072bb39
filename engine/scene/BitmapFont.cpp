#include "engine/scene/BitmapFont.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

/// The text after " key=" in a line, up to a blank or between quotes.
std::string_view field(std::string_view line, const std::string& key) {
    // The leading blank keeps the key offset from matching inside xoffset=.
    const auto at = line.find(" " + key + "=");
    if (at == std::string_view::npos) return {};
    line.remove_prefix(at + key.size() + 2);
    if (!line.starts_with('"')) return line.substr(0, line.find(' '));
    return line.substr(1, line.find('"', 1) - 1);
}

int number(std::string_view line, const std::string& key) {
    return intValue(field(line, key));
}

Texture* loadPage(const std::string& file) {
    // Letters need their alpha, whatever the format of the picture that happens to be loading.
    const PixelFormat format = Texture::getDefaultPixelFormat();
    // createFromAsset takes no format, so the default is switched for this one call and put back
    // even when the page is null.
    Texture::setDefaultPixelFormat(PixelFormat::RGBA8888);
    Texture* page = Texture::createFromAsset(file);
    Texture::setDefaultPixelFormat(format);
    return page;
}

std::shared_ptr<const BitmapFont> readFont(const std::string& file) {
    const auto text = readAsset(file);
    if (!text) return nullptr;
    auto font = std::make_shared<BitmapFont>();
    Texture* page = nullptr;
    for (const std::string& line : componentsSeparatedByString(*text, "\n")) {
        if (line.starts_with("common ")) font->lineHeight = static_cast<float>(number(line, "lineHeight"));
        if (line.starts_with("page ")) page = loadPage(std::string(field(line, "file")));
        // A char line belongs to the last page read before it; without one it is dropped.
        if (!line.starts_with("char ") || !page) continue;
        const Rect rect(number(line, "x"), number(line, "y"), number(line, "width"), number(line, "height"));
        font->glyphs[static_cast<char32_t>(number(line, "id"))] = {SpriteFrame::create(page, rect),
                                                                   {number(line, "xoffset"), number(line, "yoffset")},
                                                                   static_cast<float>(number(line, "xadvance"))};
    }
    if (font->lineHeight > 0 && !font->glyphs.empty()) return font;
    logError("%s is no usable font", file);
    return nullptr;
}

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::named(const std::string& file) {
    static std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> fonts;
    auto& font = fonts[file];
    // A failed read leaves null in the table, so the next call tries again.
    if (!font) font = readFont(file);
    return font;
}

const BitmapFont::Glyph& BitmapFont::glyph(char32_t character) const {
    const char32_t wanted = character < U' ' ? U' ' : character;
    for (const char32_t candidate : {wanted, U'\uFFFD', U'?'}) {
        if (const auto found = glyphs.find(candidate); found != glyphs.end()) return found->second;
    }
    return glyphs.begin()->second;
}

std::vector<BitmapFont::Line> BitmapFont::wrap(const std::u32string& text, float maxWidth) const {
    std::vector<Line> lines;
    Line line;
    Line atLastBlank;
    float pen = 0;
    const auto finish = [&](Line finished) {
        lines.push_back(finished);
        line = atLastBlank = {finished.end, finished.end, 0};
        pen = 0;
    };
    while (line.end < text.size()) {
        const char32_t character = text[line.end];
        const float advance = glyph(character).advance;
        if (character == U'\n') {
            finish({line.begin, line.end + 1, line.width});
        } else if (character == U' ') {
            pen += advance;
            ++line.end;
            atLastBlank = line;
        } else if (maxWidth > 0 && pen + advance > maxWidth && line.width > 0) {
            // With room for 50 and 10 a character, "abc def" reaches 50 with the d. The e would
            // pass it, so the line ends after the blank as {0, 4, 30}, and def is measured afresh
            // from index 4. Without an earlier blank the word is cut here.
            finish(atLastBlank.width > 0 ? atLastBlank : line);
        } else {
            // A letter wider than maxWidth still lands here when the line has none yet; otherwise
            // the loop would not get past it.
            line.width = pen += advance;
            ++line.end;
        }
    }
    lines.push_back(line);
    return lines;
}

}  // namespace engine
