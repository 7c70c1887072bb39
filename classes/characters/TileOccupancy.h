/// Who stands on each tile, kept as the characters' tiles change, so that asking whether a tile is free need not walk
/// the whole characters list: with many aboard that walk, done by everyone every frame, grew with the square of their
/// number.
#pragma once

#include <array>
#include <cmath>

#include "engine/core/Geometry.h"

namespace halvane {

class Character;

/// One character's entry: it stands on the origin from birth, and leaves its tile when it is freed.
class TileOccupancy {
public:
    explicit TileOccupancy(const Character* owner) : owner_(owner) { link(); }
    ~TileOccupancy() { unlink(); }
    TileOccupancy(const TileOccupancy&) = delete;
    TileOccupancy& operator=(const TileOccupancy&) = delete;

    void moveTo(engine::Point tile) {
        if (tile == tile_) return;
        unlink();
        tile_ = tile;
        link();
    }

    /// Whether the tile is one that is kept; for any other, everybody must be asked.
    static bool isKept(engine::Point tile) { return head(tile) != nullptr; }
    /// The first of those on a kept tile, in no particular order.
    static const TileOccupancy* firstOn(engine::Point tile) { return *head(tile); }
    const TileOccupancy* next() const { return next_; }
    const Character* owner() const { return owner_; }

private:
    static constexpr int kSide = 256;  // tiles each way; ship maps are far smaller

    static TileOccupancy** head(engine::Point tile) {
        static std::array<TileOccupancy*, kSide * kSide> heads{};
        if (tile.x < 0 || tile.y < 0 || tile.x >= kSide || tile.y >= kSide) return nullptr;
        if (tile.x != std::floor(tile.x) || tile.y != std::floor(tile.y)) return nullptr;
        return &heads[static_cast<std::size_t>(tile.y) * kSide + static_cast<std::size_t>(tile.x)];
    }
    void link() {
        TileOccupancy** first = head(tile_);
        if (!first) return;
        next_ = *first;
        if (next_) next_->previous_ = this;
        *first = this;
    }
    void unlink() {
        TileOccupancy** first = head(tile_);
        if (!first) return;
        if (previous_) previous_->next_ = next_;
        if (next_) next_->previous_ = previous_;
        if (*first == this) *first = next_;
        previous_ = next_ = nullptr;
    }

    const Character* owner_;
    engine::Point tile_;
    TileOccupancy* previous_ = nullptr;
    TileOccupancy* next_ = nullptr;
};

}  // namespace halvane
