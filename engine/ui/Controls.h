/// The controls that are more than a button: scroll view, slider and text box.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace engine {

/// Shows a taller container through its own rectangle, and lets a finger drag it up and down.
class ScrollView : public Layer {
public:
    static ScrollView* create(Size viewSize, Node* container);

    Node* getContainer() const { return container_; }
    /// The place of the container's lower left corner in the view. It is not limited; a drag is.
    Point getContentOffset() const { return container_->getPosition(); }
    void setContentOffset(Point offset) { container_->setPosition(offset); }
    bool isDragging() const { return dragging_; }

    void registerWithTouchDispatcher() override { registerTargeted(getTouchPriority(), false); }
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* /*touch*/) override { dragging_ = false; }
    void touchCancelled(Touch* /*touch*/) override { dragging_ = false; }

private:
    Ref<Node> container_;
    bool dragging_ = false;
};

/// A thumb on a track, anchored at its centre.
class Slider : public Layer {
public:
    /// Null when a picture is missing.
    static Slider* create(const std::string& track, const std::string& progress, const std::string& thumb);

    void setRange(float minimum, float maximum);
    float getValue() const { return value_; }
    void setValue(float value);
    /// Called when the finger lets go.
    void setOnRelease(std::function<void(Slider*)> callback) { onRelease_ = std::move(callback); }

    void registerWithTouchDispatcher() override { registerTargeted(getTouchPriority()); }
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;

private:
    ProgressBar* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    float minimum_ = 0;
    float maximum_ = 1;
    float value_ = 0;
    std::function<void(Slider*)> onRelease_;
};

class TextBox;

class TextBoxDelegate {
public:
    virtual ~TextBoxDelegate() = default;
    virtual void editBoxReturn(TextBox* box) = 0;
};

/// One line of UTF-8 typing with a caret, anchored at its centre. A tap opens it; return or a tap elsewhere ends it.
class TextBox : public Layer, public TextInputDelegate {
public:
    static TextBox* create(Size size, NineSliceSprite* background = nullptr);

    const std::string& getText() const { return text_; }
    /// Cut to the maximum length.
    void setText(const std::string& text);
    /// Shown while the box is empty and closed.
    void setPlaceHolder(const std::string& text);
    void setFont(const std::string& font, float fontSize);
    void setFontColor(Color color);
    void setPlaceholderFontColor(Color color);
    /// In characters.
    void setMaxLength(std::size_t length) { maxLength_ = length; }
    void setDelegate(TextBoxDelegate* delegate) { delegate_ = delegate; }
    /// Takes the typing, as a tap on it would.
    void open();
    bool isOpen() const { return focused() == this; }

    void insertText(std::string_view utf8) override;
    void deleteBackward() override;
    void replaceText(std::string_view utf8) override;
    void finishEntry() override;

    void registerWithTouchDispatcher() override { registerTargeted(getTouchPriority()); }
    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void onExit() override;

private:
    void refresh();

    std::string text_;
    std::string placeholder_;
    Color textColor_;
    Color placeholderColor_{166, 166, 166};
    std::size_t maxLength_ = 255;
    float fontSize_ = 20;
    TrueTypeLabel* label_ = nullptr;
    LayerColor* caret_ = nullptr;
    Weak<TextBoxDelegate> delegate_;
};

}  // namespace engine
