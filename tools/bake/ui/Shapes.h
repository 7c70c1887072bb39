// The shapes that give the interface its look.
#pragma once

#include "tools/bake/core/Image.h"
#include "tools/bake/core/Palette.h"

namespace bake {

/// A box with its corners cut off at 45 degrees.
void fillCut(Image& image, Box box, int cut, const Paint& paint);

struct PanelStyle {
    const Ramp& ramp;  // of five steps
    Color outline;
    Paint face;
    int cut;
    int lip;  // the thickness that shows below a raised face
};

/// A raised plate, lit from the upper left. A pressed one has sunk by its lip.
void drawPanel(Image& image, Box box, const PanelStyle& style, bool pressed);
/// A hollow in a plate, shadowed along the top and left.
void drawWell(Image& image, Box box, const PanelStyle& style);
/// A glossy strip, for the filling of a gauge.
void drawBar(Image& image, Box box, const Ramp& ramp);
/// Wedges that radiate from the box's centre, turned by `phase` of the step from one to the next.
void drawRays(Image& image, Box box, int count, double phase, const Paint& paint);
/// Scattered points, a few of them bright crosses. The same seed gives the same sky.
void drawStars(Image& image, Box box, int count, unsigned seed, const Ramp& ramp);
/// The outline of the ellipse in the box; with a `dash`, broken into pieces of about that length.
void drawRing(Image& image, Box box, int dash, const Paint& paint);
/// A ball lit from the upper left, no brighter than the step `top`.
void drawGlobe(Image& image, Box box, const Ramp& ramp, int top);

struct CloudStyle {
    int top;    // the step of the ramp where the cloud is thickest
    int grain;  // the size of its largest puffs
    int arms;   // of a spiral; 0 for none
    unsigned seed;
};
/// Gas that thins to nothing towards the edge of the ellipse in the box.
void drawClouds(Image& image, Box box, const Ramp& ramp, const CloudStyle& style);
/// Redraws a picture in one ramp by brightness, no higher than the step `top`.
void tint(Image& image, const Ramp& ramp, int top);

}  // namespace bake
