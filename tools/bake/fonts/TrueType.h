// Writes the pixel typeface as a TrueType font whose pixels are squares: crisp at multiples of size 10.
#pragma once

#include "tools/bake/fonts/Typeface.h"

namespace bake {

std::string trueTypeFont(const Typeface& typeface, const std::string& familyName);

}  // namespace bake
