// The game's name in bevelled metal, inside the trail of a ship that has just flown round it (content/space/logo.yaml).
#pragma once

#include "tools/bake/space/Fields.h"

namespace bake::space {

Image paintLogo(const Source& source, const Palette& palette);

}  // namespace bake::space
