// The ship as walkers see it: one node per map tile, saying whether it is a wall and whether it burns.
#pragma once

#include <span>
#include <vector>

#include "classes/Common.h"
#include "classes/ai/AStarNode.h"

namespace halvane {

class WalkableGrid : public Object {
public:
    /// What it costs to push past somebody: a detour of fewer than 14 extra steps is preferred.
    static constexpr float kOccupiedCost = 15.0f;

    /// A grid of open floor.
    static WalkableGrid* create(int columns, int rows);
    WalkableGrid(int columns, int rows);
    WalkableGrid(const WalkableGrid&) = delete;
    WalkableGrid& operator=(const WalkableGrid&) = delete;

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    /// Row by row.
    const std::vector<AStarNode>& nodes() const { return nodes_; }

    bool contains(Point tile) const {
        return tile.x >= 0 && tile.y >= 0 && tile.x < static_cast<float>(columns_) &&
               tile.y < static_cast<float>(rows_);
    }
    /// Null off the map.
    AStarNode* nodeAt(Point tile) {
        return contains(tile) ? &nodes_[static_cast<int>(tile.y) * columns_ + static_cast<int>(tile.x)] : nullptr;
    }
    /// Of a tile on the map.
    AStarNode& nodeAt(unsigned column, unsigned row) { return nodes_[row * static_cast<unsigned>(columns_) + column]; }

    /// The way for a walker who shuns fire and the `occupied` tiles (but for the destination).
    /// Empty when there is none, or when either end is the tile (0,0). The same question asked again, with the
    /// same tiles occupied and no node changed since, is answered from the last search: an order that asks whether
    /// a tile can be reached and then sets out for it searches once.
    TilePath findPath(Point from, Point to, std::span<const Point> occupied = {});

private:
    friend class PathSearch;

    struct Answer {
        Point from;
        Point to;
        std::vector<Point> occupied;
        std::uint64_t changes = 0;
        TilePath path;
        bool isKept = false;
    };
    bool answers(Point from, Point to, std::span<const Point> occupied) const;

    int columns_;
    int rows_;
    std::vector<AStarNode> nodes_;  // never grows, so that nodes can point to their parents
    AStarNode searchStart_;         // where the last search set out from: the first parent of its path
    Answer last_;
};

}  // namespace halvane
