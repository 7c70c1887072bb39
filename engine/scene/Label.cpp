/*
 * Shows text in two ways: the bitmap label places one child sprite for each character, and the
 * TrueType label renders the whole string into one texture. The shared setters store a value and
 * call the virtual layOut only if it differs. The creators fill the fields directly and leave the
 * first layout to the font setter, so it happens once, with everything in place.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/render/Images.h"
#include "engine/scene/BitmapFont.h"

namespace engine {
namespace {

// Read when a label sets its font, so a later change does not reach labels that already have
// theirs.
std::string fallbackFont;

/// How much of the spare room goes before the text: 0, a half or all of it.
template <class Alignment>
float leadingShare(Alignment alignment) {
    return static_cast<float>(std::clamp(static_cast<int>(alignment), 0, 2)) / 2;
}

}  // namespace

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

void Label::setAlignment(TextAlignment alignment) {
    if (std::exchange(alignment_, alignment) != alignment) layOut();
}

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fontFile, float width,
                                 TextAlignment alignment) {
    auto* label = make<BitmapLabel>();
    // Opacity reaches the letters through the cascade when they are drawn, whereas setColor copies
    // the colour into each letter.
    label->setCascadeOpacityEnabled(true);
    label->text_ = text;
    label->width_ = width;
    label->alignment_ = alignment;
    label->setFontFile(fontFile);
    return label;
}

void BitmapLabel::setFontFile(const std::string& fontFile) {
    font_ = BitmapFont::named(fontFile);
    layOut();
}

void BitmapLabel::setWidth(float width) {
    // The width moves letters but does not change their number, so their colours and actions
    // survive.
    if (std::exchange(width_, width) != width) placeLetters();
}

void BitmapLabel::setColor(Color color) {
    Node::setColor(color);
    for (Sprite* letter : letters_) letter->setColor(color);
}

// Goes through setScaleX, because the wrap depends on the horizontal scale.
void BitmapLabel::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void BitmapLabel::setScaleX(float scale) {
    if (scale == getScaleX()) return;
    Node::setScaleX(scale);
    if (width_ > 0) placeLetters();
}

void BitmapLabel::layOut() {
    const std::size_t count = font_ ? characterCount(text_) : 0;
    for (; letters_.size() > count; letters_.pop_back()) removeChild(letters_.back());
    // Letters are reused for the new text and may still carry a fade or be hidden from the old
    // one.
    for (Sprite* letter : letters_) {
        letter->stopAllActions();
        letter->setOpacity(255);
        letter->setVisible(true);
    }
    while (letters_.size() < count) addChild(letters_.emplace_back(Sprite::create()));
    setColor(getColor());
    placeLetters();
}

void BitmapLabel::placeLetters() {
    if (!font_) return;
    const std::u32string characters = decodeUtf8(text_);
    const float scale = std::abs(getScaleX());
    // The width is measured after scaling, so 200 at scale 2 wraps at 100 units of the font. The
    // absolute value lets a mirrored label wrap alike, and a scale of 0 turns wrapping off instead
    // of dividing by it.
    const auto lines = font_->wrap(characters, scale > 0 ? width_ / scale : 0);
    float widest = 0;
    for (const BitmapFont::Line& line : lines) widest = std::max(widest, line.width);
    setContentSize({widest, font_->lineHeight * static_cast<float>(lines.size())});

    float top = getContentSize().height;
    for (const BitmapFont::Line& line : lines) {
        // Lines are aligned within the widest one: a line of 60 under one of 100 starts at 20 when
        // centred. Rounding down keeps the start on a whole unit.
        float pen = std::floor((widest - line.width) * leadingShare(alignment_));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const BitmapFont::Glyph& glyph = font_->glyph(characters[i]);
            const Point half = glyph.frame->getSourceSize().center();
            // Line ranges index the characters and the letters alike, so layOut must have made one
            // letter for each decoded character before this runs.
            letters_[i]->setDisplayFrame(glyph.frame);
            // Glyph offsets count downwards from the top of the line while y grows upwards. Half
            // the source size is added because the position is meant for the middle of the letter.
            letters_[i]->setPosition({pen + glyph.offset.x + half.x, top - glyph.offset.y - half.y});
            pen += glyph.advance;
        }
        top -= font_->lineHeight;
    }
}

void TrueTypeLabel::setFallbackFont(const std::string& fontFile) {
    fallbackFont = fontFile;
}

TrueTypeLabel* TrueTypeLabel::create(const std::string& text, const std::string& font, float fontSize, Size box,
                                     TextAlignment alignment, VerticalAlignment verticalAlignment) {
    auto* label = make<TrueTypeLabel>();
    label->text_ = text;
    label->box_ = box;
    label->alignment_ = alignment;
    label->verticalAlignment_ = verticalAlignment;
    label->setFont(font, fontSize);
    return label;
}

void TrueTypeLabel::setFont(const std::string& font, float fontSize) {
    constexpr float kMaxFontSize = 512;
    const bool found = assetExists(font);
    // A face named without a file, "Helvetica" say, is the system's, which the fallback stands for; a file is ours.
    if (!found && font.find('.') != std::string::npos) reportMissingAsset(font);
    // With no fallback set, the name is kept although no asset was found for it.
    font_ = found || fallbackFont.empty() ? font : fallbackFont;
    fontSize_ = std::clamp(fontSize, 1.0f, kMaxFontSize);
    layOut();
}

void TrueTypeLabel::setAntiAliased(bool antiAliased) {
    antiAliased_ = antiAliased;
    if (texture_) texture_->setAntiAliased(antiAliased);
}

void TrueTypeLabel::layOut() {
    const TextStyle style{font_, static_cast<int>(std::lround(fontSize_)), static_cast<int>(box_.width),
                          static_cast<int>(alignment_)};
    // The lambda holds its own copies of the text and style, so it depends neither on the label's
    // lifetime nor on later changes to it.
    texture_ = Texture::createFromSource(
        font_, [text = text_, style] { return renderText(text, style); }, PixelFormat::RGBA8888);
    // Each layout makes a new texture, which has to be given the setting again.
    setAntiAliased(antiAliased_);
    const Size text = texture_ ? texture_->getContentSize() : Size();
    // Each side of the box that is 0 takes the size of the text: a box of 200x0 around text of
    // 150x40 becomes 200x40.
    setContentSize({box_.width > 0 ? box_.width : text.width, box_.height > 0 ? box_.height : text.height});
}

void TrueTypeLabel::draw(DrawList& list, const DrawContext& context) const {
    if (!texture_) return;
    const Size text = texture_->getContentSize();
    const Size box = getContentSize();
    // The vertical share is reversed because y grows upwards. In a box 100 high, text 40 high
    // starts at 60 for Top, 30 for Center and 0 for Bottom.
    const Point corner{(box.width - text.width) * leadingShare(alignment_),
                       (box.height - text.height) * (1 - leadingShare(verticalAlignment_))};
    list.addPicture(context, *texture_, {{}, text}, {corner, text}, {});
}

}  // namespace engine
