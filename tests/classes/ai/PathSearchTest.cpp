#include <gtest/gtest.h>

#include <random>

#include "classes/ai/WalkableGrid.h"

namespace halvane {
namespace {

/// The search at its plainest, with lists that are scanned: what the fast one must agree with, tie for tie.
TilePath slowSearch(WalkableGrid& grid, Point start, Point goal, const std::vector<Point>& occupied) {
    struct Entry {
        Point tile;
        float g, f;
        int parent;
    };
    if (start == goal) return {};
    std::vector<Entry> entries = {{start, 0, 0, -1}};
    std::vector<int> open = {0};
    std::map<const AStarNode*, int> entryOfNode;

    for (int pass = 1; !open.empty(); ++pass) {
        const auto best =
            std::min_element(open.begin(), open.end(), [&](int a, int b) { return entries[a].f < entries[b].f; });
        const int current = *best;
        if (pass > 1500 || entries[current].tile == goal) {
            TilePath path;
            for (int i = current; i >= 0; i = entries[i].parent) path.insert(path.begin(), entries[i].tile);
            return path;
        }
        open.erase(best);
        for (Point step : {Point(-1, 0), Point(1, 0), Point(0, -1), Point(0, 1)}) {
            const Point tile = entries[current].tile + step;
            const AStarNode* node = grid.nodeAt(tile);
            if (!node || node->getIsWall() || tile.x == 0 || tile.y == 0) continue;
            const bool taken = tile != goal && std::count(occupied.begin(), occupied.end(), tile) > 0;
            const float g = entries[current].g + (taken ? 15.0f : 1.0f) + (node->getIsFire() ? 5.0f : 0.0f);
            const Entry entry{tile, g, g + std::fabs(goal.x - tile.x) + std::fabs(goal.y - tile.y), current};

            const auto known = entryOfNode.find(node);
            if (known == entryOfNode.end()) {
                open.push_back(entryOfNode[node] = static_cast<int>(entries.size()));
                entries.push_back(entry);
            } else if (g < entries[known->second].g && std::count(open.begin(), open.end(), known->second) > 0) {
                entries[known->second] = entry;
            }
        }
    }
    return {};
}

TEST(PathSearchTest, AgreesWithThePlainSearchOnRandomGrids) {
    std::mt19937 random(7);
    int arrived = 0, cutShort = 0, blocked = 0;
    for (int round = 0; round < 300; ++round) {
        const int columns = 4 + static_cast<int>(random() % 76);
        const int rows = 4 + static_cast<int>(random() % 76);
        const auto anyTile = [&] { return Point{1 + random() % (columns - 1), 1 + random() % (rows - 1)}; };
        WalkableGrid grid(columns, rows);
        for (int i = columns * rows * (round % 5) / 10; i > 0; --i) grid.nodeAt(anyTile())->setIsWall(true);
        for (int i = columns * rows / 20; i > 0; --i) grid.nodeAt(anyTile())->setIsFire(true);

        for (int request = 0; request < 2; ++request) {  // the second shows what the first left behind
            const Point from = anyTile();
            const Point to = anyTile();
            std::vector<Point> occupied(20);
            std::generate(occupied.begin(), occupied.end(), anyTile);
            occupied.push_back(to);

            const TilePath path = grid.findPath(from, to, occupied);
            ASSERT_EQ(path, slowSearch(grid, from, to, occupied)) << "round " << round;
            ++(path.empty() ? blocked : path.back() == to ? arrived : cutShort);
        }
    }
    EXPECT_GT(std::min({arrived, cutShort, blocked}), 20) << "the grids no longer cover every outcome";
}

TEST(PathSearchTest, NoTileAndStandingStillGiveNoPath) {
    WalkableGrid grid(5, 5);
    EXPECT_TRUE(grid.findPath({0, 0}, {2, 2}).empty());
    EXPECT_TRUE(grid.findPath({2, 2}, {0, 0}).empty());
    EXPECT_TRUE(grid.findPath({2, 2}, {2, 2}).empty());
    EXPECT_TRUE(grid.findPath({-3, 40}, {2, 2}).empty());
    EXPECT_TRUE(grid.findPath({2, 2}, {0, 2}).empty());
}

}  // namespace
}  // namespace halvane
