// What the ship's rooms, damage and effects all need in order to put something on the running game's map.
#pragma once

#include "classes/characters/GameObject.h"
#include "classes/extensions/KVTMXTiledMap.h"

namespace halvane {

/// The map of the running game; null when there is none.
KVTMXTiledMap* currentShipMap();

/// The first global id of a layer's tileset; 0 without one.
std::uint32_t firstGidOf(const KVTMXLayer* layer);

/// Whether the layer exists and has a tile there.
inline bool hasTileAt(const KVTMXLayer* layer, Point tile) {
    return layer && layer->tileGIDWithValidCheckAt(tile) != 0;
}

/// A sprite at a tile's corner, `lift` in front of the tile's depth, not yet on the map. Null without the picture.
GameObject* spriteOnTile(const KVTMXTiledMap& map, const std::string& picture, Point anchor, Point tile, float lift);

/// Plays a registered animation once, at its own pace or at the one given. Null when there is no such animation.
Animate* animateNamed(const std::string& name, std::optional<float> delayPerFrame = {});

/// Takes a node that may be null off its parent.
inline void detach(Node* node) {
    if (node) node->removeFromParent();
}

}  // namespace halvane
