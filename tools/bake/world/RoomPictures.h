// What the interface shows of a room: its preview, its upgrades' cards and the brackets that mark it as selected.
#pragma once

#include "tools/bake/fonts/Typeface.h"
#include "tools/bake/world/Room.h"

namespace bake::world {

void bakeRoomPictures(Bakery& bakery, const Workshop& workshop, const Typeface& typeface, const Room& room);

}  // namespace bake::world
