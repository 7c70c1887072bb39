/*
 * Holds the fast tile search against a slow, simple one and against small floors whose answers can
 * be counted by hand. PlainSearch copies the walls, fires and costs of a grid and searches with
 * plain scans, and findAStarPathWithGrid must return the same tiles, ties included. The later
 * cases go through findPath, which also takes the tiles where others stand and remembers its last
 * answer. The search keeps its working values in the grid's own nodes, so several requests share a
 * grid to show that leftovers do no harm.
 */
#include <gtest/gtest.h>

#include <random>

#include "classes/ai/WalkableGrid.h"

namespace halvane {
namespace {

/// The search at its plainest: open and closed lists that are scanned, nodes of its own that keep G, H, F and the
/// parent, and a start node that is not in the grid. The fast search must agree with it, tie for tie.
class PlainSearch {
public:
    // A null parent marks the start, which is where the walk back along the path ends.
    struct Node {
        Point position;
        float g = 0, h = 0, f = 0, cost = 1;
        bool isWall = false, isFire = false;
        Node* parent = nullptr;
    };

    explicit PlainSearch(const WalkableGrid& grid) : rows_(static_cast<std::size_t>(grid.rows())) {
        for (int y = 0; y < grid.rows(); ++y) {
            rows_[y].resize(static_cast<std::size_t>(grid.columns()));
            for (int x = 0; x < grid.columns(); ++x) {
                const AStarNode& from = grid.nodes()[y * grid.columns() + x];
                rows_[y][x] = {from.getPosition(), 0, 0, 0, from.getCost(), from.getIsWall(), from.getIsFire()};
            }
        }
    }

    // The order west, east, north, south is part of the result, because equal costs are settled by
    // who was found first. Row 0 and column 0 are not entered, but a walk may begin in column 0
    // and leave it eastwards: {0, 3} offers {1, 3} alone, {1, 1} offers {2, 1} and {1, 2}, and {4,
    // 0} offers nothing.
    std::vector<Node*> neighbors(const Node& node) {
        std::vector<Node*> found;
        const auto x = static_cast<unsigned>(node.position.x);
        const auto y = static_cast<unsigned>(node.position.y);
        if (y == 0 || y >= rows_.size()) return found;
        // Checks the column and the wall but not the row, so the calls below must pass a row that
        // exists.
        const auto add = [&](std::size_t row, unsigned column) {
            if (column < rows_[row].size() && !rows_[row][column].isWall) found.push_back(&rows_[row][column]);
        };
        if (x != 1 && x != 0) add(y, x - 1);
        add(y, x + 1);
        if (y != 1 && x != 0) add(y - 1, x);
        if (y + 1 < rows_.size() && x != 0) add(y + 1, x);
        return found;
    }

    // A found path holds both the start and the goal. It is empty when the two are the same or
    // when the open list runs dry, and it ends short of the goal when the limit is reached.
    TilePath run(Point startTile, Point goal, bool useFireCost) {
        // As this node lies outside the grid, the grid's own tile at the same place can still be
        // opened later like any other.
        Node start{startTile};
        if (start.position == goal) return {};
        std::vector<Node*> open = {&start};
        std::vector<Node*> closed;
        const auto holds = [](const std::vector<Node*>& list, const Node* node) {
            return std::find(list.begin(), list.end(), node) != list.end();
        };
        for (int counter = 1; !open.empty(); ++counter) {
            Node* current = open.front();
            for (Node* node : open) {
                // Strictly less, so among equal F the node that has been in the open list longest
                // wins.
                if (node->f < current->f) current = node;
            }
            // The counter starts at 1, so giving up at 1501 means 1500 nodes were expanded. The
            // path then leads to the node that would have been next.
            if (counter > 1500 || current->position == goal) {
                TilePath path;
                for (Node* node = current; node->parent; node = node->parent) path.push_back(node->position);
                path.push_back(start.position);
                std::reverse(path.begin(), path.end());
                return path;
            }
            open.erase(std::find(open.begin(), open.end(), current));
            closed.push_back(current);
            for (Node* n : neighbors(*current)) {
                // A closed node is final and is not opened again, even if a cheaper way to it
                // turned up.
                if (holds(closed, n)) continue;
                // Stepping onto a burning tile of base cost 1 costs 6 in all, so a detour of up to
                // four extra steps is cheaper.
                const float fireCost = useFireCost && n->isFire ? 5 : 0;
                const float newG = current->g + n->cost + fireCost;
                const bool isOpen = holds(open, n);
                // An equal G does not replace the parent, so the way found first stands. A node
                // that does improve keeps its place in the list and with it its rank among ties.
                if (isOpen && !(newG < n->g)) continue;
                if (!isOpen) {
                    n->h = AStarNode::heuristic(n->position, goal);
                    open.push_back(n);
                }
                n->parent = current;
                n->g = newG;
                n->f = n->g + n->h;
            }
        }
        return {};
    }

private:
    // Nodes point to each other by address, so the rows must not be resized once the constructor
    // has filled them.
    std::vector<std::vector<Node>> rows_;
};

TEST(PathSearchTest, AgreesWithThePlainSearchOnRandomGrids) {
    // The fixed seed repeats the same sequence of numbers on each run, so a failing round can be
    // run again.
    std::mt19937 random(7);
    int arrived = 0, cutShort = 0, blocked = 0;
    for (int round = 0; round < 300; ++round) {
        // Sides run from 4 to 79 tiles, so some floors are exhausted quickly while others are
        // large enough to reach the limit of 1500.
        const int columns = 4 + static_cast<int>(random() % 76);
        const int rows = 4 + static_cast<int>(random() % 76);
        // Row 0 and column 0 too, which nobody enters but a walk may start from.
        const auto anyTile = [&] { return Point(random() % columns, random() % rows); };
        WalkableGrid grid(columns, rows);
        // The share of walls goes from none to 40 percent as the round number modulo 5 goes from 0
        // to 4, or a little less, as the same tile can be drawn twice.
        for (int i = columns * rows * (round % 5) / 10; i > 0; --i) grid.nodeAt(anyTile())->setIsWall(true);
        for (int i = columns * rows / 20; i > 0; --i) grid.nodeAt(anyTile())->setIsFire(true);

        for (int request = 0; request < 3; ++request) {  // the later ones show what the first left behind
            const Point from = anyTile();
            const Point to = anyTile();
            std::vector<Point> occupied(20);
            std::generate(occupied.begin(), occupied.end(), anyTile);
            occupied.push_back(to);
            for (Point tile : occupied) {
                // The goal keeps its base cost even when it was also drawn as an occupied tile.
                if (tile != to) grid.nodeAt(tile)->setCost(WalkableGrid::kOccupiedCost);
            }
            const bool useFire = request != 2;

            const TilePath path = AStarNode::findAStarPathWithGrid(grid, from, to, useFire);
            ASSERT_EQ(path, PlainSearch(grid).run(from, to, useFire)) << "round " << round;
            // Three outcomes: no path at all, which includes a start equal to the goal, a path
            // that ends on the goal, and one that the limit cut short.
            ++(path.empty() ? blocked : path.back() == to ? arrived : cutShort);
            for (Point tile : occupied) grid.nodeAt(tile)->setCost(AStarNode::kBaseCost);
        }
    }
    // Of 900 requests each outcome must come up more than 20 times, or the agreement above would
    // say little about it.
    EXPECT_GT(std::min({arrived, cutShort, blocked}), 20) << "the grids no longer cover every outcome";
}

TEST(PathSearchTest, TiesGoToTheNodeFoundFirstAndTheSearchStopsAfter1500Expansions) {
    // Open floor: every shortest path is as cheap as any other, and west and east are found before north and south.
    WalkableGrid open(8, 8);
    // {3, 4} is first reached from {3, 5}. The equally cheap way through {4, 4} comes later and
    // does not take over, so the path goes west all the way before it turns.
    EXPECT_EQ(AStarNode::findAStarPathWithGrid(open, {5, 5}, {3, 3}, false),
              (TilePath{{5, 5}, {4, 5}, {3, 5}, {3, 4}, {3, 3}}));

    // A goal walled in on a wide floor: the search gives up and leads towards the most promising tile.
    WalkableGrid wide(120, 120);
    for (Point side : {Point(99, 100), Point(101, 100), Point(100, 99), Point(100, 101)}) {
        wide.nodeAt(side)->setIsWall(true);
    }
    // Well over 1500 tiles can be reached here, so the limit is met long before the floor is
    // exhausted.
    const TilePath cutShort = AStarNode::findAStarPathWithGrid(wide, {5, 5}, {100, 100}, false);
    ASSERT_FALSE(cutShort.empty());
    EXPECT_EQ(cutShort, PlainSearch(wide).run({5, 5}, {100, 100}, false));
    EXPECT_NE(cutShort.back(), Point(100, 100));
    // Each step of the path is one tile along a row or a column, and none enters row 0 or column 0.
    for (std::size_t i = 1; i < cutShort.size(); ++i) {
        EXPECT_EQ(AStarNode::heuristic(cutShort[i - 1], cutShort[i]), 1);
        EXPECT_TRUE(cutShort[i].x > 0 && cutShort[i].y > 0);
    }

    // On a small floor the same goal is out of reach once every tile has been tried.
    WalkableGrid small(12, 12);
    // At most 11 by 11, or 121, tiles can be entered here, so the open list runs empty well before
    // the limit and the result is no path instead of a partial one.
    for (Point side : {Point(9, 10), Point(11, 10), Point(10, 9), Point(10, 11)}) small.nodeAt(side)->setIsWall(true);
    EXPECT_TRUE(AStarNode::findAStarPathWithGrid(small, {2, 2}, {10, 10}, false).empty());
}

TEST(PathSearchTest, TheNodesOfAPathKeepTheirCostsAndParents) {
    WalkableGrid grid(6, 6);
    grid.nodeAt({3, 2})->setIsFire(true);
    const TilePath path = AStarNode::findAStarPathWithGrid(grid, {1, 2}, {4, 2}, true);
    ASSERT_EQ(path.back(), Point(4, 2));
    const AStarNode& goal = *grid.nodeAt({4, 2});
    // Straight through the fire is 3 steps plus 5, or 8. Going round takes 5 plain steps, so G
    // equals the number of steps.
    EXPECT_EQ(goal.getG(), static_cast<float>(path.size() - 1)) << "the fire is walked round";
    EXPECT_EQ(goal.getF(), goal.getG() + goal.getH());
    EXPECT_EQ(goal.getParent()->getPosition(), path[path.size() - 2]);

    const AStarNode copy = goal.copy();
    EXPECT_EQ(copy.getParent(), goal.getParent());
    EXPECT_EQ(copy.getG(), goal.getG());
    // A copy takes over the parent and G but not the fire.
    EXPECT_FALSE(grid.nodeAt({3, 2})->copy().getIsFire());
}

// An empty path has several meanings: {0, 0} as no tile, a start outside the grid, a goal in
// column 0, which cannot be entered, or being there already. Callers cannot tell them apart from
// the result.
TEST(PathSearchTest, NoTileAndStandingStillGiveNoPath) {
    WalkableGrid grid(5, 5);
    EXPECT_TRUE(grid.findPath({0, 0}, {2, 2}).empty());
    EXPECT_TRUE(grid.findPath({2, 2}, {0, 0}).empty());
    EXPECT_TRUE(grid.findPath({2, 2}, {2, 2}).empty());
    EXPECT_TRUE(grid.findPath({-3, 40}, {2, 2}).empty());
    EXPECT_TRUE(grid.findPath({2, 2}, {0, 2}).empty());
}

TEST(PathSearchTest, AnotherWalkerIsPassedByADetourOfFewerThanFourteenSteps) {
    // A corridor along row 2 with a loop round its middle through rows 3 to 5.
    WalkableGrid grid(12, 8);
    for (AStarNode node : grid.nodes()) {
        const Point tile = node.getPosition();
        const bool corridor = tile.y == 2 && tile.x >= 1 && tile.x <= 10;
        const bool loop = (tile.x == 4 || tile.x == 7) && tile.y >= 2 && tile.y <= 5;
        // Everything off the corridor and the loop becomes wall, including the block inside the
        // loop, which leaves one way round the walker.
        grid.nodeAt(tile)->setIsWall(!(corridor || loop || (tile.y == 5 && tile.x >= 4 && tile.x <= 7)));
    }
    const Point walker{5, 2};
    const TilePath around = grid.findPath({1, 2}, {10, 2}, std::vector<Point>{walker});
    EXPECT_EQ(std::count(around.begin(), around.end(), walker), 0);
    // Four tiles along row 2, two down, four along row 5, two up and four more along row 2 make
    // 16, six more than the straight 10.
    EXPECT_EQ(around.size(), 16u);
    // Whoever stands on the destination is no obstacle.
    const TilePath onto = grid.findPath({1, 2}, walker, std::vector<Point>{walker});
    EXPECT_EQ(onto.size(), 5u);
}

TEST(PathSearchTest, AnAnswerIsKeptOnlyWhileNothingThatTheSearchReadsHasChanged) {
    // Every answer of the grid that remembers its last one must be the answer of a grid that searches afresh.
    WalkableGrid grid(14, 9);
    // Builds a new grid with the same walls, fires and costs but no remembered answer, which makes
    // it the reference for the grid under test.
    const auto fresh = [&grid](Point from, Point to, std::span<const Point> occupied) {
        WalkableGrid copy(grid.columns(), grid.rows());
        for (const AStarNode& node : grid.nodes()) {
            AStarNode& twin = *copy.nodeAt(node.getPosition());
            twin.setIsWall(node.getIsWall());
            twin.setIsFire(node.getIsFire());
            twin.setCost(node.getCost());
        }
        return copy.findPath(from, to, occupied);
    };
    const Point from{1, 4};
    const Point to{12, 4};
    std::vector<Point> occupied{{6, 6}};
    // The changes below add up, and each is followed by the same question, so an answer kept too
    // long shows at the first change that was missed.
    const auto expectFresh = [&](const char* after) {
        EXPECT_EQ(grid.findPath(from, to, occupied), fresh(from, to, occupied)) << after;
    };

    const TilePath straight = grid.findPath(from, to, occupied);
    ASSERT_EQ(straight.size(), 12u);
    EXPECT_EQ(grid.findPath(from, to, occupied), straight) << "asked again at once";

    grid.nodeAt({6, 4})->setIsWall(true);
    expectFresh("a wall across the way");
    grid.nodeAt({7, 5})->setIsFire(true);
    grid.nodeAt({7, 3})->setIsFire(true);
    expectFresh("fires on both sides of the wall");
    occupied.push_back({6, 3});
    expectFresh("somebody standing in the way");
    occupied = {{6, 5}};
    expectFresh("somebody else standing elsewhere");
    grid.nodeAt({6, 4})->setIsWall(false);
    grid.nodeAt({8, 4})->setCost(40);
    // This request also makes the grid remember the way round the dear tile, which it has to drop
    // when the cost goes back below.
    const TilePath afterCost = grid.findPath(from, to, occupied);
    EXPECT_EQ(std::count(afterCost.begin(), afterCost.end(), Point(8, 4)), 0) << "the dear tile is walked round";
    grid.nodeAt({8, 4})->setCost(AStarNode::kBaseCost);
    expectFresh("the wall gone and the cost back");
    // The two questions differ in nothing but the goal, so an answer remembered without its goal
    // would come out equal.
    EXPECT_NE(grid.findPath(from, {12, 5}, occupied), grid.findPath(from, to, occupied)) << "another goal";
}

}  // namespace
}  // namespace halvane
