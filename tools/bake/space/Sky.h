// The backdrop of a place (content/space/skies.yaml): layers of cloud, stars, suns and globes, from far to near.
#pragma once

#include <map>

#include "tools/bake/space/Globe.h"

namespace bake::space {

/// Sources measure a sky as 480 x 320.
inline constexpr int kSkyWidth = 480, kSkyHeight = 320;

using Globes = std::map<std::string, Globe>;
/// Gives a ship's damaged picture at a fraction of its usual size.
using WreckPainter = std::function<Image(const Source& ship, float size)>;

struct SkyStock {
    const Palette& palette;
    Globes globes;
    WreckPainter wreck;
};

/// `detail` is pixels to a unit of the source.
Image paintSky(const Source& layers, const SkyStock& stock, float detail);

/// The view down a hyperspeed lane, `phase` (0 to 1) of the way through its loop.
Image paintHyperspeed(const Source& source, const Palette& palette, float phase);

}  // namespace bake::space
