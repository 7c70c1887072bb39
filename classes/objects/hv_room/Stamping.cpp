// Copies a room's own small tile map into the ship's map and its walkable grid.
#include "classes/ai/WalkableGrid.h"
#include "classes/helpers/ShipMap.h"
#include "classes/objects/HVRoom.h"

namespace halvane {
namespace {

/// Meta tiles, counted from 1 within their tileset. All others are plain floor.
enum MetaIndex : std::uint32_t {
    // An empty cell has no entry here. copyMetaTile reports it as 0, which no tile can have
    // because counting starts at 1.
    kMetaWall = 1,
    kMetaUseFacingNW = 5,
    kMetaUseFacingNE = 6,
    kMetaMachine = 10,  ///< blocks as a wall does, but is none
};

template <class Visit>
void forEachTile(const KVTMXLayer& layer, Visit visit) {
    const Size size = layer.getLayerSize();
    for (int y = 0; y < int(size.height); ++y) {
        for (int x = 0; x < int(size.width); ++x) visit(Point(float(x), float(y)));
    }
}

/// Copies a meta tile and marks the node to match. Answers the tile's index, 0 for an empty cell.
std::uint32_t copyMetaTile(const KVTMXLayer& from, Point source, KVTMXLayer& to, Point target, AStarNode* node) {
    // Gids are numbered per map, so the tile is carried over by its index within the tileset. If
    // the room's tileset starts at 101 and the ship's at 201, gid 110 gives index 10 and is
    // written as 210.
    const std::uint32_t gid = from.tileGIDAt(source);
    const std::uint32_t index = gid == 0 ? 0 : gid - firstGidOf(&from) + 1;
    to.setTileGID(index == 0 ? 0 : firstGidOf(&to) + index - 1, target);
    if (node) {
        // An empty cell blocks like a wall, so crew cannot walk where the room has no floor. A
        // machine tile carries both marks, which lets callers tell it from a real wall.
        node->setIsWall(index == 0 || index == kMetaWall || index == kMetaMachine);
        if (index == kMetaMachine) node->setIsNoWall(true);
    }
    return index;
}

void copyPictureTile(const KVTMXLayer& from, Point source, KVTMXLayer& to, Point target, Color color) {
    std::uint32_t flags = 0;
    const std::uint32_t gid = from.tileGIDAt(source, &flags);
    // The target is cleared rather than left alone, so no older picture shows through where the
    // room has nothing to draw.
    if (gid == 0 || !from.getTileSet() || !to.getTileSet()) {
        to.removeTileAt(target);
        return;
    }
    // Of the source cell's flags, only the horizontal flip is carried over.
    to.setTileGID(firstGidOf(&to) + gid - firstGidOf(&from), target, flags & kTileFlipHorizontal);
    // A tile without a sprite is white already, and cheaper to draw.
    if (Sprite* sprite = color == kWhite ? to.existingTileAt(target) : to.tileAt(target)) sprite->setColor(color);
}

}  // namespace

// Stamps the whole room, empty cells included, so whatever the ship had under its area is
// replaced. Without a grid only the map changes. Both maps need a Meta layer, or nothing is copied
// at all, while a missing picture layer is merely skipped.
void HVRoom::updateTileMap(KVTMXTiledMap* shipMap, KVTMXTiledMap* roomMap, Point origin, WalkableGrid* grid,
                           Color color) {
    if (!shipMap || !roomMap) return;
    const KVTMXLayer* roomMeta = roomMap->layerNamed("Meta");
    KVTMXLayer* shipMeta = shipMap->layerNamed("Meta");
    if (!roomMeta || !shipMeta) return;
    // Drops any fraction so that each target is a whole tile: 12.7 becomes 12.
    origin = {std::trunc(origin.x), std::trunc(origin.y)};

    forEachTile(*roomMeta, [&](Point tile) {
        copyMetaTile(*roomMeta, tile, *shipMeta, origin + tile, grid ? grid->nodeAt(origin + tile) : nullptr);
    });
    for (const char* name : {"Wall", "Floor2", "Floor"}) {
        const KVTMXLayer* from = roomMap->layerNamed(name);
        KVTMXLayer* to = shipMap->layerNamed(name);
        if (!from || !to) continue;
        forEachTile(*from, [&](Point tile) { copyPictureTile(*from, tile, *to, origin + tile, color); });
    }
}

// Loads the map on first use and keeps it. The result is null while there is no file name, or if
// loading failed, in which case the next call tries again.
KVTMXTiledMap* HVRoom::plan() {
    if (!machines_.plan && !info_.tilemapFilename.empty())
        machines_.plan = KVTMXTiledMap::create(info_.tilemapFilename);
    return machines_.plan;
}

void HVRoom::stampMachineLayer(KVTMXTiledMap& shipMap, WalkableGrid& grid, Point origin, int index) {
    if (!plan()) return;
    // Index 2 reads the layer MetaUpg2, provided it is below kMachineCount. Index 0 and anything
    // out of range read the plain Meta layer.
    const bool isUpgrade = index > 0 && index < kMachineCount;
    const KVTMXLayer* from = plan()->layerNamed(isUpgrade ? formatText("MetaUpg%d", index) : "Meta");
    KVTMXLayer* shipMeta = shipMap.layerNamed("Meta");
    KVTMXLayer* shipWalls = shipMap.layerNamed("Wall");
    if (!from || !shipMeta) return;

    forEachTile(*from, [&](Point source) {
        const Point target = origin + source;
        const std::uint32_t gid = from->tileGIDAt(source);
        AStarNode* node = grid.nodeAt(target);
        // Empty cells are skipped here, unlike in updateTileMap. An upgrade layer holds only a few
        // tiles, and copying its gaps would turn the floor around them into walls.
        if (gid == 0 || !node) return;

        const std::uint32_t meta = copyMetaTile(*from, source, *shipMeta, target, node);
        if (meta == kMetaMachine && shipWalls) shipWalls->removeTileAt(target);
        // Entries are appended and never cleared here, so stamping the same layer again lists its
        // use tiles twice. The gid kept is the room map's own, not the ship's.
        if (meta == kMetaUseFacingNW || meta == kMetaUseFacingNE) machines_.useTiles.push_back({target, gid, index});
    });
}

}  // namespace halvane
