/// How many characters stand on each tile, kept as their tiles change, so that asking whether a tile is free need
/// not walk the whole characters list when nobody stands there: with many aboard that walk, done by everyone every
/// frame, grew with the square of their number.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace halvane {

/// One character's entry in the count: it stands on the origin from birth, and leaves the count when it is freed.
class TileOccupancy {
public:
    TileOccupancy() { ++countAt(tile_); }
    ~TileOccupancy() { --countAt(tile_); }
    TileOccupancy(const TileOccupancy&) = delete;
    TileOccupancy& operator=(const TileOccupancy&) = delete;

    void moveTo(engine::Point tile) {
        if (tile == tile_) return;
        --countAt(tile_);
        ++countAt(tile);
        tile_ = tile;
    }

    /// False only when no character but the one on `own` can stand on the tile; tiles off the count's grid say true.
    static bool othersMayStandOn(engine::Point tile, engine::Point own) {
        const std::uint32_t* count = cell(tile);
        return !count || *count > (own == tile ? 1u : 0u);
    }

private:
    static constexpr int kSide = 256;  // tiles each way; ship maps are far smaller

    static std::uint32_t* cell(engine::Point tile) {
        if (tile.x < 0 || tile.y < 0 || tile.x >= kSide || tile.y >= kSide) return nullptr;
        if (tile.x != std::floor(tile.x) || tile.y != std::floor(tile.y)) return nullptr;
        return &counts()[static_cast<std::size_t>(tile.y) * kSide + static_cast<std::size_t>(tile.x)];
    }
    /// Those off the grid share one count that nothing reads.
    static std::uint32_t& countAt(engine::Point tile) {
        static std::uint32_t offGrid = 0;
        std::uint32_t* count = cell(tile);
        return count ? *count : offGrid;
    }
    static std::array<std::uint32_t, kSide * kSide>& counts() {
        static std::array<std::uint32_t, kSide * kSide> all{};
        return all;
    }

    engine::Point tile_;
};

}  // namespace halvane
