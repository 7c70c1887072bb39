// Checks that a map can be played: that the crew can get everywhere, and mend everything.
#pragma once

#include "tools/bake/world/TileMap.h"

namespace bake::world {

/// The game's path search gives up after expanding this many tiles.
inline constexpr int kSearchLimit = 1500;
/// The Manhattan distance at which the least skilled engineer can repair.
inline constexpr int kRepairReach = 4;

/// Throws unless every walkable tile is connected to `places`, the search finds each place from each other within
/// its limit, and every tile that can be damaged is within repair reach. `where` gives a tile's line in the source.
void checkReach(const TileMap& map, const std::vector<Tile>& places, const std::function<Where(Tile)>& where);

}  // namespace bake::world
