// A ship's floor plan, read from content/world/plans.
#pragma once

#include "tools/bake/world/Outline.h"
#include "tools/bake/world/Room.h"

namespace bake::world {

class Plan {
public:
    /// `style` is ships.yaml, which all plans share.
    Plan(const Source& source, const Source& style, const std::vector<Room>& rooms, Workshop& workshop);

    const TileMap& map() const { return map_; }

    /// A room and the tile of its top corner.
    struct Placement {
        const Room* room;
        Tile corner;
    };
    /// The rooms that the plan builds itself, and in its slots `fillers`, taken in turn.
    std::vector<Placement> furnished(const std::vector<const Room*>& fillers) const;
    TileMap stamped(const std::vector<Placement>& placements) const;

private:
    void addRooms(const Deck& deck, const std::vector<Room>& rooms);
    void addPlace(const Deck& deck, const Room& room, Box area);
    void addMarkers(const Deck& deck);
    void check(const Deck& deck, const std::vector<Room>& rooms) const;

    Source source_, style_;
    Outline outline_;
    TileMap map_;
    std::vector<Placement> fixed_;
    std::vector<Tile> slots_;
};

}  // namespace bake::world
