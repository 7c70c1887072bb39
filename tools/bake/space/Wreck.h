// What becomes of a ship's picture in a battle.
#pragma once

#include <array>

#include "tools/bake/space/Fields.h"

namespace bake::space {

/// The ship with scorched holes that show its frames, and embers in them while it is `burning`.
Image damaged(const Image& ship, int holes, bool burning, const Palette& palette);

/// The ship in five pieces, each on a picture of the whole ship's size, and lying on the side to which the game
/// throws it: up, left and down, down, right, left.
std::array<Image, 5> broken(const Image& ship, const Palette& palette);

}  // namespace bake::space
