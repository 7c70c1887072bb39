// Pictures written as blocks of characters, one character a pixel.
#pragma once

#include "tools/bake/core/Image.h"
#include "tools/bake/core/Palette.h"

namespace bake {

/// The colour of each character. A dot and a space are always clear.
using Legend = std::map<char, Color>;

/// Adds the entries of a map such as {k: ink, w: steel.5} to `legend`.
Legend readLegend(const Source& source, const Palette& palette, Legend legend = {});
/// Reads a "|" block whose rows all have one length.
Image readGrid(const Source& block, const Legend& legend);

}  // namespace bake
