/*
 * Turns a plan's half hull, given as columns and distances from the keel, into a whole ship on a
 * map of its own. The hull is read twice: first for its extent, which sets the map's size and the
 * grid's place, then to mirror its corners across the keel.
 */
#include "tools/bake/world/Outline.h"

#include "tools/bake/world/Deck.h"

namespace bake::world {
namespace {

/// Tiles of map around the hull: for its side, which hangs below the floor, and astern for the thrusters.
constexpr int kMargin = 4, kSternMargin = 10;

Vec2 readPoint(const Source& source) {
    if (source.size() != 2) source.fail("expected [column, distance from the keel]");
    return {source.at(0).real(), source.at(1).real()};
}

}  // namespace

Outline::Outline(const Source& plan) {
    const Box grid = Deck::measure(plan["grid"]);
    const int keelRow = plan["keel"].integer();
    int bow = 0, stern = grid.w, beam = std::max(keelRow, grid.h - keelRow);
    for (const Source& corner : plan["hull"].items()) {
        const Vec2 point = readPoint(corner);
        bow = std::min(bow, int(std::floor(point.x)));
        stern = std::max(stern, int(std::ceil(point.x)));
        beam = std::max(beam, int(std::ceil(point.y)));
    }
    // With a grid of 30 by 15, the keel in row 7, and a hull from column -3 to 32 that is 8 wide
    // on each side, the map is 49 by 25. The grid then starts at (7, 5) and the keel runs through
    // row 12.
    map = {0, 0, stern - bow + kMargin + kSternMargin, 2 * (beam + kMargin) + 1};
    gridCorner = {kMargin - bow, beam + kMargin - keelRow};
    centre = {gridCorner.x + (bow + stern) / 2, beam + kMargin};
    keel = float(centre.y) + 0.5f;

    const auto onMap = [&](Vec2 point, float side) {
        return Vec2(float(gridCorner.x) + point.x, keel + side * point.y);
    };
    for (const Source& corner : plan["hull"].items()) {
        const Vec2 point = readPoint(corner);
        hull.push_back(onMap(point, 1));
        // Mirrored corners go in front, so a, b, c becomes c', b', a', a, b, c: one closed loop. A
        // corner on the keel goes in once, as a double would make an edge of no length.
        if (point.y != 0) hull.insert(hull.begin(), onMap(point, -1));
    }
    for (const Source& fitting : plan["fittings"].items()) {
        fitting.allowKeys({"model", "at"});
        const Vec2 point = readPoint(fitting["at"]);
        fittings.push_back({fitting["model"], onMap(point, 1)});
        if (point.y != 0) fittings.push_back({fitting["model"], onMap(point, -1)});
    }

    floor = TileGrid<char>(map);
    const std::vector<std::string> rows = plan["grid"].lines();
    forEachTile(grid, [&](Tile tile) { floor.at(gridCorner + tile) = rows[tile.y][tile.x] != '~'; });
}

}  // namespace bake::world
