/*
 * Turns a floor plan into a ship's map. A deck makes the tile layers over the painted hull;
 * markers, fixed rooms and slots then become objects and AI marks on the same map. Rooms are not
 * stamped into that map: their corners are kept, and furnished maps are made as copies on demand.
 * The last step of construction uses such copies to try the small rooms in the slots.
 */
#include "tools/bake/world/Plan.h"

#include <fmt/format.h>

#include "tools/bake/world/Hull.h"
#include "tools/bake/world/Reach.h"

namespace bake::world {
namespace {

// A slot is marked by one digit, from '1' to '9', so this cannot grow without other marks.
constexpr int kMostSlots = 9;
constexpr const char* kSlotSize = "small";
/// The game offers a slot every room whose type occurs in the slot's, so this one takes all.
constexpr const char* kSlotType = "small_eng small_sci small_tac";
// Two tiles to either side of the marker make the five that the error message asks for.
constexpr int kBreachHalfWidth = 2;

// Returns a reference into the vector, whose address a fixed placement keeps, so the rooms must
// outlive the plan.
const Room& roomWithId(const std::vector<Room>& rooms, const std::string& id, const Source& usedAt) {
    const auto found = std::find_if(rooms.begin(), rooms.end(), [&](const Room& room) { return room.id() == id; });
    if (found == rooms.end()) usedAt.fail(fmt::format("there is no room \"{}\"", id));
    return *found;
}

MapObject namedTile(const std::string& name, Tile tile, const std::string& type = "") {
    return {name, type, {tile.x, tile.y, 1, 1}};
}

/// Whether the wall to the south-west of a tile has space behind it and is long enough for a full breach.
bool besideWeakWall(const Deck& deck, Tile tile) {
    // For a marker at (10, 5) this looks at x from 8 to 12: floor at y = 5, wall at 6 and space at
    // 7. Rooms and furniture do not count as floor here, but other markers do.
    for (int along = -kBreachHalfWidth; along <= kBreachHalfWidth; ++along) {
        const auto kind = [&](int out) { return deck.kind(tile + Tile{along, out}); };
        if (kind(0) != Deck::Kind::kFloor || kind(1) != Deck::Kind::kWall || kind(2) != Deck::Kind::kSpace)
            return false;
    }
    return true;
}

}  // namespace

Plan::Plan(const Source& source, const Source& style, const std::vector<Room>& rooms, Workshop& workshop)
    : source_(source), style_(style), outline_(source), map_(outline_.map) {
    source.allowKeys({"keel", "hull", "fittings", "grid"});
    // Digits and room marks are kept apart from floor, so that a door cannot open into another
    // room. Markers are plain floor to the deck and are looked up again by their character.
    const Deck deck(workshop, source["grid"], style, outline_.map, outline_.gridCorner,
                    [&](char mark) -> std::optional<Deck::Kind> {
                        const std::string key(1, mark);
                        if ((mark >= '1' && mark <= '9') || style["rooms"].has(key)) return Deck::Kind::kRoom;
                        if (style["markers"].has(key)) return Deck::Kind::kFloor;
                        return std::nullopt;
                    });

    // Decals have to be painted before the build, which makes Floor2 from these markings. They are
    // placed in units from the map's corner, so tile (3, 2) starts at (3 * kUnits, 2 * kUnits).
    Image markings = deck.floorMarkings();
    for (const auto& [mark, marker] : style["markers"].entries()) {
        if (!marker.has("decal")) continue;
        const Source decal = workshop.decal(marker["decal"].text(), marker.where());
        for (const Tile tile : deck.find(mark[0]))
            Brush{workshop.palette()}.paint(markings, decal, {tile.x * kUnits, tile.y * kUnits});
    }
    // Replaces the whole map, so whatever adds objects or marks to it has to come later.
    map_ = deck.build(workshop.tilesets(), markings, drawHull(outline_, style["hull"], workshop));
    // The game finds a layer's tileset through its first tile; it clears these two when it has.
    for (const char* name : {"WallMedDamage", "WallHeavyDamage"}) map_.layer(name).at({0, 0}) = 1;
    addMarkers(deck);
    addRooms(deck, rooms);
    // Comes last, as it needs the finished objects, the fixed rooms and the slots.
    check(deck, rooms);
}

void Plan::addMarkers(const Deck& deck) {
    for (const auto& [mark, marker] : style_["markers"].entries()) {
        marker.allowKeys({"tile", "spawn", "decal", "breaches"});
        const std::vector<Tile> tiles = deck.find(mark[0]);
        if (tiles.empty()) source_["grid"].fail(fmt::format("every plan needs a '{}'", mark));
        // Spawn points may occur many times and get no waypoint; the other markers must be unique.
        if (marker.has("spawn")) {
            const std::string& kind = marker["spawn"].text();
            for (const Tile tile : tiles) map_.objects("SpawnPoints").push_back(namedTile(kind, tile, kind));
            continue;
        }
        if (tiles.size() > 1) throw Error(deck.where(tiles[1]), fmt::format("a plan has only one '{}'", mark));
        if (marker["breaches"].flag(false) && !besideWeakWall(deck, tiles[0])) {
            throw Error(deck.where(tiles[0]),
                        fmt::format("'{}' belongs just above five tiles of straight outer wall", mark));
        }
        // One marker may carry several names, all for the same tile.
        for (const std::string& name : readNames(marker["tile"]))
            map_.objects("Tiles").push_back(namedTile(name, tiles[0]));
        map_.layer("AIMeta").at(tiles[0]) = kMetaWaypoint;
    }
}

void Plan::addRooms(const Deck& deck, const std::vector<Room>& rooms) {
    for (const auto& [mark, id] : style_["rooms"].entries()) {
        const Room& room = roomWithId(rooms, id.text(), id);
        const Box area = deck.rectangle(mark[0]);
        if (area.empty()) source_["grid"].fail(fmt::format("every plan needs a '{}'", mark));
        addPlace(deck, room, area);
        // Only the place is remembered here; stamped() puts the room's tiles into a copy.
        fixed_.push_back({&room, cornerOf(area)});
        map_.objects("Rooms").push_back({room.id(), "large", area});
        for (const MapObject& tile : room.namedTiles()) {
            // From the room's tiles to the map's: tile (2, 1) of a room at (10, 4) is (12, 5).
            map_.objects("Tiles").push_back(namedTile(tile.name, cornerOf(area) + cornerOf(tile.tiles)));
        }
    }
    const Room& slot = roomWithId(rooms, fmt::format("emptyroom-{}", kSlotSize), source_);
    for (int number = 1; number <= kMostSlots; ++number) {
        const Box area = deck.rectangle(char('0' + number));
        const bool promised = number <= style_["named_slots"].integer();
        if (area.empty() && promised) source_["grid"].fail(fmt::format("every plan needs a slot {}", number));
        // Slots beyond the promised ones are optional, and gaps are allowed: with slots 1, 2 and
        // 4, slots_ has three entries in a row.
        if (area.empty()) continue;
        const std::string id = fmt::format("slot_{}", number);
        addPlace(deck, slot, area);
        slots_.push_back(cornerOf(area));
        map_.objects("EmptyRooms").push_back({kSlotSize, kSlotType, area, id});
        // Missions refer to tiles by name and rely on all plans having the same ones, so an
        // optional slot gets no named tile.
        if (promised) map_.objects("Tiles").push_back(namedTile(id, middleOf(area)));
    }
    map_.objects("Tiles").push_back(namedTile("exterior_center", outline_.centre));
}

// A room brings its own doors, but the trigger outside each and the marks for the boarders are the ship's.
void Plan::addPlace(const Deck& deck, const Room& room, Box area) {
    const Box size = room.map().box();
    if (area.w != size.w || area.h != size.h) {
        throw Error(deck.where(cornerOf(area)), fmt::format("{} takes {} by {} tiles", room.id(), size.w, size.h));
    }
    // An offset may lie outside the room: (-1, 2) from a corner at (10, 4) is tile (9, 6) of the
    // ship.
    for (const Tile offset : room.doorways()) {
        const Tile tile = cornerOf(area) + offset;
        // Covers the tiles on both sides of the door. Rooms are added after markers, so this
        // replaces a waypoint on the same tile.
        map_.layer("AIMeta").at(tile) = kMetaNoStanding;
        // Tiles within the room are its own business; only those outside need free floor and a
        // trigger from the ship.
        if (room.map().layer("Meta").contains(offset)) continue;
        if (deck.kind(tile) != Deck::Kind::kFloor) throw Error(deck.where(tile), "a door must open on free floor");
        map_.layer("Meta").at(tile) = kMetaDoorTrigger;
    }
}

std::vector<Plan::Placement> Plan::furnished(const std::vector<const Room*>& fillers) const {
    std::vector<Placement> placements = fixed_;
    // Fillers take turns: A and B in five slots give A, B, A, B, A. There must be at least one
    // filler if there are slots.
    for (size_t i = 0; i < slots_.size(); ++i) placements.push_back({fillers[i % fillers.size()], slots_[i]});
    return placements;
}

TileMap Plan::stamped(const std::vector<Placement>& placements) const {
    TileMap map = map_;
    for (const Placement& placement : placements) map.stamp(placement.room->map(), placement.corner);
    return map;
}

// Tries each kind of room, and the empty one, in all slots at once.
void Plan::check(const Deck& deck, const std::vector<Room>& rooms) const {
    std::vector<Tile> places;
    for (const char* group : {"Tiles", "SpawnPoints", "EmptyRooms", "Rooms"}) {
        for (const MapObject& object : map_.objects(group)) {
            // The exterior's centre is worked out from the hull's length, not from the floor, so
            // it need not be a tile that anyone can reach.
            if (object.name != "exterior_center") places.push_back(middleOf(object.tiles));
        }
    }
    const Room& slot = roomWithId(rooms, fmt::format("emptyroom-{}", kSlotSize), source_);
    for (const Room& room : rooms) {
        if (room.source()["size"].text() != kSlotSize) continue;
        // The door triggers were laid for the empty slot, so a room with other doors would not
        // match them.
        if (room.map().box() != slot.map().box() || room.doorways() != slot.doorways()) {
            room.source()["grid"].fail("a room must have the size and the doors of the empty slot");
        }
        // A single filler goes into all slots, so each small room is tried once per plan. The
        // function passed along leads from a tile back to its line in the plan's grid.
        checkReach(stamped(furnished({&room})), places, [&](Tile tile) { return deck.where(tile); });
    }
}

}  // namespace bake::world
