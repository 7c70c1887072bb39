// A piece of music: a band of parts, sections that give them chords and lines, and the order of the sections.
#pragma once

#include "tools/bake/sound/Layer.h"

namespace bake::sound {

/// Plays and mixes a score. Every piece comes out at the same loudness; one that loops has no seam.
Stereo perform(const Source& score, const Instruments& instruments);

}  // namespace bake::sound
