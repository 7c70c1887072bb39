/*
 * Finds walkers' paths by raising the cost of occupied tiles for one A* search, and repeats the
 * last answer while the ends, the occupied tiles and the node change count all match.
 */
#include "classes/ai/WalkableGrid.h"

#include <algorithm>

#include "classes/objects/ShipTypes.h"

namespace halvane {

WalkableGrid* WalkableGrid::create(int columns, int rows) {
    return make<WalkableGrid>(columns, rows);
}

WalkableGrid::WalkableGrid(int columns, int rows) : columns_(columns), rows_(rows) {
    nodes_.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) nodes_.emplace_back(Point(x, y));
    }
}

// The occupied tiles must match in number and order, so the same tiles listed differently cause a
// new search.
bool WalkableGrid::answers(Point from, Point to, std::span<const Point> occupied) const {
    return last_.isKept && last_.changes == AStarNode::changes() && last_.from == from && last_.to == to &&
           std::equal(occupied.begin(), occupied.end(), last_.occupied.begin(), last_.occupied.end());
}

TilePath WalkableGrid::findPath(Point from, Point to, std::span<const Point> occupied) {
    if (from == kNoTile || to == kNoTile) return {};
    if (answers(from, to, occupied)) return last_.path;

    const auto priceOccupied = [&](float cost) {
        for (Point tile : occupied) {
            if (AStarNode* node = nodeAt(tile); node && tile != to) node->setCost(cost);
        }
    };
    // Putting back the few raised costs spares the next request a sweep over the whole grid.
    priceOccupied(kOccupiedCost);
    TilePath path = AStarNode::findAStarPathWithGrid(*this, from, to, true);
    priceOccupied(AStarNode::kBaseCost);
    last_.from = from;
    last_.to = to;
    last_.occupied.assign(occupied.begin(), occupied.end());
    // Two tiles raised and put back move the count by four; read before the reset, it would be
    // stale at once.
    last_.changes = AStarNode::changes();  // after the costs went back
    // An empty path is kept too, so an unreachable goal is not searched for again.
    last_.path = path;
    last_.isKept = true;
    return path;
}

}  // namespace halvane
