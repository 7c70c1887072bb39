/*
 * Ties a map sprite to its battle view: the constructor fetches the shared game manager and sets
 * the alpha test, and initWithGameLayer() then links layer, map and grid.
 */
#include "classes/characters/GameObject.h"

#include "classes/ai/WalkableGrid.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {

GameObject::GameObject() : gameManager_(GameManager::sharedManager()) {
    setAlphaTest(kMapAlphaTest);
}

bool GameObject::initWithGameLayer(GameLayer* layer, KVTMXTiledMap* map) {
    if (!Sprite::init()) return false;
    setGameLayer(layer);
    setTileMap(map);
    // A null layer is allowed and leaves the object without a grid.
    setWalkableGrid(layer ? layer->getWalkableGrid() : nullptr);
    return true;
}

void GameObject::setGameLayer(GameLayer* layer) {
    gameLayer_ = layer;
}

void GameObject::setWalkableGrid(WalkableGrid* grid) {
    walkableGrid_ = grid;
}

void GameObject::setTileMap(KVTMXTiledMap* map) {
    tileMap_ = map;
}

}  // namespace halvane
