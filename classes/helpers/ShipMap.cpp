/*
 * Looks up the running game's map and tilesets, and makes sprites and actions for the caller to
 * put on that map; a missing part gives null or 0.
 */
#include "classes/helpers/ShipMap.h"

#include "classes/managers/AssetManager.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {

KVTMXTiledMap* currentShipMap() {
    GameLayer* layer = GameManager::gameLayer();
    return layer ? layer->getTileMap() : nullptr;
}

std::uint32_t firstGidOf(const KVTMXLayer* layer) {
    return layer && layer->getTileSet() ? layer->getTileSet()->firstGid : 0;
}

GameObject* spriteOnTile(const KVTMXTiledMap& map, const std::string& picture, Point anchor, Point tile, float lift) {
    GameObject* sprite = GameObject::create(picture);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(map.positionForTileCoord(tile));
    sprite->setVertexZ(map.vertexZForTileCoord(tile) + lift);
    return sprite;
}

Animate* animateNamed(const std::string& name, std::optional<float> delayPerFrame) {
    Animation* animation = AssetManager::sharedManager()->animationByName(name);
    if (!animation) return nullptr;
    if (delayPerFrame) {
        // The registered animation is shared by all who look it up by name, so a caller's own pace
        // goes on a copy and leaves the others as they were.
        animation = animation->copy();
        animation->setDelayPerFrame(*delayPerFrame);
    }
    return animate(animation);
}

}  // namespace halvane
