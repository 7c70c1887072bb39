// The inside of the player's ship: tilesets, floor plans, rooms, machines and the room tables.
#include "tools/bake/core/Family.h"

#include "tools/bake/core/Parallel.h"
#include "tools/bake/world/Plan.h"
#include "tools/bake/world/RoomPictures.h"
#include "tools/bake/world/RoomTable.h"
#include "tools/bake/world/Showcase.h"

namespace bake::world {
namespace {

using Plans = std::map<std::string, Plan>;  // by the name of their map

// Runs in two passes. The first goes through the rooms in order on one thread, so
// "rooms-all.plist" lists the tables in the order of room_order. The second makes the pictures in
// parallel, one room for each index. Empty rooms are passed over in both.
void bakeRoomTypes(Bakery& bakery, const Workshop& workshop, const std::vector<Room>& rooms) {
    const Typeface typeface(Source::load(bakery.contentRoot() / "fonts/glyphs.yaml"));
    Plist ids = Plist::array();
    for (const Room& room : rooms) {
        if (room.empty()) continue;
        ids.add(room.tableName());
        bakeRoomTable(bakery, room);
    }
    bakery.plist("rooms-all.plist", ids);
    parallelFor(rooms.size(), [&](size_t i) {
        const Room& room = rooms[i];
        if (room.empty()) return;
        // A fresh list for each room: the shared actions come first, then the room's own. Its
        // machines bake them in that order, which also numbers their frames.
        std::vector<Source> actions = workshop.parts()["actions"].items();
        for (const Source& action : room.source()["actions"].items()) actions.push_back(action);
        for (const Machine& machine : room.machines()) machine.bake(bakery, workshop, "room_" + room.id(), actions);
        bakeRoomPictures(bakery, workshop, typeface, room);
    });
}

void showAll(const Bakery& bakery, const Workshop& workshop, const std::vector<Room>& rooms, const Plans& plans) {
    std::vector<const Room*> fillers;
    for (const Room& room : rooms) {
        bakery.preview(room.id(), showcase(room.map(), {{&room, {}}}, workshop));
        if (room.source()["size"].text() == "small") fillers.push_back(&room);
    }
    bakery.preview("damage-medium", showcase(fillers.front()->map(), {}, workshop, kMediumDamage));
    bakery.preview("damage-heavy", showcase(fillers.front()->map(), {}, workshop, kHeavyDamage));
    for (const auto& [name, plan] : plans) {
        const std::vector<Plan::Placement> placements = plan.furnished(fillers);
        bakery.preview(name, showcase(plan.stamped(placements), placements, workshop));
        // The next plan starts with another filler: with A, B and C, the first plan's slots begin
        // with A and the second's with B.
        std::rotate(fillers.begin(), fillers.begin() + 1, fillers.end());
    }
}

void bakeWorld(Bakery& bakery) {
    Workshop workshop(bakery);
    const Source ships = bakery.load("ships.yaml");
    // Plans keep pointers to these rooms for their fixed placements, so the vector must be
    // complete before the first plan is built and must not grow afterwards.
    std::vector<Room> rooms;
    for (const Source& id : ships["room_order"].items())
        rooms.emplace_back(bakery.load("rooms/" + id.text() + ".yaml"), workshop);
    Plans plans;
    for (const Path& file : filesIn(bakery.folder() / "plans", ".yaml")) {
        // A file "a.yaml" becomes the plan "ship-a", which is written below as "ship-a.tmx".
        plans.try_emplace("ship-" + file.stem().string(), Source::load(file), ships, rooms, workshop);
    }

    // Each plan hands the shared tilesets to its deck to build from, so this has to wait for the
    // last plan.
    workshop.tilesets().finish(bakery);
    for (const Room& room : rooms)
        bakery.file(room.mapFile(), room.map().tmx(workshop.tilesets()), room.source().where());
    for (const auto& [name, plan] : plans) bakery.file(name + ".tmx", plan.map().tmx(workshop.tilesets()));
    // For the missions' references. All plans have the same named tiles.
    for (const MapObject& tile : plans.begin()->second.map().objects("Tiles"))
        bakery.provide("tile", tile.name, ships.where());
    bakeRoomTypes(bakery, workshop, rooms);
    if (bakery.wantsContactSheets()) showAll(bakery, workshop, rooms, plans);
}

const Family kWorld("world", bakeWorld);

}  // namespace
}  // namespace bake::world
