// The tiles of a room: where it lies, where its crew may stand, and which are damaged.
#include "classes/helpers/ShipMap.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVDamage.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {

// The two remaining corners mix the given ones: (2,3) and (8,9) add (2,9) and (8,3).
// refreshOpenTiles counts up from the first point to the second, so northEast must hold the
// smaller x and y.
void HVRoom::setCorners(Point northEast, Point southWest) {
    corners_ = {northEast, {northEast.x, southWest.y}, {southWest.x, northEast.y}, southWest};
}

Rect HVRoom::roomPositionBounds() const {
    const KVTMXTiledMap* map = currentShipMap();
    if (!map) return {};
    // The rectangle starts at the south-west corner and its size is the offset from there to the
    // north-east one, in map positions rather than tiles.
    const Point origin = map->positionForTileCoord(corners_.sw);
    const Point extent = map->positionForTileCoord(corners_.ne) - origin;
    return {origin, Size(extent.x, extent.y)};
}

void HVRoom::refreshOpenTiles() {
    // Cleared before the layer is looked up, so without a layer the list is empty rather than
    // stale.
    openTiles_.clear();
    const GameLayer* layer = GameManager::gameLayer();
    if (!layer) return;
    // Corners are whole tiles; the walls lie on them.
    for (int x = int(corners_.ne.x) + 1; x < int(corners_.sw.x); ++x) {
        // Both ends are left out: corners at 3 and 9 give rows 4 to 8.
        for (int y = int(corners_.ne.y) + 1; y < int(corners_.sw.y); ++y) {
            const Point tile{float(x), float(y)};
            if (layer->isWalkable(tile)) openTiles_.push_back(tile);
        }
    }
    engine::shuffle(openTiles_);
    nextOpenTile_ = randomIndex(openTiles_.size());
}

// Hands out tiles in turn: nextOpenTile_ keeps its place between calls, so successive callers are
// spread over the room. The list is rebuilt only when empty, which is why walkability is checked
// again for each candidate. Answers kNoTile when nothing fits.
Point HVRoom::openTileFromTile(Point tile, bool allowDoorTrigger, bool allowFire) {
    const GameLayer* layer = GameManager::gameLayer();
    if (!layer) return kNoTile;
    if (openTiles_.empty()) refreshOpenTiles();

    // Tries each tile at most once. With three tiles and the cursor at 2, the order is 2, 0, 1.
    for (std::size_t tried = 0; tried < openTiles_.size(); ++tried) {
        if (nextOpenTile_ >= openTiles_.size()) nextOpenTile_ = 0;
        const Point candidate = openTiles_[nextOpenTile_++];
        if (candidate == tile || !layer->isWalkable(candidate)) continue;
        if (!allowDoorTrigger && layer->isDoorTriggerAtTile(candidate)) continue;
        if (allowFire || !layer->isFireAtTile(candidate)) return candidate;
    }
    return kNoTile;
}

Point HVRoom::findRandomUseTileFromTile(Point tile) const {
    const GameLayer* layer = GameManager::gameLayer();
    const std::vector<UseTile>& useTiles = machines_.useTiles;
    if (!layer || useTiles.empty()) return kNoTile;

    // A random start with wrap-around still reaches every use tile: of four, starting at 3, it
    // tries 3, 0, 1, 2.
    const std::size_t first = randomIndex(useTiles.size());
    for (std::size_t tried = 0; tried < useTiles.size(); ++tried) {
        const Point candidate = useTiles[(first + tried) % useTiles.size()].tile;
        if (candidate != tile && !layer->isFireAtTile(candidate)) return candidate;
    }
    return kNoTile;
}

// The pointer leads into machines_.useTiles, so don't keep it across stampMachineLayer, which may
// grow that vector and move its entries.
const HVRoom::UseTile* HVRoom::useObjFromTile(Point tile) const {
    for (const UseTile& useTile : machines_.useTiles) {
        if (useTile.tile == tile) return &useTile;
    }
    return nullptr;
}

void HVRoom::addTileDamage(HVDamage* damage) {
    tileDamages_.emplace_back(damage);
    // The status is updated after the list has changed and before offline() is asked. Upgrades are
    // refreshed on every hit that finds the room offline, not just on the one that put it there.
    updateOfflineStatus();
    if (offline()) refreshUpgrades();
}

void HVRoom::removeTileDamage(HVDamage* damage) {
    // The repair and the damage step both hand back a mended record: the second time changes nothing.
    if (std::erase(tileDamages_, damage) == 0) return;
    updateOfflineStatus();
    if (online()) refreshUpgrades();
}

}  // namespace halvane
