/*
 * Builds the small pieces of the battle view, such as sprites, buttons, menus and charge bars, and
 * runs its simplest effects. Pictures are made by name and given a vertex depth, and buttons are
 * put together from two such pictures. The functions keep no state of their own; what lasts is in
 * the nodes passed in and in the shared managers. The tutorial gate is the one that also acts on
 * the game, as it reports a touch to the missions.
 */
#include "classes/scenes/game_layer/Support.h"

#include "classes/extensions/KVExtensions.h"

namespace halvane::battle_view {

// Not a plain question: a true answer has already triggered the "touch" condition. Ask once for a
// tap, before acting on it.
bool tutorialTakesTouch() {
    if (!tutorial()->checkFlagAllowed(kAllowFlagTouch)) return false;
    missions()->triggerCondition("touch");
    return true;
}

void addAtDepth(Node* parent, Node* child, int depth, int tag) {
    child->setVertexZ(depth);
    parent->addChild(child, depth, tag);
}

Sprite* pictureAtDepth(const std::string& name, float depth, Color tint) {
    Sprite* picture = CreateWithSpriteFrameNameOrFile(name);
    if (!picture) return nullptr;
    picture->setVertexZ(depth);
    picture->setColor(tint);
    return picture;
}

MenuItemSprite* buttonAtDepth(const std::string& normal, const std::string& pressed, float depth,
                              MenuCallback callback) {
    return MenuItemSprite::create(pictureAtDepth(normal, depth), pictureAtDepth(pressed, depth), std::move(callback));
}

Menu* menuAtOrigin(const std::vector<MenuItem*>& items) {
    Menu* menu = Menu::create(items);
    menu->setIgnoreAnchorPointForPosition(false);
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    return menu;
}

void showOrPark(Node* node, bool visible, float parkedHeights) {
    if (!node) return;
    node->setVisible(visible);
    node->setPosition(visible ? Point() : winSize().at(0, parkedHeights));
}

void addChargeBar(MenuItem* button, const std::string& picture, float depth, float percentage) {
    ProgressBar* bar = ProgressBar::create(CreateWithSpriteFrameNameOrFile(picture));
    if (!bar) return;
    bar->setAnchorPoint({0, 0});
    bar->setMidpoint({0, 0});
    // Growth is limited to the vertical axis and starts at the midpoint on the lower edge, so 25
    // percent covers the lowest quarter.
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(percentage);
    bar->setVertexZ(depth);
    button->addChild(bar, 0, kTagButtonBar);
}

Sprite* firstFrameOf(const std::string& animationName) {
    return CreateWithSpriteFrameNameOrFile(formatText("%s_00.png", animationName));
}

bool loopAnimation(Node* node, const std::string& animationName) {
    Animation* animation = animationNamed(animationName);
    if (animation) node->runAction(repeatForever(animate(animation)));
    return animation != nullptr;
}

void flashShield(Node* shield) {
    if (!shield) return;
    // The end of an earlier flash would hide this one half-way.
    shield->stopAllActions();
    shield->setOpacity(0);
    shield->setVisible(true);
    shield->runAction(sequence(fadeIn(0.5f), fadeOut(2), setVisibility(false)));
}

Point scatter(float reach) {
    const float x = (2 * randomFraction() - 1) * reach;
    const float y = (2 * randomFraction() - 1) * reach;
    return {x, y};
}

void removeAll(std::vector<Ref<Node>>& nodes) {
    // The list is emptied before the first node goes, and the exchanged copy keeps the nodes alive
    // until the loop ends.
    for (Node* node : std::exchange(nodes, {})) node->removeFromParent();
}

std::string clockText(float seconds) {
    const int whole = Value(seconds).asInt();  // saturates: a script may ask for any time
    // 65 seconds give 65 / 60 = 1 and 65 % 60 = 5, padded to "1:05".
    return formatText("%d:%02d", whole / 60, whole % 60);
}

std::string undamagedBaseName(std::string picture) {
    // "human_small1_02_damaged.png" becomes "human_small1_02".
    replace(picture, "_damaged", "");
    return KVExtensions::stringByDeletingPathExtension(picture);
}

}  // namespace halvane::battle_view
