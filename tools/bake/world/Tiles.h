// The geometry of the isometric maps. A tile is 16 units a side seen from above, and 32 x 16 pixels on screen.
#pragma once

#include <array>
#include <cstdint>

#include "tools/bake/core/Image.h"

namespace bake::world {

inline constexpr int kUnits = 16;
inline constexpr int kTileWidth = 32;
inline constexpr int kTileHeight = 16;
inline constexpr int kWallTileHeight = 64;

/// A column and a row. Columns run to the lower right of the screen and rows to the lower left.
struct Tile {
    int x = 0, y = 0;

    Tile operator+(Tile other) const { return {x + other.x, y + other.y}; }
    Tile operator-(Tile other) const { return {x - other.x, y - other.y}; }
    bool operator==(const Tile&) const = default;
};

enum Side { kNorthWest, kSouthEast, kNorthEast, kSouthWest };
inline constexpr std::array<Tile, 4> kSteps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

inline Tile cornerOf(Box box) {
    return {box.x, box.y};
}
inline Tile middleOf(Box box) {
    return {box.x + (box.w - 1) / 2, box.y + (box.h - 1) / 2};
}
inline Box unitsOf(Box tiles) {
    return {tiles.x * kUnits, tiles.y * kUnits, tiles.w * kUnits, tiles.h * kUnits};
}
inline Box unitsOf(Tile tile) {
    return unitsOf(Box{tile.x, tile.y, 1, 1});
}

template <typename Visit>
void forEachTile(Box box, Visit visit) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) visit(Tile{x, y});
    }
}

/// One value for each tile of a map. Reading beyond the edge gives a default value.
template <typename T>
class TileGrid {
public:
    TileGrid() = default;
    explicit TileGrid(Box box, T fill = {}) : box_{0, 0, box.w, box.h}, cells_(size_t(box.w) * box.h, fill) {}

    Box box() const { return box_; }
    bool contains(Tile tile) const { return tile.x >= 0 && tile.y >= 0 && tile.x < box_.w && tile.y < box_.h; }
    const T& operator[](Tile tile) const { return contains(tile) ? cells_[index(tile)] : outside_; }
    T& at(Tile tile) { return cells_.at(contains(tile) ? index(tile) : cells_.size()); }
    const std::vector<T>& cells() const { return cells_; }

private:
    size_t index(Tile tile) const { return size_t(tile.y) * box_.w + tile.x; }

    Box box_;
    std::vector<T> cells_;
    T outside_{};
};

/// A picture of a whole map as the screen shows it has the map's top corner at (rows x 16, 0).
inline Image screenCanvas(Box map) {
    return Image((map.w + map.h) * kTileWidth / 2, (map.w + map.h) * kTileHeight / 2);
}
/// The top left pixel of a tile's floor in such a picture.
inline Pixel screenOf(Tile tile, Box map) {
    return {(tile.x - tile.y + map.h - 1) * kTileWidth / 2, (tile.x + tile.y) * kTileHeight / 2};
}
/// The point of the floor, in units from a tile's top corner, that a pixel of the tile's picture shows.
inline Pixel unitsAt(int x, int y) {
    const int across = 2 * (x - kTileWidth / 2) + 1, down = 4 * y + 2;  // in quarter units
    return {(down + across) >> 2, (down - across) >> 2};
}
inline bool onDiamond(int x, int y) {
    const Pixel point = unitsAt(x, y);
    return point.x >= 0 && point.y >= 0 && point.x < kUnits && point.y < kUnits;
}

/// The same scattered number in [0, 1) whenever it is asked for the same place.
inline float scatter(int x, int y, int seed) {
    uint32_t bits = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u ^ uint32_t(seed) * 0xC2B2AE3Du;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 12) * 0x297A2D39u;
    return float((bits ^ bits >> 15) >> 8) / float(1 << 24);
}

}  // namespace bake::world
