#include "classes/ai/AStarNode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "classes/ai/WalkableGrid.h"

namespace halvane {

/// The search over a grid: an open list kept as a heap, and marks on the nodes in place of a closed list.
class PathSearch {
public:
    static TilePath run(WalkableGrid& grid, Point start, Point goal, bool useFireCost);

    /// Calls `visit` with each enterable neighbour of a tile, west, east, north and south.
    template <class Visit>
    static void forEachNeighbor(WalkableGrid& grid, Point tile, Visit visit);

private:
    /// F and the order of finding in one integer: floats that are not negative order as their bits do.
    struct Entry {
        std::uint64_t key;
        AStarNode* node;
        bool operator>(const Entry& other) const { return key > other.key; }
    };

    static std::uint64_t keyFor(const AStarNode& node) {
        return std::uint64_t{std::bit_cast<std::uint32_t>(node.f_)} << 32 | node.foundAs_;
    }
    static bool isKnown(const AStarNode& node) { return node.search_ == searches_; }

    static void find(AStarNode& node, std::uint32_t order) {
        node.search_ = searches_;
        node.foundAs_ = order;
        node.closed_ = false;
    }
    static void open(AStarNode& node) {
        heap_.push_back({keyFor(node), &node});
        std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
    }
    /// The open node with the lowest F, of equals the one found first; null when none is open.
    /// A node that was improved is in the heap more than once, and its older entries come up after it is closed.
    static AStarNode* takeBest() {
        while (!heap_.empty()) {
            std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
            AStarNode* node = heap_.back().node;
            heap_.pop_back();
            if (!node->closed_) return node;
        }
        return nullptr;
    }
    static TilePath pathTo(const AStarNode& last);

    static inline std::uint64_t searches_ = 0;
    static inline std::vector<Entry> heap_;
};

template <class Visit>
void PathSearch::forEachNeighbor(WalkableGrid& grid, Point tile, Visit visit) {
    // Tiles are whole numbers; one left of the map has no neighbours, as one below its last row has none.
    if (tile.x < 0 || tile.y < 0) return;
    const auto x = static_cast<unsigned>(tile.x);
    const auto y = static_cast<unsigned>(tile.y);
    const auto columns = static_cast<unsigned>(grid.columns());
    const auto rows = static_cast<unsigned>(grid.rows());
    if (y == 0 || y >= rows) return;

    const auto offer = [&](unsigned column, unsigned row) {
        AStarNode& node = grid.nodeAt(column, row);
        if (!node.getIsWall()) visit(node);
    };
    if (x > 1 && x - 1 < columns) offer(x - 1, y);
    if (x + 1 < columns) offer(x + 1, y);
    if (x == 0 || x >= columns) return;
    if (y != 1) offer(x, y - 1);
    if (y + 1 < rows) offer(x, y + 1);
}

TilePath PathSearch::run(WalkableGrid& grid, Point start, Point goal, bool useFireCost) {
    ++searches_;
    heap_.clear();
    // The start is no node of the grid: a walker may set out from a tile that cannot be entered, and the grid's own
    // node of that tile can still be reached like any other.
    AStarNode& first = grid.searchStart_;
    first = AStarNode(start);
    std::uint32_t found = 0;
    find(first, found++);
    open(first);

    for (int pass = 1;; ++pass) {
        AStarNode* current = takeBest();
        if (!current) return {};
        if (pass > AStarNode::kMaxExpansions || current->position_ == goal) return pathTo(*current);

        current->closed_ = true;
        forEachNeighbor(grid, current->position_, [&](AStarNode& node) {
            const bool known = isKnown(node);
            if (known && node.closed_) return;
            const float fire = useFireCost && node.isFire_ ? AStarNode::kFireCost : 0.0f;
            const float g = current->g_ + node.cost_ + fire;
            if (known && !(g < node.g_)) return;
            if (!known) {
                find(node, found++);
                node.h_ = AStarNode::heuristic(node.position_, goal);
            }
            node.parent_ = current;
            node.g_ = g;
            node.f_ = node.g_ + node.h_;
            open(node);
        });
    }
}

TilePath PathSearch::pathTo(const AStarNode& last) {
    TilePath path;
    for (const AStarNode* node = &last; node; node = node->parent_) path.push_back(node->position_);
    std::reverse(path.begin(), path.end());
    return path;
}

float AStarNode::heuristic(Point a, Point b) {
    return std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
}

std::vector<AStarNode*> AStarNode::neighborsForNode(const AStarNode& node, WalkableGrid& grid) {
    std::vector<AStarNode*> neighbors;
    PathSearch::forEachNeighbor(grid, node.getPosition(), [&](AStarNode& each) { neighbors.push_back(&each); });
    return neighbors;
}

TilePath AStarNode::findAStarPathWithGrid(WalkableGrid& grid, Point start, Point goal, bool useFireCost) {
    if (start == goal) return {};
    return PathSearch::run(grid, start, goal, useFireCost);
}

AStarNode AStarNode::copy() const {
    AStarNode node(position_);
    node.setCost(cost_);
    node.setF(f_);
    node.setH(h_);
    node.setG(g_);
    node.setIsWall(isWall_);
    node.setParent(parent_);
    return node;
}

}  // namespace halvane
