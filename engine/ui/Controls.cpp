/*
 * Scrolls, slides and takes typing through three touch layers. touchBegan decides whether a
 * control claims a touch, and the later calls for that touch act on it. Slider sends its changes
 * through setValue, which keeps number, bar and thumb in step. TextBox changes its text, font,
 * colours or focus first and then calls refresh, which rebuilds label and caret from them.
 */
#include "engine/ui/Controls.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/scene/Action.h"

namespace engine {
namespace {

constexpr float kTextMargin = 4;
constexpr float kCaretBlinkSeconds = 1;

bool isTouched(const Node& node, const Touch& touch) {
    return node.isVisibleInTree() && node.worldBoundingBox().containsPoint(touch.getLocation());
}

template <class Control>
Control* makeControl(Size size) {
    auto* control = make<Control>();
    control->setContentSize(size);
    // The position now places the anchor point; ScrollView turns this back for itself.
    control->setIgnoreAnchorPointForPosition(false);
    control->setTouchEnabled(true);
    return control;
}

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = makeControl<ScrollView>(viewSize);
    view->setIgnoreAnchorPointForPosition(true);
    view->container_ = container ? container : Node::create();
    view->container_->setAnchorPoint({});
    ClippingNode* window = ClippingNode::create(viewSize);
    window->addChild(view->container_);
    view->addChild(window);
    return view;
}

bool ScrollView::touchBegan(Touch* touch) {
    // A second finger is refused during a drag, or both would move the container.
    if (dragging_ || !isTouched(*this, *touch)) return false;
    return dragging_ = true;
}

void ScrollView::touchMoved(Touch* touch) {
    const float moved = convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(touch->getPreviousLocation()).y;
    const Point offset = getContentOffset();
    // From beyond an end, where code may have put it, the container can only be dragged back.
    const float lowest = std::min(getContentSize().height - container_->boundingBox().size.height, offset.y);
    // Both limits take in the present offset, so the lower never exceeds the upper, as std::clamp
    // requires. A view 200 high over a container of 500 allows -300 to 0; a container of 100
    // resting at 50 gets 50 twice and stays put.
    const float highest = std::max(0.0f, offset.y);
    setContentOffset({offset.x, std::clamp(offset.y + moved, lowest, highest)});
}

Slider* Slider::create(const std::string& track, const std::string& progress, const std::string& thumb) {
    Sprite* trackSprite = Sprite::create(track);
    ProgressBar* bar = ProgressBar::create(Sprite::create(progress));
    Sprite* thumbSprite = Sprite::create(thumb);
    if (!trackSprite || !bar || !thumbSprite) return nullptr;

    const Size trackSize = trackSprite->getContentSize();
    const Size thumbSize = thumbSprite->getContentSize();
    // The thumb's middle travels the whole track, so half of it overhangs each end.
    auto* slider =
        makeControl<Slider>({trackSize.width + thumbSize.width, std::max(trackSize.height, thumbSize.height)});
    for (Node* part : std::initializer_list<Node*>{trackSprite, bar, thumbSprite}) {
        part->setPosition(slider->getContentSize().center());
        slider->addChild(part);
    }
    slider->progress_ = bar;
    slider->thumb_ = thumbSprite;
    // Needs progress_ and thumb_ set, and moves the thumb from the centre to the left end.
    slider->setValue(0);
    return slider;
}

void Slider::setRange(float minimum, float maximum) {
    minimum_ = minimum;
    // A maximum below the minimum collapses the range, which setValue shows as a thumb at the left
    // end.
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

void Slider::setValue(float value) {
    value_ = std::clamp(value, minimum_, maximum_);
    const float share = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
    const float thumbWidth = thumb_->getContentSize().width;
    progress_->setPercentage(share * 100);
    // With a slider 120 wide, a thumb of 20 and a range of 0 to 10, the value 2.5 puts the thumb's
    // middle at 10 + 0.25 x 100 = 35.
    thumb_->setPositionX(thumbWidth / 2 + share * (getContentSize().width - thumbWidth));
}

bool Slider::touchBegan(Touch* touch) {
    if (!isTouched(*this, *touch)) return false;
    touchMoved(touch);
    return true;
}

void Slider::touchMoved(Touch* touch) {
    const float thumbWidth = thumb_->getContentSize().width;
    const float along = convertToNodeSpace(touch->getLocation()).x - thumbWidth / 2;
    // The reverse of setValue: in its example a touch at 35 is 25 of 100 along, hence 2.5. Touches
    // past an end are clamped there.
    setValue(minimum_ + (maximum_ - minimum_) * along / (getContentSize().width - thumbWidth));
}

void Slider::touchEnded(Touch* /*touch*/) {
    if (onRelease_) onRelease_(this);
}

TextBox* TextBox::create(Size size, NineSliceSprite* background) {
    auto* box = makeControl<TextBox>(size);
    if (background) {
        background->setContentSize(size);
        background->setPosition(size.center());
        box->addChild(background);
    }
    ClippingNode* window = ClippingNode::create(size);
    box->addChild(window);
    box->label_ = TrueTypeLabel::create({}, {}, box->fontSize_, {}, TextAlignment::Left);
    box->label_->setAnchorPoint({0, 0.5f});
    window->addChild(box->label_);
    box->caret_ = LayerColor::create(kWhite, {});
    window->addChild(box->caret_);
    box->refresh();
    return box;
}

void TextBox::setText(const std::string& text) {
    std::u32string characters = decodeUtf8(text);
    // Line breaks go too, which keeps the text on one line. Dropping them before the cut means
    // they use up no length, and cutting decoded characters cannot split a UTF-8 sequence.
    std::erase_if(characters, [](char32_t c) { return c < U' ' || c == U'\x7F'; });
    text_ = encodeUtf8(characters.substr(0, maxLength_));
    refresh();
}

void TextBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextBox::setFont(const std::string& font, float fontSize) {
    fontSize_ = fontSize;
    label_->setFont(font, fontSize);
    refresh();
}

void TextBox::setFontColor(Color color) {
    textColor_ = color;
    refresh();
}

void TextBox::setPlaceholderFontColor(Color color) {
    placeholderColor_ = color;
    refresh();
}

void TextBox::open() {
    if (isOpen()) return;
    // Another box must finish while it still has the focus: without it, finishEntry returns at
    // once and the delegate hears nothing.
    if (TextInputDelegate* other = focused()) other->finishEntry();
    setFocus(this);
    refresh();
}

void TextBox::insertText(std::string_view utf8) {
    setText(text_ + std::string(utf8));
}

void TextBox::deleteBackward() {
    if (!text_.empty()) setText(firstCharacters(text_, characterCount(text_) - 1));
}

void TextBox::replaceText(std::string_view utf8) {
    setText(std::string(utf8));
}

void TextBox::finishEntry() {
    if (!isOpen()) return;
    setFocus(nullptr);
    refresh();
    // Called last, so the delegate finds the box closed and its text final.
    if (delegate_) delegate_->editBoxReturn(this);
}

bool TextBox::touchBegan(Touch* touch) {
    if (isTouched(*this, *touch)) return true;
    finishEntry();
    return false;
}

void TextBox::touchEnded(Touch* touch) {
    if (isTouched(*this, *touch)) open();
}

void TextBox::onExit() {
    // Leaving the scene drops the focus without calling the delegate, unlike finishEntry.
    if (isOpen()) setFocus(nullptr);
    refresh();
    Layer::onExit();
}

void TextBox::refresh() {
    const bool showsPlaceholder = text_.empty() && !isOpen();
    label_->setString(showsPlaceholder ? placeholder_ : text_);
    label_->setColor(showsPlaceholder ? placeholderColor_ : textColor_);

    // While typing, a text too long for the box slides left, so that its end stays in sight.
    const Size box = getContentSize();
    const Size caret{std::max(1.0f, std::round(fontSize_ / 10)), std::round(fontSize_ * 0.7f)};
    const float textWidth = label_->getContentSize().width;
    // For a box 100 wide, a caret of 2 and a text of 150, left is 100 - 4 - 2 - 150 = -56. The
    // text then ends at 94, and the caret fits before the margin. A closed box shows the start of
    // its text again.
    const float left =
        isOpen() ? std::min(kTextMargin, box.width - kTextMargin - caret.width - textWidth) : kTextMargin;
    label_->setPosition({left, box.height / 2});

    // Stops the previous blink, which would otherwise run beside the new one. Starting afresh also
    // keeps the caret lit for the first half second after a change.
    caret_->stopAllActions();
    caret_->setVisible(isOpen());
    caret_->setContentSize(caret);
    caret_->setColor(textColor_);
    caret_->setPosition({std::round(left + textWidth), std::round((box.height - caret.height) / 2)});
    if (!isOpen()) return;
    const float half = kCaretBlinkSeconds / 2;
    caret_->runAction(repeatForever(sequence(delay(half), setVisibility(false), delay(half), setVisibility(true))));
}

}  // namespace engine
