/*
 * Turns touches into button presses. An item keeps an enabled and a selected flag, and setting
 * either one runs the virtual showState, where the item picks the image, opacity or option to
 * show. A touch passes through touchBegan, touchMoved and touchEnded: itemAt finds the item, press
 * marks it and unmarks the one before, and touchEnded activates it. tracking_ stays set from
 * beginTracking to touchCancelled, and a second finger is refused in between. The sliding menu
 * shares this path, but drops the press and moves its column once the finger has travelled far
 * enough.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {
namespace {

Sprite* pictureNamed(const std::string& name) {
    return name.empty() ? nullptr : Sprite::create(name);
}

Size scaledSize(const Node& node) {
    return {node.getContentSize().width * node.getScaleX(), node.getContentSize().height * node.getScaleY()};
}

/// Lines the nodes up along a direction of length 1, centred on `center`, and answers how long the line is.
float lineUp(const std::vector<Node*>& nodes, Point direction, float padding, Point center) {
    const auto extent = [&](const Node* node) {
        return direction.x != 0 ? scaledSize(*node).width : scaledSize(*node).height;
    };
    // Starting at minus one padding cancels the one that the loop adds after the last node.
    // Heights 40 and 20 with padding 10 give -10 + 50 + 30 = 70.
    float length = nodes.empty() ? 0 : -padding;
    for (const Node* node : nodes) length += extent(node) + padding;
    float along = -length / 2;
    for (Node* node : nodes) {
        // Places the middle of each node, so it suits nodes anchored at their centre, as items
        // are. In the example above, along starts at -35, and the middles land at -15 and 25.
        node->setPosition(center + direction * (along + extent(node) / 2));
        along += extent(node) + padding;
    }
    return length;
}

}  // namespace

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    showState();
}

void MenuItem::selected() {
    selected_ = true;
    showState();
}

void MenuItem::unselected() {
    selected_ = false;
    showState();
}

void MenuItem::activate() {
    // A copy, as the callback may give the item another one.
    const MenuCallback callback = callback_;
    if (enabled_ && callback) callback(this);
}

MenuItemSprite::MenuItemSprite() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    auto* item = make<MenuItemSprite>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

MenuItemSprite* MenuItemSprite::createWithPictures(const std::string& normal, const std::string& selected,
                                                   MenuCallback callback) {
    return createWithPictures(normal, selected, {}, std::move(callback));
}

MenuItemSprite* MenuItemSprite::createWithPictures(const std::string& normal, const std::string& selected,
                                                   const std::string& disabled, MenuCallback callback) {
    return create(pictureNamed(normal), pictureNamed(selected), pictureNamed(disabled), std::move(callback));
}

// The size is what itemAt tests touches against, so it follows the normal image. A null image
// leaves the former size in place.
void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::replaceImage(Ref<Node>& slot, Node* image) {
    // Behind whatever else is put on the item, whenever that was added.
    constexpr int kImageZOrder = -1;
    if (slot == image) return;
    removeChild(slot);
    slot = image;
    // With its anchor at the lower left corner, the image starts at the item's origin and covers
    // the rectangle that takes touches.
    if (image) image->setAnchorPoint({});
    addChild(image, kImageZOrder);
    // The new image may not be the one to show now, so visibility is worked out again for all
    // three.
    showState();
}

void MenuItemSprite::showState() {
    Node* shown = normal_;
    if (isSelected() && selected_) shown = selected_;
    // Tested last, so that disabled wins over selected. A disabled item without a disabled image
    // keeps the choice made above.
    if (!isEnabled() && disabled_) shown = disabled_;
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

// The label must not be null: it is used at once, and showState later draws the item's state
// through it.
MenuItemLabel* MenuItemLabel::create(Label* label, MenuCallback callback) {
    auto* item = make<MenuItemLabel>();
    item->setCascadeColorEnabled(true);
    item->setCascadeOpacityEnabled(true);
    item->label_ = label;
    label->setAnchorPoint({});
    item->addChild(label);
    item->setContentSize(scaledSize(*label));
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    // The touch area has to follow the new text. The label's own scale is read only here and in
    // create, so a later change of it counts from the next setString.
    setContentSize(scaledSize(*label_));
}

void MenuItemLabel::showState() {
    constexpr int kPressedOpacity = 170;
    constexpr int kDisabledOpacity = 100;
    label_->setOpacity(!isEnabled() ? kDisabledOpacity : (isSelected() ? kPressedOpacity : 255));
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& options, MenuCallback callback) {
    auto* toggle = make<MenuItemToggle>();
    toggle->setCascadeColorEnabled(true);
    toggle->setCascadeOpacityEnabled(true);
    for (MenuItem* option : options) {
        if (!option) continue;
        // An option is anchored at its centre, so this puts its lower left corner on the toggle's
        // origin, where the toggle's touch area begins.
        option->setPosition(option->getContentSize().center());
        toggle->addChild(toggle->options_.emplace_back(option));
    }
    toggle->setSelectedIndex(0);
    toggle->setCallback(std::move(callback));
    return toggle;
}

// Shows an option without running a callback. An index out of range is ignored, and with no
// options that is every index, so showState never looks up a missing one.
void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= options_.size()) return;
    index_ = index;
    setContentSize(options_[index]->getContentSize());
    showState();
}

void MenuItemToggle::activate() {
    // Wraps around: with three options, index 2 is followed by 0. The test for empty also keeps
    // the remainder from dividing by zero.
    if (isEnabled() && !options_.empty()) setSelectedIndex((index_ + 1) % options_.size());
    // Only the toggle's own callback runs, and it already sees the new index. The callbacks of the
    // options are not called.
    MenuItem::activate();
}

// Hidden options get the flags too, so that one which is stepped to later already looks right.
void MenuItemToggle::showState() {
    for (MenuItem* option : options_) {
        option->setVisible(option == options_[index_]);
        option->setEnabled(isEnabled());
        isSelected() ? option->selected() : option->unselected();
    }
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = make<Menu>();
    int zOrder = 0;
    for (MenuItem* item : items) {
        // The order advances only for items that are added: for A, null, B the z orders are 0 and
        // 1.
        if (item) menu->addChild(item, zOrder++);
    }
    return menu;
}

Menu::Menu() {
    setPosition(Director::shared().getWinSize().center());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // registerWithTouchDispatcher reads this priority, so it is set before touches are turned on.
    setTouchPriority(kDefaultPriority);
    setTouchEnabled(true);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    lineUp(getChildrenInDrawOrder(), {0, -1}, padding, {});
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    lineUp(getChildrenInDrawOrder(), {1, 0}, padding, {});
}

// Goes in draw order, so where two items overlap, the one drawn first gets the touch. The point is
// taken into the item's own space, which accounts for the transforms of the item and its
// ancestors.
MenuItem* Menu::itemAt(Point world) const {
    for (Node* child : getChildrenInDrawOrder()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (Rect({}, item->getContentSize()).containsPoint(item->convertToNodeSpace(world))) return item;
    }
    return nullptr;
}

// The item may be null: a sliding menu follows a finger that began between its items.
void Menu::beginTracking(MenuItem* item) {
    tracking_ = true;
    press(item);
}

// Moves the press to another item, or to none when null. Staying on the same item changes nothing,
// so wasSelected_ keeps the state from before the press.
void Menu::press(MenuItem* item) {
    if (item == pressed_) return;
    // An item that its screen shows selected stays so when a press on it comes to nothing.
    if (pressed_ && !wasSelected_) pressed_->unselected();
    pressed_ = item;
    // Read before selected() is called, which would make it true every time.
    wasSelected_ = item && item->isSelected();
    if (item) item->selected();
}

bool Menu::touchBegan(Touch* touch) {
    MenuItem* item = acceptsTouch() ? itemAt(touch->getLocation()) : nullptr;
    if (item) beginTracking(item);
    return item != nullptr;
}

void Menu::touchMoved(Touch* touch) {
    // Sliding off an item releases it, and sliding onto another presses that one, so the item
    // under the finger at the end is the one that acts.
    press(itemAt(touch->getLocation()));
}

void Menu::touchEnded(Touch* touch) {
    // Kept before touchCancelled clears pressed_. Tracking ends before the callback runs, so the
    // callback finds the menu ready for a new touch.
    MenuItem* item = pressed_;
    touchCancelled(touch);
    // The screen may have withdrawn the item while the finger was on it.
    if (!item || item->getParent() != this || !item->isVisibleInTree() || !enabled_) return;
    // A completed tap unselects even an item that was selected before the press. The callback
    // comes afterwards and may select it again.
    item->unselected();
    item->activate();
}

void Menu::touchCancelled(Touch* /*touch*/) {
    press(nullptr);
    tracking_ = false;
}

void Menu::registerWithTouchDispatcher() {
    touchCancelled(nullptr);  // a new registration hears nothing more of a touch that the old one claimed
    registerTargeted(getTouchPriority());
}

void Menu::onExit() {
    // Without this, leaving in the middle of a touch would keep tracking_ set, and the menu would
    // refuse each new finger on its return.
    touchCancelled(nullptr);
    Layer::onExit();
}

SlidingMenu::SlidingMenu() {
    setIgnoreAnchorPointForPosition(false);
    setContentSize({});
    // Replaces the window's centre, which the Menu constructor has set.
    setPosition({});
}

void SlidingMenu::alignItemsVertically(float padding, bool bottomToTop) {
    const std::vector<Node*>& items = getChildrenInDrawOrder();
    const Point direction{0, bottomToTop ? 1 : -1};
    // The first pass only measures. The second needs the finished size, as it centres the column
    // in the content rectangle.
    Size size{0, lineUp(items, direction, padding, {})};
    for (const Node* item : items) size.width = std::max(size.width, scaledSize(*item).width);
    setContentSize(size);
    lineUp(items, direction, padding, size.center());
}

void SlidingMenu::fixPosition() {
    const Rect box = boundingBox();
    // A column shorter than its rectangle hangs from the top.
    const float highest = std::max(boundary_.maxY(), boundary_.minY() + box.size.height);
    // The top edge may lie between two limits. With a rectangle from 0 to 300 and a column 500
    // high, they are 300, where the tops meet, and 500, where the bottoms meet. At height 200 both
    // are 300. The maximum above also keeps the limits in the order that std::clamp requires.
    const float top = std::clamp(box.maxY(), boundary_.maxY(), highest);
    setPosition(getPosition() + Point{boundary_.center().x - box.center().x, top - box.maxY()});
}

Rect SlidingMenu::worldBoundary() const {
    return getParent() ? getParent()->nodeToWorldTransform().apply(boundary_) : boundary_;
}

// Claims a touch anywhere in the rectangle, even between items, so that a slide can start there.
// An item outside the rectangle cannot be pressed.
bool SlidingMenu::touchBegan(Touch* touch) {
    if (!acceptsTouch() || !worldBoundary().containsPoint(touch->getLocation())) return false;
    travelled_ = 0;
    beginTracking(itemAt(touch->getLocation()));
    return true;
}

void SlidingMenu::touchMoved(Touch* touch) {
    // Adds up the path, not the distance from the start: 6 points out and 6 back make 12. So a
    // slide, once begun, lasts until the finger lifts.
    travelled_ += touch->getDelta().length();
    if (travelled_ < minimumSlide_ || !getParent()) return;
    // With no item pressed, touchEnded activates nothing after a slide.
    press(nullptr);
    const Transform toParent = getParent()->nodeToWorldTransform().inverted();
    // Both points are converted before subtracting, so only the parent's scale and rotation affect
    // the step. Under a parent scaled by 2, a finger moving 10 points slides the menu by 5.
    setPosition(getPosition() + toParent.apply(touch->getLocation()) - toParent.apply(touch->getPreviousLocation()));
    fixPosition();
}

void SlidingMenu::drawContents(DrawList& list, const DrawContext& own, const DrawContext& inherited) const {
    if (clips_) list.pushClip(worldBoundary());
    Menu::drawContents(list, own, inherited);
    if (clips_) list.popClip();
}

}  // namespace engine
