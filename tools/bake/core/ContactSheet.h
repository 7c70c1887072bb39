// Pages of enlarged pictures, for people to look at.
#pragma once

#include "tools/bake/core/Files.h"
#include "tools/bake/core/Sheet.h"

namespace bake {

/// Lays the frames out in the order of their names, on the pages "<stem>-1.png", "<stem>-2.png" and so on.
void writeContactSheets(const Path& stem, std::vector<Frame> frames);

}  // namespace bake
