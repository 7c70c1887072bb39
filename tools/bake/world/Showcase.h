// Maps put together as the game shows them, for the contact sheets.
#pragma once

#include "tools/bake/world/Plan.h"

namespace bake::world {

/// A map with all the machines of the rooms in it, and optionally a damage tileset over its walls.
Image showcase(const TileMap& map, const std::vector<Plan::Placement>& rooms, const Workshop& workshop,
               TilesetKind damage = kWalls);

}  // namespace bake::world
