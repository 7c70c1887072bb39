// The five tilesets that all maps share. They are filled as the maps are drawn, each picture stored once.
#pragma once

#include <unordered_map>

#include "tools/bake/core/Family.h"
#include "tools/bake/world/Tiles.h"

namespace bake::world {

/// A cell of a layer: 0 when empty, else the tile's index in its tileset plus one, and the flip flag.
using TileId = uint32_t;
inline constexpr TileId kFlipped = 0x80000000u;

/// The tiles of the meta tileset. It comes first in every map, so these are their global ids as well.
enum MetaTile : TileId {
    kMetaWall = 1,
    kMetaDoorTrigger = 2,
    kMetaFloor = 3,
    kMetaUseFacingNorthWest = 5,
    kMetaUseFacingNorthEast = 6,
    kMetaWaypoint = 7,
    kMetaNoStanding = 8,
    kMetaNoWall = 10,
};

/// In the order of their global ids.
enum TilesetKind { kMeta, kFloors, kWalls, kMediumDamage, kHeavyDamage, kTilesetCount };

class Tileset {
public:
    Tileset(std::string name, int tileHeight) : name_(std::move(name)), tileHeight_(tileHeight) {}

    /// The id of a picture, which is added when it is new; 0 for a clear one.
    TileId idOf(const Image& picture);
    /// Gives a picture a fixed index.
    void put(size_t index, Image picture);
    Image picture(TileId id) const;

    const std::vector<Image>& tiles() const { return tiles_; }
    std::string fileName() const { return name_ + ".png"; }
    int capacity() const { return rows() * columns(); }
    Image sheet() const;
    std::string element(int firstId) const;

private:
    int columns() const;
    int rows() const { return (int(tiles_.size()) + columns() - 1) / columns(); }

    std::string name_;
    int tileHeight_;
    std::vector<Image> tiles_;
    std::unordered_map<std::string, TileId> ids_;  // by pixels
    size_t free_ = 0;                              // no index below this is unused
};

class Tilesets {
public:
    /// `walls` is walls.yaml.
    Tilesets(const Source& walls, const Palette& palette);

    Tileset& operator[](TilesetKind kind) { return sets_[kind]; }
    const Tileset& operator[](TilesetKind kind) const { return sets_[kind]; }
    /// The shut door of a department ("eng", "sci" or "tac"), for a wall along x.
    static TileId door(const Source& department);

    /// Derives the two damaged tilesets from the walls and delivers all five. Global ids are final from then on.
    void finish(Bakery& bakery);
    int firstId(TilesetKind kind) const;

private:
    std::array<Tileset, kTilesetCount> sets_;
};

}  // namespace bake::world
