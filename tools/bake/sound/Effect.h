// A sound effect: layers, a few notes on an instrument, or both.
#pragma once

#include "tools/bake/sound/Layer.h"

namespace bake::sound {

/// The effect at its recipe's level, or as near as it gets without clipping. It starts and ends at zero.
Samples makeEffect(const Source& recipe, const Instruments& instruments);

}  // namespace bake::sound
