/*
 * Places pictures and labels in one call and fits a background to the window, with
 * addDeepBackground() resting on addCoveringBackground() and that on addPicture(), whose null for
 * a missing picture each of them checks.
 */
#include "classes/layers/ScreenParts.h"

#include "classes/extensions/SpriteFactory.h"

namespace halvane {

float coveringScale(Size picture) {
    // The larger ratio leaves no gap: a 480 by 320 picture in a 1024 by 768 window gives 2.13 and
    // 2.4, so 2.4, which the background rounds up to 3. Both sides of the picture must be above
    // zero.
    return std::max(winSize().width / picture.width, winSize().height / picture.height);
}

Sprite* addCoveringBackground(Node* parent, int zOrder) {
    Sprite* background = addPicture(parent, "bg.png", winCenter(), 1);
    if (!background) return nullptr;
    background->setScale(std::ceil(coveringScale(background->getContentSize())));
    background->setZOrder(zOrder);
    return background;
}

void addDeepBackground(Node* parent) {
    constexpr int kDepth = -1000;
    if (Sprite* background = addCoveringBackground(parent, kDepth)) background->setVertexZ(kDepth);
}

Sprite* addPicture(Node* parent, const std::string& name, Point position, float scale) {
    Sprite* picture = CreateWithSpriteFrameNameOrFile(name);
    if (!picture) return nullptr;
    picture->setPosition(position);
    picture->setScale(scale);
    // Without a parent, adding the picture is left to the caller.
    if (parent) parent->addChild(picture);
    return picture;
}

BitmapLabel* addLabel(Node* parent, const std::string& text, const std::string& font, Point position, float scale,
                      Point anchor) {
    BitmapLabel* label = BitmapLabel::create(text, font);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setScale(scale);
    if (parent) parent->addChild(label);
    return label;
}

}  // namespace halvane
