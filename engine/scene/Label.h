/// Text on screen, from a bitmap font or a TrueType one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

struct BitmapFont;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    Label() { setAnchorPoint({0.5f, 0.5f}); }

    const std::string& getString() const { return text_; }
    /// UTF-8. Setting the text that it has changes nothing.
    void setString(const std::string& text);
    void setAlignment(TextAlignment alignment);

protected:
    virtual void layOut() = 0;

    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
};

/// Its letters are child sprites, which follow its colour and opacity.
class BitmapLabel : public Label {
public:
    /// Never null: without its font, which is logged, a label shows nothing. A width of 0 does not wrap.
    static BitmapLabel* create(const std::string& text, const std::string& fontFile, float width = 0,
                               TextAlignment alignment = TextAlignment::Left);

    void setFontFile(const std::string& fontFile);
    /// The wrap width, in the parent's space: after the label's own scale.
    void setWidth(float width);
    /// Colours every letter; one of them may be given a colour of its own afterwards.
    void setColor(Color color) override;
    void setScale(float scale) override;
    void setScaleX(float scale) override;

    /// There is one letter for each character of the text, blanks and line ends included.
    std::size_t getLetterCount() const { return letters_.size(); }
    /// Null past the end. A new text resets the letters' colour, place and visibility.
    Sprite* getLetter(std::size_t index) const { return index < letters_.size() ? letters_[index].get() : nullptr; }

private:
    void layOut() override;
    void placeLetters();

    std::shared_ptr<const BitmapFont> font_;
    std::vector<Ref<Sprite>> letters_;
    float width_ = 0;
};

class TrueTypeLabel : public Label {
public:
    /// The font that stands in for any that is no asset, system fonts among them.
    static void setFallbackFont(const std::string& fontFile);
    /// Never null. With a box the text wraps inside it; a box height of 0 grows with the text.
    static TrueTypeLabel* create(const std::string& text, const std::string& font, float fontSize, Size box = {},
                                 TextAlignment alignment = TextAlignment::Center,
                                 VerticalAlignment verticalAlignment = VerticalAlignment::Top);

    void setFont(const std::string& font, float fontSize);
    void setAntiAliased(bool antiAliased);

private:
    void layOut() override;
    void draw(DrawList& list, const DrawContext& context) const override;

    std::string font_;
    float fontSize_ = 0;
    Size box_;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Top;
    bool antiAliased_ = false;
    Ref<Texture> texture_;
};

}  // namespace engine
