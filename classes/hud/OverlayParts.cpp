/*
 * Supplies shared building blocks: sprites that stand in for missing pictures, endless animations,
 * a dimming layer and tappable lines of text. For choices, makeChoiceItem builds the item,
 * addChoiceItem files it in a menu under its index, and itemsOfMenu reads the items back from the
 * menu's children. No state is kept between calls.
 */
#include "classes/hud/OverlayParts.h"

#include "classes/ScreenMetrics.h"
#include "classes/extensions/SpriteFactory.h"

namespace halvane {
namespace {

constexpr Color kChoiceColor{248, 248, 0};
constexpr int kPressedChoiceOpacity = 140;
constexpr int kZFirstChoice = 10;

}  // namespace

Sprite* pictureOrBlank(const std::string& name) {
    Sprite* sprite = CreateWithSpriteFrameNameOrFile(name);
    return sprite ? sprite : Sprite::create();
}

void loopAnimation(Sprite* sprite, Animation* animation) {
    if (animation) sprite->runAction(repeatForever(animate(animation)));
}

LayerColor* makeDimLayer(int alpha) {
    LayerColor* layer = LayerColor::create(kBlack.withAlpha(alpha));
    // With the anchor respected, the layer's middle lands on the window's centre; otherwise its
    // lower left corner would.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(winCenter());
    return layer;
}

MenuItemSprite* makeChoiceItem(const Value& choice, const std::string& font, float width, float scale,
                               MenuCallback callback) {
    std::string title = choice["title"].asString();
    // A choice without a title still gets text, so there is something to tap.
    if (title.empty()) title = "ERROR: Title->Missing()";

    BitmapLabel* normal = BitmapLabel::create(title, font, width);
    BitmapLabel* pressed = BitmapLabel::create(title, font, width);
    normal->setColor(kChoiceColor);
    pressed->setColor(kChoiceColor);
    pressed->setOpacity(kPressedChoiceOpacity);

    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, std::move(callback));
    item->setAnchorPoint({0, 0.5f});
    item->setScale(scale);
    return item;
}

void addChoiceItem(Menu* menu, MenuItem* item, std::size_t index) {
    const int tag = static_cast<int>(index);
    // Z order and tag rise together: index 2 gives z 12 and tag 2.
    menu->addChild(item, kZFirstChoice + tag, tag);
}

std::vector<MenuItem*> itemsOfMenu(const Menu* menu) {
    std::vector<MenuItem*> items;
    if (!menu) return items;
    for (Node* child : menu->getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) items.push_back(item);
    }
    return items;
}

}  // namespace halvane
