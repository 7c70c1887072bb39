// The kinds of layer that an effect is painted from. docs/effects.md describes them.
#pragma once

#include "tools/bake/effects/Track.h"
#include "tools/bake/ui/RecipeBook.h"

namespace bake {

/// One frame of an effect, about to be painted.
struct Moment {
    const Palette& palette;
    const RecipeBook& recipes;
    Vec2 origin;  ///< Pixels from the top left corner.
    float time;   ///< From 0 to 1.
    bool loops;
};

/// Paints a layer over what is on the canvas.
void paintLayer(Image& canvas, const Source& layer, const Moment& moment);

}  // namespace bake
