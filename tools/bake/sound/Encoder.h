// Samples into the bytes of a sound file.
#pragma once

#include <string>

#include "tools/bake/core/Error.h"
#include "tools/bake/sound/Signal.h"

namespace bake::sound {

/// `format` is "ogg" or "mp3". The channels are of one length. An MP3 file records its exact length, so that
/// it loops without a gap.
std::string encode(const std::string& format, const std::vector<Samples>& channels, const Where& where = {});

}  // namespace bake::sound
