/*
 * Small helpers that menu screens share for labelling buttons, showing or scaling groups of nodes,
 * building question panels and opening other screens. Most of them accept null nodes and do
 * nothing, so a screen can pass fields that its layout left unfilled.
 */
#include "classes/menus/MenuWidgets.h"

#include "classes/managers/AVManager.h"
#include "classes/menus/CrewPortrait.h"

namespace halvane {

namespace {

constexpr float kQuestionHeight = 0.8125f;  // of the window
constexpr float kQuestionMargin = 10;
constexpr Point kVersionLineMargin{10, 8};  // in design units

}  // namespace

void scaleNodes(std::initializer_list<Node*> nodes, float scale) {
    for (Node* node : nodes) {
        if (node) node->setScale(scale);
    }
}

void showNodes(std::initializer_list<Node*> nodes, bool visible) {
    for (Node* node : nodes) {
        if (node) node->setVisible(visible);
    }
}

void setLabel(Label* label, const std::string& text) {
    if (label) label->setString(text);
}

void showPicture(Node* sprite, const std::string& name) {
    // The cast gives null for a null node as well as for one that is not a sprite, and both are
    // skipped.
    if (auto* shown = dynamic_cast<Sprite*>(sprite)) SpriteFrameCache::shared().updateSprite(shown, name);
}

void showSelected(MenuItem* item, bool selected) {
    if (!item) return;
    if (selected) {
        item->selected();
    } else {
        item->unselected();
    }
}

void showCaptain(Sprite* body, Sprite* head, const std::string& gender, const std::string& look) {
    CrewPortrait{body, head}.show(gender, look, "captain");
}

void wrapLabel(BitmapLabel* label, float width) {
    // Divides by the content scale: a width of 300 at a scale of 2 becomes 150.
    if (label) label->setWidth(width / contentScale());
}

float buttonLabelOffset(float otherwise) {
    return KVDevice::sharedInstance()->getUseHD() && contentScale() == 1 ? 2 : otherwise;
}

BitmapLabel* labelMenuItem(MenuItemSprite* item, const std::string& title, const ButtonStyle& style) {
    if (!item) return nullptr;
    item->setScale(style.scale);

    const Point middle = item->getContentSize().center();
    // Moves the text left and up, then rounds to whole units. An image of 101 x 41 with an offset
    // of 0.75 gives 49.75 and 21.25, so the text sits at (50, 21).
    const Point position(std::round(middle.x - style.labelOffset), std::round(middle.y + style.labelOffset));
    const auto writeOn = [&](Node* image, Color color) {
        BitmapLabel* label = addLabel(image, title, style.font, position, 1);
        label->setColor(color);
        return label;
    };
    // Each state has its own image, so each needs its own label. They stay at scale 1 because the
    // item's scale already applies to its children.
    writeOn(item->getSelectedImage(), style.selected);
    writeOn(item->getDisabledImage(), style.disabled);
    return writeOn(item->getNormalImage(), style.normal);
}

MenuItemSprite* makeLabelledButton(const std::string& picture, const std::string& title, MenuCallback callback,
                                   const ButtonStyle& style) {
    auto* item = MenuItemSprite::createWithPictures(picture + "_off.png", picture + "_on.png", std::move(callback));
    labelMenuItem(item, title, style);
    return item;
}

float questionWidth() {
    return winSize().width - kQuestionMargin;
}

Node* addQuestionPanel(Node* parent, const std::string& panelPicture, const std::string& question, float wrapWidth) {
    Node* holder = Node::create();
    // The panel and the text both sit at the holder's origin, so moving the holder moves them
    // together. Without a parent, the caller has to add the holder.
    holder->setPosition(winSize().at(0.5f, kQuestionHeight));
    if (parent) parent->addChild(holder);

    // Only the width is stretched to the window; the height keeps the UI scale.
    if (Sprite* panel = addPicture(holder, panelPicture, {}, uiScale())) panel->setScaleX(fullWidthScale());
    BitmapLabel* label = addLabel(holder, question, fonts::kMedium, {}, exactScale());
    label->setAlignment(TextAlignment::Center);
    label->setWidth(wrapWidth);
    return holder;
}

Point versionLineCorner() {
    // A large factor of 2 puts the corner 20 in from the right and 16 down from the top.
    return winSize().at(1, 1) - kVersionLineMargin * largeFactor();
}

void openScreen(Scene* scene) {
    playSound("left_right_arrow");
    // Pushing keeps the current screen underneath, to return to when the new one is popped.
    if (scene) Director::shared().pushScene(scene);
}

}  // namespace halvane
