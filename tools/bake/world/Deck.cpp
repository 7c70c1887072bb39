/*
 * Reads a grid of characters into cells and turns them into the layers of a tile map. The
 * constructor gives each mark a kind and sees to it that all tiles but space have a floor, which
 * the later steps rely on. floorMarkings draws shadows, door thresholds and floor edges as one
 * flat picture in units; build takes such a picture, cuts it into floor tiles, and then adds the
 * walls, doors and props, which share a layer, and the meta layer.
 */
#include "tools/bake/world/Deck.h"

#include <fmt/format.h>

namespace bake::world {
namespace {

const std::map<char, Deck::Kind> kStructure{
    {'~', Deck::Kind::kSpace}, {'#', Deck::Kind::kWall}, {'+', Deck::Kind::kDoor}};

/// How far a tall wall's shadow reaches from the middle of its tile, in units. The light is to the upper left.
constexpr int kLongShadow = 19, kShortShadow = 12;

}  // namespace

Deck::Deck(const Workshop& workshop, const Source& grid, const Source& style, Box map, Tile corner,
           const Reading& reading)
    : workshop_(workshop), grid_(grid), style_(style), corner_(corner), cells_(map) {
    const std::vector<std::string> rows = grid.lines();
    // measure has to run before the rows are indexed: it fails on an empty grid or one with uneven
    // rows. The grid may fill only a part of the map, starting at `corner`.
    forEachTile(measure(grid),
                [&](Tile tile) { cells_.at(corner + tile) = readCell(rows[tile.y][tile.x], corner + tile, reading); });
    spreadFloors();
}

Box Deck::measure(const Source& grid) {
    const std::vector<std::string> rows = grid.lines();
    if (rows.empty()) grid.fail("the grid is empty");
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() == rows[0].size()) continue;
        throw Error(grid.whereLine(y), fmt::format("a row of {} in a grid {} wide", rows[y].size(), rows[0].size()));
    }
    return {0, 0, int(rows[0].size()), int(rows.size())};
}

// The first match wins: a floor of the style, then a fixed mark, then the caller's reading, then a
// prop of the workshop.
Deck::Cell Deck::readCell(char mark, Tile tile, const Reading& reading) const {
    if (const Source floor = style_["floors"][std::string(1, mark)])
        return {Kind::kFloor, mark, &workshop_.floor(floor)};
    std::optional<Kind> kind = kStructure.contains(mark) ? kStructure.at(mark) : reading(mark);
    if (!kind && workshop_.prop(mark)) kind = Kind::kProp;
    if (!kind) throw Error(where(tile), fmt::format("'{}' stands for nothing", mark));
    const bool builtOn = kind == Kind::kWall || kind == Kind::kDoor || kind == Kind::kRoom;
    return {*kind, mark, builtOn ? &workshop_.foundation() : nullptr};
}

// Furniture, machines and named tiles stand on the floor that most of their neighbours have.
void Deck::spreadFloors() {
    for (bool changed = true; changed;) {
        changed = false;
        // Each pass votes on a copy, so the result does not depend on the order of the tiles, and
        // floors creep in by one tile per pass: a block of 3 by 3 machines on open floor gets its
        // rim first and its middle second.
        const TileGrid<Cell> before = cells_;
        forEachTile(box(), [&](Tile tile) {
            if (before[tile].floor || kind(tile) == Kind::kSpace) return;
            std::vector<const FloorStyle*> around;
            forEachTile({tile.x - 1, tile.y - 1, 3, 3}, [&](Tile near) {
                const FloorStyle* floor = before[near].floor;
                // The foundation under walls, doors and rooms has no vote, or it would spread from
                // them to the furniture beside them.
                if (floor && floor != &workshop_.foundation()) around.push_back(floor);
            });
            if (around.empty()) return;
            const auto votes = [&](const FloorStyle* floor) { return std::count(around.begin(), around.end(), floor); };
            cells_.at(tile).floor =
                *std::max_element(around.begin(), around.end(), [&](auto a, auto b) { return votes(a) < votes(b); });
            changed = true;
        });
    }
    forEachTile(box(), [&](Tile tile) {
        if (kind(tile) != Kind::kSpace && !cells_[tile].floor) throw Error(where(tile), "there is no floor near here");
    });
}

std::vector<Tile> Deck::find(char mark) const {
    std::vector<Tile> tiles;
    forEachTile(box(), [&](Tile tile) {
        if (cells_[tile].mark == mark) tiles.push_back(tile);
    });
    return tiles;
}

Box Deck::rectangle(char mark) const {
    const std::vector<Tile> tiles = find(mark);
    if (tiles.empty()) return {};
    // Relies on forEachTile going row by row from the lowest corner, so that these two are
    // opposite corners of a rectangle.
    const Tile first = tiles.front(), last = tiles.back();
    const Box box{first.x, first.y, last.x - first.x + 1, last.y - first.y + 1};
    // Both tests are needed: the count finds marks outside the box, and the loop finds gaps that
    // such marks would make up for. Tiles (1, 1), (2, 1) and (1, 2) give a box of 1 by 2, and 3 is
    // not 2.
    bool filled = int(tiles.size()) == box.w * box.h;
    forEachTile(box, [&](Tile tile) { filled = filled && cells_[tile].mark == mark; });
    if (!filled) throw Error(where(first), fmt::format("the tiles marked '{}' are not one rectangle", mark));
    return box;
}

// The door and the tile on either side of it, across the wall. At the border one of these may lie
// off the map, so callers must check.
std::vector<Tile> Deck::doorway(Tile door) const {
    const Tile through = kSteps[runsAlongX(door) ? kSouthWest : kSouthEast];
    return {door - through, door, door + through};
}

Arms Deck::armsAt(Tile tile) const {
    Arms arms;
    for (size_t side = 0; side < arms.size(); ++side) {
        const Tile next = tile + kSteps[side];
        if (!walled(next) && kind(next) != Kind::kRoom) continue;
        // A wall that runs past a room, rather than into it, sends no stub that way.
        const Tile behind = kSteps[kSteps[side].x != 0 ? kNorthEast : kNorthWest];
        if (kind(next) == Kind::kRoom && walled(tile + behind) && walled(tile - behind)) continue;
        // An arm is low if either end has an indoor tile one step behind it or two back along both
        // axes. Testing both ends makes neighbouring walls agree on the height where they meet.
        const auto hidesFrom = [&](Tile wall) { return indoors(wall + behind) || indoors(wall - Tile{2, 2}); };
        const bool hides = hidesFrom(tile) || hidesFrom(next);
        arms[side] = {hides ? kLowWall : kTallWall, kind(next) == Kind::kDoor, walled(next)};
    }
    return arms;
}

Image Deck::floorMarkings() const {
    Image markings(box().w * kUnits, box().h * kUnits);
    const Color shadow = workshop_.palette().color("ink/5");
    const auto cover = [&](Box units, Color color) {
        forEachTile(units, [&](Tile point) { markings.set(point.x, point.y, color); });
    };
    forEachTile(box(), [&](Tile tile) {
        const Box units = unitsOf(tile);
        if (kind(tile) == Kind::kProp || kind(tile) == Kind::kMachine)
            cover({units.x + 2, units.y, kUnits, kUnits}, shadow);
        if (kind(tile) != Kind::kWall) return;
        const Arms arms = armsAt(tile);
        const auto tall = [&](Side side) { return arms[side].height == kTallWall; };
        if (tall(kNorthEast) && tall(kSouthWest)) cover({units.x + kUnits / 2, units.y, kLongShadow, kUnits}, shadow);
        if (tall(kNorthWest) && tall(kSouthEast)) cover({units.x, units.y + kUnits / 2, kUnits, kShortShadow}, shadow);
    });
    // A second pass, because a shadow reaches into tiles that the first pass may already have
    // visited; thresholds and edges have to lie over all of them.
    forEachTile(box(), [&](Tile tile) {
        const Box units = unitsOf(tile);
        const FloorStyle* floor = cells_[tile].floor;
        if (kind(tile) == Kind::kDoor)
            Brush{workshop_.palette()}.paint(markings, workshop_.decal("threshold"), {units.x, units.y});
        if (!floor || !floor->edge.visible()) return;
        for (const Tile step : kSteps) {
            if (cells_[tile + step].floor == floor) continue;
            const int inset = step.x + step.y > 0 ? kUnits - 2 : 0;
            cover(step.x != 0 ? Box{units.x + inset, units.y, 2, kUnits} : Box{units.x, units.y + inset, kUnits, 2},
                  floor->edge);
        }
    });
    return markings;
}

TileMap Deck::build(Tilesets& tilesets, const Image& markings, const Image& backdrop) const {
    TileMap map(box());
    buildFloors(map, tilesets[kFloors], markings, backdrop);
    buildWalls(map, tilesets[kWalls]);
    TileMap::Layer& meta = map.layer("Meta");
    forEachTile(box(), [&](Tile tile) { meta.at(tile) = kind(tile) == Kind::kFloor ? TileId{kMetaFloor} : 0; });
    // Comes after the loop above, whose values this replaces. The tiles before and behind a door
    // must be floor, though ones off the map are skipped.
    for (const Tile door : find('+')) {
        for (const Tile tile : doorway(door)) {
            if (!meta.contains(tile)) continue;
            if (tile != door && kind(tile) != Kind::kFloor) throw Error(where(tile), "something blocks a door");
            meta.at(tile) = kMetaDoorTrigger;
        }
    }
    return map;
}

void Deck::buildFloors(TileMap& map, Tileset& floors, const Image& markings, const Image& backdrop) const {
    TileMap::Layer &lower = map.layer("Floor"), &upper = map.layer("Floor2");
    forEachTile(box(), [&](Tile tile) {
        const FloorStyle* style = cells_[tile].floor;
        const Pixel onScreen = screenOf(tile, box());
        Image floor(kTileWidth, kTileHeight), decor(kTileWidth, kTileHeight);
        forEachTile(floor.box(), [&](Tile pixel) {
            if (!onDiamond(pixel.x, pixel.y)) return;
            // Only space reaches this, since spreadFloors refuses any other tile without a floor.
            if (!style) return decor.set(pixel.x, pixel.y, backdrop.get(onScreen.x + pixel.x, onScreen.y + pixel.y));
            const Pixel point = unitsAt(pixel.x, pixel.y);
            // Measured over the whole map, so a pattern runs on from tile to tile. Its width
            // serves for both axes, so it has to be square.
            const int x = tile.x * kUnits + point.x, y = tile.y * kUnits + point.y, side = style->pattern.width();
            floor.set(pixel.x, pixel.y, style->pattern.get(x % side, y % side));
            decor.set(pixel.x, pixel.y, markings.get(x, y));
        });
        lower.at(tile) = floors.idOf(floor);
        upper.at(tile) = floors.idOf(decor);
    });
}

void Deck::buildWalls(TileMap& map, Tileset& walls) const {
    const WallStyle style(workshop_.walls(), style_["walls"], workshop_.palette());
    TileMap::Layer& layer = map.layer("Wall");
    TileGrid<char> placed(box());
    forEachTile(box(), [&](Tile tile) {
        if (kind(tile) == Kind::kWall) {
            layer.at(tile) = walls.idOf(style.wall(armsAt(tile), {tile.x, box().h - 1 - tile.y}));
        } else if (kind(tile) == Kind::kDoor) {
            layer.at(tile) = Tilesets::door(style_["department"]) | (runsAlongX(tile) ? 0 : kFlipped);
        } else if (kind(tile) == Kind::kProp && !placed[tile]) {
            // The first tile reached is taken as the prop's corner; placeProp marks the rest as
            // placed, so the prop is not drawn again from them.
            placeProp(tile, layer, walls, placed);
        }
    });
}

void Deck::placeProp(Tile corner, TileMap::Layer& layer, Tileset& walls, TileGrid<char>& placed) const {
    const char mark = cells_[corner].mark;
    const Prop& prop = *workshop_.prop(mark);
    const auto footprint = [&](bool turned) {
        return Box{corner.x, corner.y, turned ? prop.size.y : prop.size.x, turned ? prop.size.x : prop.size.y};
    };
    const auto fits = [&](bool turned) {
        bool free = true;
        forEachTile(footprint(turned), [&](Tile tile) { free = free && cells_[tile].mark == mark && !placed[tile]; });
        return free;
    };
    // It turns its back on a wall.
    const auto solid = [&](Side side) {
        return walled(corner + kSteps[side]) || kind(corner + kSteps[side]) == Kind::kRoom;
    };
    // Turns only if it fits that way and either does not fit unturned or has a wall or room to the
    // north-west and none to the north-east. If neither way fits, this is false and the next check
    // fails.
    const bool turned = fits(true) && (!fits(false) || (solid(kNorthWest) && !solid(kNorthEast)));
    if (!fits(turned))
        throw Error(where(corner), fmt::format("'{}' needs {} by {} tiles", mark, prop.size.x, prop.size.y));

    const Box area = footprint(turned);
    // An area of w by h tiles is (w + h) / 2 tiles wide and high on screen, so 2 by 1 takes 1.5
    // tile widths; the headroom leaves space for what rises above the floor.
    const int headroom = kWallTileHeight - kTileHeight, span = area.w + area.h;
    const Vec2 middle{span * kTileWidth / 4, headroom + span * kTileHeight / 4};
    const Camera camera = Camera::onTiles(span * kTileWidth / 2, headroom + span * kTileHeight / 2, middle);
    Image picture = render(prop.model, {}, camera, workshop_.renderOptions(turned)).image;

    // Each part of the picture goes to the nearest tile that can show it, so that it sorts correctly with people.
    for (int y = area.h - 1; y >= 0; --y) {
        for (int x = area.w - 1; x >= 0; --x) {
            const Pixel at = screenOf({x, y}, area);
            const Box slice{at.x, at.y, kTileWidth, kWallTileHeight};
            layer.at(corner + Tile{x, y}) = walls.idOf(picture.cropped(slice));
            placed.at(corner + Tile{x, y}) = true;
            // Slices overlap, so what one tile has taken is wiped before the next is cut;
            // otherwise it would be drawn twice.
            picture.erase(slice);
        }
    }
}

}  // namespace bake::world
