// The plating, sides and fittings that make a floor plan a ship. They are scenery: no floor, and no hit points.
#pragma once

#include "tools/bake/world/Outline.h"
#include "tools/bake/world/Workshop.h"

namespace bake::world {

/// A screen picture of the whole map. `style` is the "hull" of ships.yaml.
Image drawHull(const Outline& outline, const Source& style, const Workshop& workshop);

}  // namespace bake::world
