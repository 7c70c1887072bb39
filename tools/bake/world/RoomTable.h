// A room type as the game reads it: costs, outputs, upgrades and the names of its pictures.
#pragma once

#include "tools/bake/world/Room.h"

namespace bake::world {

/// Writes the property list that "rooms-all.plist" names.
void bakeRoomTable(Bakery& bakery, const Room& room);

}  // namespace bake::world
