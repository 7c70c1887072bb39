#include "classes/ai/WalkableGrid.h"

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

TilePath WalkableGrid::findPath(Point from, Point to, std::span<const Point> occupied) {
    if (from == kNoTile || to == kNoTile) return {};

    const auto priceOccupied = [&](float cost) {
        for (Point tile : occupied) {
            if (AStarNode* node = nodeAt(tile); node && tile != to) node->setCost(cost);
        }
    };
    // Putting back the few raised costs spares the next request a sweep over the whole grid.
    priceOccupied(kOccupiedCost);
    TilePath path = AStarNode::findAStarPathWithGrid(*this, from, to, true);
    priceOccupied(AStarNode::kBaseCost);
    return path;
}

}  // namespace halvane
