// One tile of the walkable grid, and the path search over that grid.
#pragma once

#include <vector>

#include "classes/Common.h"

namespace halvane {

class WalkableGrid;

/// The tiles of a walk in order, the starting tile included. Empty when there is no way.
using TilePath = std::vector<Point>;

class AStarNode {
public:
    /// A search gives up after expanding this many nodes and leads to the most promising one instead.
    static constexpr int kMaxExpansions = 1500;
    static constexpr float kBaseCost = 1.0f;
    static constexpr float kFireCost = 5.0f;

    AStarNode() = default;
    explicit AStarNode(Point position) : position_(position) {}

    /// The Manhattan distance between two tiles.
    static float heuristic(Point a, Point b);

    /// The nodes that can be entered from a tile: west, east, north, south. Row 0 and column 0 are never entered.
    static std::vector<const AStarNode*> neighborsForNode(const AStarNode& node, const WalkableGrid& grid);

    /// The cheapest path; of equally promising nodes the one found first is followed. Empty when start is goal.
    static TilePath findAStarPathWithGrid(const WalkableGrid& grid, Point start, Point goal, bool useFireCost);

    Point getPosition() const { return position_; }
    /// What stepping onto this tile costs.
    float getCost() const { return cost_; }
    void setCost(float cost) { cost_ = cost; }
    bool getIsWall() const { return isWall_; }
    void setIsWall(bool isWall) { isWall_ = isWall; }
    /// Blocked by a machine rather than by a wall, so that no breach runs through it.
    bool getIsNoWall() const { return isNoWall_; }
    void setIsNoWall(bool isNoWall) { isNoWall_ = isNoWall; }
    bool getIsFire() const { return isFire_; }
    void setIsFire(bool isFire) { isFire_ = isFire; }

private:
    Point position_;
    float cost_ = kBaseCost;
    bool isWall_ = false;
    bool isNoWall_ = false;
    bool isFire_ = false;
};

}  // namespace halvane
