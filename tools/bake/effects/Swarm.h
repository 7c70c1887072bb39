// Particles. Where each one is follows from the time alone, so a looping effect joins up without a seam.
#pragma once

#include "tools/bake/effects/Track.h"

namespace bake {

struct Particle {
    Vec2 at;       ///< Pixels from the layer's place.
    Vec2 heading;  ///< The way it is moving, one pixel long.
    float size;
    float heat;   ///< How far up its ramp, from 0 to 1.
    float age;    ///< From 0 to 1.
    bool behind;  ///< Born on the far side of the layer's place.
};

/// The keys of a layer that describe its particles.
const std::vector<std::string_view>& swarmKeys();
/// The particles of a layer that are alive at `time`, oldest first.
std::vector<Particle> swarmAt(const Source& layer, float time, bool loops);

}  // namespace bake
