// Battle damage for anything that stands on the floor: a wall, a piece of furniture, a machine.
#pragma once

#include "tools/bake/core/Image.h"
#include "tools/bake/core/Palette.h"

namespace bake::world {

enum class Harm { kMedium, kHeavy };

/// Soot, cracks and torn-open plating, to be laid over `picture`. It rises from the foot of the picture, because
/// the game shows it alone where a breach has blown the wall away.
Image scorchMarks(const Image& picture, Harm harm, int seed, const Palette& palette);

}  // namespace bake::world
