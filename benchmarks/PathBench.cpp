// Path searches on the medium ships as the game builds them: floor plan, empty slots, bridge and engine room.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <chrono>
#include <deque>

#include "benchmarks/Bench.h"
#include "classes/ai/WalkableGrid.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

/// A search and the ship that it runs on.
struct Search {
    Ref<WalkableGrid> grid;
    int model = 0;
    Point from, to;
    std::size_t steps = 0;
};

/// Walking distances from one tile to every other, by the search's own neighbours; -1 where none leads.
std::vector<int> distancesFrom(WalkableGrid& grid, Point from) {
    std::vector<int> distance(grid.nodes().size(), -1);
    const auto index = [&](Point tile) { return static_cast<std::size_t>(tile.y * grid.columns() + tile.x); };
    std::deque<Point> next = {from};
    distance[index(from)] = 0;
    while (!next.empty()) {
        const Point tile = next.front();
        next.pop_front();
        for (const AStarNode* node : AStarNode::neighborsForNode(*grid.nodeAt(tile), grid)) {
            int& known = distance[index(node->getPosition())];
            if (known >= 0) continue;
            known = distance[index(tile)] + 1;
            next.push_back(node->getPosition());
        }
    }
    return distance;
}

/// The two open tiles that lie furthest apart by the shortest walk.
Search longestOn(WalkableGrid& grid, int model) {
    Search longest;
    longest.grid = &grid;
    longest.model = model;
    for (const AStarNode& start : grid.nodes()) {
        if (start.getIsWall() || start.getPosition().x < 1 || start.getPosition().y < 1) continue;
        const std::vector<int> distance = distancesFrom(grid, start.getPosition());
        for (std::size_t i = 0; i < distance.size(); ++i) {
            if (distance[i] <= static_cast<int>(longest.steps)) continue;
            longest.steps = static_cast<std::size_t>(distance[i]);
            longest.from = start.getPosition();
            longest.to = grid.nodes()[i].getPosition();
        }
    }
    return longest;
}

/// From one end of the longest walk to a wall tile, so that the search runs until it gives up.
Search unreachableOn(const Search& longest) {
    Search search = longest;
    float furthest = -1;
    for (const AStarNode& node : longest.grid->nodes()) {
        const float distance = AStarNode::heuristic(node.getPosition(), longest.from);
        if (node.getIsWall() && distance > furthest) {
            furthest = distance;
            search.to = node.getPosition();
        }
    }
    return search;
}

void runSearch(benchmark::State& state, const Search& search) {
    std::size_t length = 0;
    for (auto _ : state) {
        TilePath path = AStarNode::findAStarPathWithGrid(*search.grid, search.from, search.to, true);
        length = path.size();
        benchmark::DoNotOptimize(path);
    }
    state.SetLabel(fmt::format("ship-medium-{} ({},{}) to ({},{}), {} tiles", search.model, search.from.x,
                               search.from.y, search.to.x, search.to.y, length));
}

/// Sets a game up on each medium ship and keeps its grid.
std::vector<Search> longestSearches(HeadlessHost& host) {
    std::vector<Search> searches;
    GameManager* game = GameManager::sharedManager();
    for (int model = 1; model <= shipModelCount(kShipSizeMedium); ++model) {
        game->setShipSize(kShipSizeMedium);
        game->setShipModel(model);
        game->setLoadState(kLoadStateNewGame);
        game->runSceneWithID(kSceneGame);
        host.wait(0.5f);
        GameLayer* layer = GameManager::gameLayer();
        if (!layer || !layer->getWalkableGrid()) throw std::runtime_error("no ship was set up");
        searches.push_back(longestOn(*layer->getWalkableGrid(), model));
    }
    return searches;
}

}  // namespace

void registerPathBenchmarks(HeadlessHost& host) {
    const std::vector<Search> searches = longestSearches(host);
    // Of the four ships' longest walks, the one that takes longest to find, each timed once over a few runs.
    std::vector<std::chrono::steady_clock::duration> taken;
    for (const Search& search : searches) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) AStarNode::findAStarPathWithGrid(*search.grid, search.from, search.to, true);
        taken.push_back(std::chrono::steady_clock::now() - start);
    }
    const Search& longest = searches[std::max_element(taken.begin(), taken.end()) - taken.begin()];
    benchmark::RegisterBenchmark("path/longest", runSearch, longest)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("path/unreachable", runSearch, unreachableOn(longest))->Unit(benchmark::kMicrosecond);
    for (const Search& search : searches) {
        benchmark::RegisterBenchmark(fmt::format("path/longest/medium-{}", search.model).c_str(), runSearch, search)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace halvane
