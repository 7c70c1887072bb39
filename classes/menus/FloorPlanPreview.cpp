/*
 * Loads a room's tile map into a holder node, hides its data layers, sorts the visible ones and
 * lets the room add its machines.
 */
#include "classes/menus/FloorPlanPreview.h"

#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {
namespace {

constexpr std::array kHiddenLayers{"AIMeta", "Meta", "MetaUpg1", "MetaUpg2", "MetaUpg3"};
constexpr std::pair<const char*, int> kLayerOrder[] = {{"Floor", -500}, {"Floor2", -499}, {"Wall", 4}};
constexpr float kDrop = 1.0f / 32;  // of the window's height; the walls stand above the map's rectangle

}  // namespace

void FloorPlanPreview::show(HVRoom& room, Node* holder) {
    if (!holder || room.getTilemapFilename().empty()) return;
    // The old map and its machine sprites go together, so machines_ does not keep sprites of a
    // plan that has left the holder.
    holder->removeChild(map_);
    machines_.clear();
    map_ = KVTMXTiledMap::create(room.getTilemapFilename());
    if (!map_) return;

    map_->setAnchorPoint({0.5f, 0.5f});
    map_->setPosition(winSize().at(0, -kDrop));
    holder->addChild(map_);
    for (const char* name : kHiddenLayers) showNodes({map_->layerNamed(name)}, false);
    for (const auto& [name, zOrder] : kLayerOrder) {
        // A map may lack some of these layers. The floors end up below, and the wall above,
        // children with an order of 0.
        if (Node* layer = map_->layerNamed(name)) layer->setZOrder(zOrder);
    }
    const Size tiles = map_->getMapSize();
    room.populateTilemap(map_, machines_, {0, 0, tiles.width - 1, tiles.height - 1}, false);
}

}  // namespace halvane
