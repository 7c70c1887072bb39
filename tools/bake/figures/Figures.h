// The steps of the figures family: everybody who walks the ship's decks, and their species tables.
#pragma once

#include "tools/bake/figures/Clips.h"

namespace bake {

void bakeCrew(Bakery& bakery, const Wardrobe& wardrobe);
void bakeSpecies(Bakery& bakery);

}  // namespace bake
