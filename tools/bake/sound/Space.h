// The room that a sound is heard in. Both give only what comes back, as long as what went in.
#pragma once

#include "tools/bake/sound/Signal.h"

namespace bake::sound {

/// A hall in which a sound takes `seconds` to fall by 60 dB.
Stereo reverberate(const Samples& dry, float seconds);
/// Repeats, `seconds` apart, that go from side to side and grow duller.
Stereo echo(const Samples& dry, double seconds);

}  // namespace bake::sound
