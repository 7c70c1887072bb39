// A room, or the empty slot that one is built in, read from content/world/rooms.
#pragma once

#include "tools/bake/world/Deck.h"
#include "tools/bake/world/Machine.h"

namespace bake::world {

class Room {
public:
    static constexpr size_t kMachines = 4;  ///< The base machine and three upgrades.

    Room(const Source& source, Workshop& workshop);

    const Source& source() const { return source_; }
    const std::string& id() const { return source_["id"].text(); }
    /// An empty slot has no machines, and no entry in the room tables.
    bool empty() const { return machines_.empty(); }
    std::string mapFile() const { return (empty() ? "" : "room-") + id() + ".tmx"; }
    /// The name of its property list, without the extension: its id, unless a sprite sheet has that name.
    std::string tableName() const { return source_["table"].text(id()); }
    const TileMap& map() const { return map_; }
    const std::vector<Machine>& machines() const { return machines_; }
    /// Its doors and the tiles on both sides of them, of which the outer ones lie beyond the room.
    const std::vector<Tile>& doorways() const { return doorways_; }
    /// The tiles that it names for missions.
    const std::vector<MapObject>& namedTiles() const { return namedTiles_; }

private:
    void readMachines(const Deck& deck, const Workshop& workshop);
    Image markings(const Deck& deck, const Workshop& workshop) const;
    void markMachines(const Deck& deck);

    Source source_;
    TileMap map_;
    std::vector<Machine> machines_;
    std::vector<Tile> doorways_;
    std::vector<MapObject> namedTiles_;
};

}  // namespace bake::world
