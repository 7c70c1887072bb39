// One tile of the walkable grid, and the path search over that grid.
#pragma once

#include <cstdint>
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
    /// Kept for callers; the search prices a step by the node entered.
    static float movementCost(const AStarNode& /*from*/, const AStarNode& /*to*/) { return 0; }

    /// The nodes that can be entered from a node's tile: west, east, north, south. Row 0 has none, and row 0 and
    /// column 0 are never entered from row 1 or column 1.
    static std::vector<AStarNode*> neighborsForNode(const AStarNode& node, WalkableGrid& grid);

    /// The cheapest path from start to goal. Of equally promising nodes the one found first is followed, and after
    /// 1500 expansions the path leads to the most promising node of that moment. Empty when start is goal or when
    /// the goal cannot be reached. Leaves G, H, F and the parent of every node that it reached as it found them.
    static TilePath findAStarPathWithGrid(WalkableGrid& grid, Point start, Point goal, bool useFireCost);

    /// A node with this one's position, cost, F, H, G, wall mark and parent, and nothing else of it.
    AStarNode copy() const;

    /// Counts the changes to what a search reads of a node (its tile, cost, wall and fire marks), of every node.
    /// A remembered answer holds only while the count stands.
    static std::uint64_t changes() { return changes_; }

    Point getPosition() const { return position_; }
    void setPosition(Point position) { changed(position_, position); }
    /// The cost of the best known path from the start.
    float getG() const { return g_; }
    void setG(float value) { g_ = value; }
    /// The estimate from here to the goal.
    float getH() const { return h_; }
    void setH(float value) { h_ = value; }
    /// G + H.
    float getF() const { return f_; }
    void setF(float value) { f_ = value; }
    /// What stepping onto this tile costs.
    float getCost() const { return cost_; }
    void setCost(float cost) { changed(cost_, cost); }
    float getDist() const { return dist_; }
    void setDist(float value) { dist_ = value; }
    bool getIsWall() const { return isWall_; }
    void setIsWall(bool isWall) { changed(isWall_, isWall); }
    /// Blocked by a machine rather than by a wall, so that no breach runs through it.
    bool getIsNoWall() const { return isNoWall_; }
    void setIsNoWall(bool isNoWall) { isNoWall_ = isNoWall; }
    bool getIsFire() const { return isFire_; }
    void setIsFire(bool isFire) { changed(isFire_, isFire); }
    int getSteps() const { return steps_; }
    void setSteps(int value) { steps_ = value; }
    int getDirection() const { return direction_; }
    void setDirection(int value) { direction_ = value; }
    /// The node before this one on the path of the last search that reached it; the grid keeps both alive.
    const AStarNode* getParent() const { return parent_; }
    void setParent(const AStarNode* node) { parent_ = node; }

private:
    friend class PathSearch;

    template <class T>
    static void changed(T& field, T value) {
        if (field == value) return;
        field = value;
        ++changes_;
    }
    static inline std::uint64_t changes_ = 0;

    Point position_;
    float g_ = 0;
    float h_ = 0;
    float f_ = 0;
    float cost_ = kBaseCost;
    float dist_ = 0;
    bool isWall_ = false;
    bool isNoWall_ = false;
    bool isFire_ = false;
    int steps_ = 0;
    int direction_ = 0;
    const AStarNode* parent_ = nullptr;

    // The search's marks. They hold only while `search_` names the running search, so no search clears them.
    std::uint64_t search_ = 0;
    std::uint32_t foundAs_ = 0;  // the order of finding, which settles ties
    bool closed_ = false;
};

}  // namespace halvane
