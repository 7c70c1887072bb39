/*
 * Paints a map in two passes. The floors are flat and go straight onto the page, while walls and
 * machines are collected by depth and drawn from back to front, so that the nearer ones cover
 * those behind.
 */
#include "tools/bake/world/Showcase.h"

namespace bake::world {

Image showcase(const TileMap& map, const std::vector<Plan::Placement>& rooms, const Workshop& workshop,
               TilesetKind damage) {
    const Tilesets& tilesets = workshop.tilesets();
    const Box size = screenCanvas(map.box()).box();
    // The extra height at the top keeps the walls of the rearmost tiles on the page; cornerOnPage
    // moves everything down by the same amount.
    Image page(size.w, size.h + kWallTileHeight, workshop.palette().color("void"));
    const auto cornerOnPage = [&](Tile tile, Pixel offset) {
        const Pixel at = screenOf(tile, map.box());
        return Pixel{at.x + offset.x, at.y + offset.y + kWallTileHeight};
    };

    // Sprites of equal depth keep the order in which they were inserted, so a machine is drawn
    // over a wall of its own depth.
    std::multimap<int, std::pair<Image, Pixel>> standing;  // by depth
    forEachTile(map.box(), [&](Tile tile) {
        const Pixel at = cornerOnPage(tile, {});
        for (const char* name : {"Floor", "Floor2"})
            page.draw(tilesets[kFloors].picture(map.layer(name)[tile]), at.x, at.y);
        const TileId id = map.layer("Wall")[tile];
        Image wall = tilesets[kWalls].picture(id);
        wall.draw(tilesets[damage].picture(id), 0, 0);
        // Wall pictures are not as high as floor tiles, so the offset lines up their lower edges.
        standing.insert({tile.x + tile.y, {wall, cornerOnPage(tile, {0, kTileHeight - kWallTileHeight})}});
    });
    for (const auto& [room, corner] : rooms) {
        for (const Machine& machine : room->machines()) {
            // The depth tile decides what covers the machine, the anchor where it is drawn; both
            // are relative to the room's corner.
            const Tile depth = corner + machine.depthTile();
            standing.insert(
                {depth.x + depth.y,
                 {machine.picture(workshop), cornerOnPage(corner + machine.anchor(), Machine::pictureOffset())}});
        }
    }
    for (const auto& [depth, sprite] : standing) page.draw(sprite.first, sprite.second.x, sprite.second.y);
    return page;
}

}  // namespace bake::world
