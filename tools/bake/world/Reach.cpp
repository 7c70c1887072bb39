/*
 * Checks a map with breadth-first floods over its meta layer. One flood from the first place shows
 * whether all walkable floor is connected, and one from each place bounds the path search to the
 * others. The order matters: blocked places are refused first, then cut-off floor and tiles out of
 * repair reach, then long searches. The first problem found is thrown as an Error.
 */
#include "tools/bake/world/Reach.h"

#include <fmt/format.h>

namespace bake::world {
namespace {

constexpr int kUnreached = -1;

int manhattan(Tile a, Tile b) {
    return abs(a.x - b.x) + abs(a.y - b.y);
}

bool walkable(const TileMap::Layer& meta, Tile tile) {
    return meta[tile] != 0 && meta[tile] != kMetaWall && meta[tile] != kMetaNoWall;
}

struct Flood {
    std::vector<Tile> reached;
    TileGrid<int> steps;

    Flood(const TileMap::Layer& meta, Tile start) : reached{start}, steps(meta.box(), kUnreached) {
        steps.at(start) = 0;
        // `reached` is queue and result in one, so it grows while it is walked; an index stays
        // valid when push_back moves the elements.
        for (size_t i = 0; i < reached.size(); ++i) {
            for (const Tile step : kSteps) {
                const Tile next = reached[i] + step;
                if (!walkable(meta, next) || steps[next] != kUnreached) continue;
                steps.at(next) = steps[reached[i]] + 1;
                reached.push_back(next);
            }
        }
    }

    /// The most tiles that A* can expand on its way to `goal`, whichever way its ties fall.
    long searchEffort(Tile goal) const {
        // A* expands no tile whose steps plus distance exceed the shortest way. With the goal 10
        // steps off, a tile at 4 steps and distance 6 counts, but not one at distance 7.
        return std::count_if(reached.begin(), reached.end(),
                             [&](Tile tile) { return steps[tile] + manhattan(tile, goal) <= steps[goal]; });
    }
};

bool repairable(const TileMap::Layer& meta, Tile tile) {
    bool found = false;
    // The box is 9 by 9 tiles, and the distance test cuts it to a diamond: an offset of (3,2) is 5
    // away, so too far.
    forEachTile(Box{tile.x, tile.y, 1, 1}.inset(-kRepairReach),
                [&](Tile near) { found = found || (manhattan(near, tile) <= kRepairReach && walkable(meta, near)); });
    return found;
}

}  // namespace

void checkReach(const TileMap& map, const std::vector<Tile>& places, const std::function<Where(Tile)>& where) {
    const TileMap::Layer &meta = map.layer("Meta"), &floor = map.layer("Floor");
    const auto fail = [&](Tile tile, const std::string& problem) { throw Error(where(tile), problem); };
    for (const Tile place : places) {
        if (!walkable(meta, place)) fail(place, "a place that must be reached is blocked");
    }
    const Flood all(meta, places.at(0));
    forEachTile(map.box(), [&](Tile tile) {
        if (walkable(meta, tile) && all.steps[tile] == kUnreached)
            fail(tile, "there is floor here that cannot be reached");
        if (floor[tile] != 0 && !repairable(meta, tile))
            fail(tile, "there is a tile here that is out of reach for repairs");
    });
    // This must follow the connection check: an unreached goal has -1 steps, so its effort would
    // be 0 and pass.
    for (const Tile from : places) {
        const Flood flood(meta, from);
        for (const Tile to : places) {
            const long effort = flood.searchEffort(to);
            if (effort <= kSearchLimit) continue;
            fail(from, fmt::format("the way from here to {} takes a search of {} tiles", where(to).text(), effort));
        }
    }
}

}  // namespace bake::world
