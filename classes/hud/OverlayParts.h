// The small pieces that the overlays and the mini-games build themselves from.
#pragma once

#include "classes/Common.h"

namespace halvane {

/// Never null: a missing picture gives an empty sprite, for code that goes on to place and measure it.
Sprite* pictureOrBlank(const std::string& name);
/// Plays the animation on the sprite for ever; nothing without one.
void loopAnimation(Sprite* sprite, Animation* animation);
/// Black over the whole window, to set an overlay off from what lies under it.
LayerColor* makeDimLayer(int alpha = 204);

/// A choice of a dialog or a hail as a line of yellow text, anchored at its left end. `width` is before the scale.
MenuItemSprite* makeChoiceItem(const Value& choice, const std::string& font, float width, float scale,
                               MenuCallback callback);
/// Adds the item of the choice with that index, which becomes its tag.
void addChoiceItem(Menu* menu, MenuItem* item, std::size_t index);
/// In the order of adding; none for a null menu.
std::vector<MenuItem*> itemsOfMenu(const Menu* menu);

}  // namespace halvane
