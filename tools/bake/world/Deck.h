// A character grid of walls, doors, floors and furniture, and the tile layers that it becomes. Rooms and floor
// plans are both decks; each gives its own meaning to the characters that a deck does not know.
#pragma once

#include "tools/bake/world/TileMap.h"
#include "tools/bake/world/Walls.h"
#include "tools/bake/world/Workshop.h"

namespace bake::world {

class Deck {
public:
    enum class Kind { kSpace, kFloor, kWall, kDoor, kProp, kMachine, kRoom };

    /// What the owner makes of a character: its kind, or nothing when it is unknown.
    using Reading = std::function<std::optional<Kind>(char)>;

    /// `style` has the "floors" by character and the "walls". The grid's corner lies at `corner` of the map.
    Deck(const Workshop& workshop, const Source& grid, const Source& style, Box map, Tile corner,
         const Reading& reading);
    /// The columns and rows of a grid.
    static Box measure(const Source& grid);

    Box box() const { return cells_.box(); }
    Kind kind(Tile tile) const { return cells_[tile].kind; }
    std::vector<Tile> find(char mark) const;
    /// The rectangle that a character fills; empty when the grid has none of it.
    Box rectangle(char mark) const;
    Where where(Tile tile) const { return grid_.whereLine(size_t(std::max(tile.y - corner_.y, 0))); }
    /// A door's tile and the tiles before and behind it, as far as they are on this deck.
    std::vector<Tile> doorway(Tile door) const;

    /// Shadows, floor borders and thresholds, seen from above: the start of what goes into Floor2.
    Image floorMarkings() const;
    /// Makes the layers Meta, Floor and Wall, and Floor2 from `markings` and from `backdrop`, a screen picture of
    /// what lies around the floor.
    TileMap build(Tilesets& tilesets, const Image& markings, const Image& backdrop = {}) const;

private:
    struct Cell {
        Kind kind = Kind::kSpace;
        char mark = '~';
        const FloorStyle* floor = nullptr;
    };

    Cell readCell(char mark, Tile tile, const Reading& reading) const;
    void spreadFloors();
    bool walled(Tile tile) const { return kind(tile) == Kind::kWall || kind(tile) == Kind::kDoor; }
    bool indoors(Tile tile) const { return kind(tile) != Kind::kSpace && !walled(tile); }
    bool runsAlongX(Tile door) const { return walled(door + kSteps[kNorthWest]); }
    Arms armsAt(Tile tile) const;
    void buildFloors(TileMap& map, Tileset& floors, const Image& markings, const Image& backdrop) const;
    void buildWalls(TileMap& map, Tileset& walls) const;
    void placeProp(Tile corner, TileMap::Layer& layer, Tileset& walls, TileGrid<char>& placed) const;

    const Workshop& workshop_;
    Source grid_, style_;
    Tile corner_;
    TileGrid<Cell> cells_;
};

}  // namespace bake::world
