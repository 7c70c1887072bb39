/// The back end that is heard, on SDL_mixer.
#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

/// Null when there is no sound device.
std::unique_ptr<AudioEngine> makeMixerAudio();

}  // namespace engine
