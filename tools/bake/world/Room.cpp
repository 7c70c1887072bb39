/*
 * Turns a room's source into a tile map, its machines, its doorways and its named tiles. A Deck
 * reads the character grid, and the constructor then works in a fixed order. The machines come
 * first, because the floor markings need their footprints; then the map is built, and the
 * machines' walls and work places are written into its meta layers. The reach check comes last, as
 * it reads the finished Meta layer.
 */
#include "tools/bake/world/Room.h"

#include <fmt/format.h>

#include "tools/bake/world/Reach.h"

namespace bake::world {
namespace {

/// Where a crew member stands to work the machine that the character points at.
struct UseMark {
    char mark;
    Side facing;
    MetaTile meta;
};
constexpr UseMark kUseMarks[] = {{'<', kNorthWest, kMetaUseFacingNorthWest},
                                 {'^', kNorthEast, kMetaUseFacingNorthEast}};

// Machines are numbered by their place in the list: '0' is the base machine, '1' to '3' are the
// upgrades.
char markOf(size_t machine) {
    return char('0' + machine);
}

bool covers(Box box, Tile tile) {
    return tile.x >= box.x && tile.y >= box.y && tile.x < box.x + box.w && tile.y < box.y + box.h;
}

// A mark belongs to a machine if the next tile in the direction that it faces lies in the
// footprint, so one character can serve several machines in the grid.
std::vector<Tile> useTiles(const Deck& deck, const UseMark& use, Box footprint) {
    std::vector<Tile> tiles = deck.find(use.mark);
    std::erase_if(tiles, [&](Tile tile) { return !covers(footprint, tile + kSteps[use.facing]); });
    return tiles;
}

}  // namespace

Room::Room(const Source& source, Workshop& workshop) : source_(source), map_(Deck::measure(source["grid"])) {
    source.allowKeys({"id", "name", "description", "department", "size", "cost", "produces", "weapons", "tasks",
                      "actions", "sound", "table", "floors", "walls", "grid", "decals", "tiles", "machines"});
    // Gives the deck the characters that have a meaning only in rooms. With four machines the
    // digits '0' to '3' are accepted; with none the range is empty, and no digit is.
    const Deck deck(workshop, source["grid"], source, map_.box(), {}, [&](char mark) -> std::optional<Deck::Kind> {
        if (mark >= markOf(0) && mark < markOf(source["machines"].size())) return Deck::Kind::kMachine;
        if (mark == '<' || mark == '^') return Deck::Kind::kFloor;
        return std::nullopt;
    });
    readMachines(deck, workshop);
    map_ = deck.build(workshop.tilesets(), markings(deck, workshop));
    markMachines(deck);
    for (const Tile door : deck.find('+')) {
        for (const Tile tile : deck.doorway(door)) doorways_.push_back(tile);
    }
    for (const auto& [name, at] : source["tiles"].entries()) {
        const Tile tile{at.at(0).integer(), at.at(1).integer()};
        if (deck.kind(tile) != Deck::Kind::kFloor) at.fail("a named tile must be free floor");
        namedTiles_.push_back({name, "", {tile.x, tile.y, 1, 1}});
    }
    // Boarders and repair orders head for the middle of a room.
    const Tile middle = middleOf(deck.box());
    // Only odd sides have a middle tile: 5 tiles have two on either side of it, 4 have none.
    if (deck.box().w % 2 == 0 || deck.box().h % 2 == 0 || deck.kind(middle) != Deck::Kind::kFloor) {
        throw Error(deck.where(middle), "a room needs a middle tile, and that must be free floor");
    }
    // With a single place the search limit is met at once, as the way from the middle to itself
    // counts one tile. What is tested here is that the floor is connected and that repairs are
    // within reach.
    checkReach(map_, {middle}, [&](Tile tile) { return deck.where(tile); });
}

void Room::readMachines(const Deck& deck, const Workshop& workshop) {
    const Source list = source_["machines"];
    // A missing list is allowed and makes an empty slot; a list that is there must be complete.
    if (list && list.size() != kMachines) list.fail("a room has its base machine and three upgrades");
    for (const Source& source : list.items()) {
        source.allowKeys({"id", "title", "effect", "description", "bonus", "cost", "materials", "parts"});
        // The list grows by one at the end of each pass, so its size is the number of the machine
        // being read.
        const Box footprint = deck.rectangle(markOf(machines_.size()));
        if (footprint.empty())
            source.fail(fmt::format("the grid has no '{}' for this machine", markOf(machines_.size())));
        if (abs(footprint.w - footprint.h) > 1) {
            throw Error(deck.where(cornerOf(footprint)),
                        "a machine has one depth, so its sides may differ by one tile at most");
        }
        // One '<' is enough to turn the machine, even if a '^' points at it too. With neither,
        // nobody could work it.
        const bool turned = !useTiles(deck, kUseMarks[0], footprint).empty();
        if (!turned && useTiles(deck, kUseMarks[1], footprint).empty())
            source.fail("no '<' or '^' points at this machine");
        machines_.push_back({id() + "_" + source["id"].text(), source, workshop.model(source), footprint, turned});
    }
}

Image Room::markings(const Deck& deck, const Workshop& workshop) const {
    Image image = deck.floorMarkings();
    const Brush brush{workshop.palette(), source_["walls"]["accent"].text()};
    brush.paint(image, source_["decals"]);
    // An upgrade's place is a mounting plate until it is bought.
    const Ramp& steel = workshop.palette().ramp("steel");
    // Starts at 1, since the base machine is there from the start and needs no plate.
    for (size_t i = 1; i < machines_.size(); ++i) {
        const Box plate = unitsOf(machines_[i].footprint).inset(2);
        image.fill(plate, steel[0]);
        image.fill(plate.inset(2), [&](int x, int y) { return steel[x % 4 == 0 || y % 4 == 0 ? 1 : 0]; });
        image.frame(
            plate, [&](int x, int y) { return (x + y) % 8 < 4 ? workshop.palette().ramp(brush.accent)[3] : steel[1]; });
        brush.paint(image, workshop.decal("socket"), {plate.x + plate.w / 2, plate.y + plate.h / 2});
    }
    return image;
}

// Every footprint is blocked from the start, so that nobody is standing where a machine appears.
void Room::markMachines(const Deck& deck) {
    for (size_t i = 0; i < machines_.size(); ++i) {
        // The base machine goes straight into Meta, and upgrade 2, for example, into MetaUpg2, so
        // an upgrade's work places stay apart from the room's own meta tiles.
        TileMap::Layer& layer = map_.layer(i == 0 ? "Meta" : fmt::format("MetaUpg{}", i));
        forEachTile(machines_[i].footprint, [&](Tile tile) { layer.at(tile) = kMetaWall; });
        for (const UseMark& use : kUseMarks) {
            for (const Tile tile : useTiles(deck, use, machines_[i].footprint)) {
                // Looked up in Meta even for an upgrade, because its own layer does not hold the
                // door triggers.
                if (map_.layer("Meta")[tile] == kMetaDoorTrigger)
                    throw Error(deck.where(tile), "a work place is in a doorway");
                layer.at(tile) = use.meta;
            }
        }
    }
}

}  // namespace bake::world
