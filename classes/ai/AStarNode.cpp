#include "classes/ai/AStarNode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "classes/ai/WalkableGrid.h"

namespace halvane {
namespace {

/// Calls `visit` with the grid index of each neighbour of a tile that can be entered.
template <class Visit>
void forEachNeighbor(const WalkableGrid& grid, Point tile, Visit visit) {
    if (!grid.contains(tile)) return;
    const int x = static_cast<int>(tile.x);
    const int y = static_cast<int>(tile.y);
    if (y == 0) return;

    const int here = y * grid.columns() + x;
    const auto offer = [&](int index) {
        if (!grid.nodes()[index].getIsWall()) visit(index);
    };
    if (x > 1) offer(here - 1);
    if (x + 1 < grid.columns()) offer(here + 1);
    if (x == 0) return;
    if (y > 1) offer(here - grid.columns());
    if (y + 1 < grid.rows()) offer(here + grid.columns());
}

/// The working memory of the search. It is kept between searches, so that only a finished path allocates.
class Search {
public:
    TilePath run(const WalkableGrid& grid, Point start, Point goal, bool useFireCost) {
        begin(grid, start);
        for (int pass = 1;; ++pass) {
            const int current = takeBest();
            if (current == kNone) return {};
            if (pass > AStarNode::kMaxExpansions || visits_[current].tile == goal) return pathTo(current);

            visits_[current].closed = true;
            forEachNeighbor(grid, visits_[current].tile, [&](int index) {
                const AStarNode& node = grid.nodes()[index];
                const float fire = useFireCost && node.getIsFire() ? AStarNode::kFireCost : 0.0f;
                reach(index, node.getPosition(), current, visits_[current].g + node.getCost() + fire, goal);
            });
        }
    }

private:
    static constexpr int kNone = -1;

    /// A node that the search has reached. Visits are numbered in the order of finding, which settles ties.
    struct Visit {
        Point tile;
        float g;
        int parent;
        int gridIndex;
        bool closed;
    };

    void begin(const WalkableGrid& grid, Point start) {
        for (const Visit& visit : visits_) {
            if (visit.gridIndex != kNone) visitOfNode_[visit.gridIndex] = kNone;
        }
        visitOfNode_.resize(grid.nodes().size(), kNone);
        // The start is no node of the grid, so a walker may set out from a tile that could not be entered.
        visits_.assign(1, Visit{start, 0.0f, kNone, kNone, false});
        open_.assign(1, keyFor(0.0f, 0));
    }

    /// Floats that are not negative order as their bits do, so one integer compares by F and then by age.
    static std::uint64_t keyFor(float f, int visit) {
        return std::uint64_t{std::bit_cast<std::uint32_t>(f)} << 32 | static_cast<std::uint32_t>(visit);
    }

    /// An improved node is pushed again; its older keys come up after it is closed and are dropped here.
    int takeBest() {
        while (!open_.empty()) {
            std::pop_heap(open_.begin(), open_.end(), std::greater<>());
            const int visit = static_cast<int>(open_.back() & 0xffffffffu);
            open_.pop_back();
            if (!visits_[visit].closed) return visit;
        }
        return kNone;
    }

    void reach(int gridIndex, Point tile, int parent, float g, Point goal) {
        int& number = visitOfNode_[gridIndex];
        if (number == kNone) {
            number = static_cast<int>(visits_.size());
            visits_.push_back({tile, g, parent, gridIndex, false});
        } else {
            Visit& visit = visits_[number];
            if (visit.closed || g >= visit.g) return;
            visit.g = g;
            visit.parent = parent;
        }
        open_.push_back(keyFor(g + AStarNode::heuristic(tile, goal), number));
        std::push_heap(open_.begin(), open_.end(), std::greater<>());
    }

    TilePath pathTo(int last) const {
        TilePath path;
        for (int visit = last; visit != kNone; visit = visits_[visit].parent) path.push_back(visits_[visit].tile);
        std::reverse(path.begin(), path.end());
        return path;
    }

    std::vector<Visit> visits_;
    std::vector<int> visitOfNode_;
    std::vector<std::uint64_t> open_;
};

}  // namespace

float AStarNode::heuristic(Point a, Point b) {
    return std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
}

std::vector<const AStarNode*> AStarNode::neighborsForNode(const AStarNode& node, const WalkableGrid& grid) {
    std::vector<const AStarNode*> neighbors;
    forEachNeighbor(grid, node.getPosition(), [&](int index) { neighbors.push_back(&grid.nodes()[index]); });
    return neighbors;
}

TilePath AStarNode::findAStarPathWithGrid(const WalkableGrid& grid, Point start, Point goal, bool useFireCost) {
    if (start == goal) return {};
    static Search search;
    return search.run(grid, start, goal, useFireCost);
}

}  // namespace halvane
