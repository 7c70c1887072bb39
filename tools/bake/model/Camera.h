#pragma once

#include "tools/bake/model/Shape.h"

namespace bake {

/// An orthographic view of a model and the picture that it fills.
///
/// Model space follows the map: in the isometric view x runs to the lower right (south-east), y to the lower left
/// (south-west) and z up. Figures face along x.
struct Camera {
    int width = 100;
    int height = 100;
    Vec2 origin{50, 70};  ///< The pixel, from the top left, on which the model's origin lands.
    float scale = 1;      ///< Pixels to a model unit.
    float yaw = 45;       ///< Degrees from the x axis, towards y, at which the viewer stands: 0 sees a figure's face.
    float pitch = 30;     ///< Degrees above the floor: 30 gives the map's 2:1 slopes, 90 looks straight down.
    Vec3 light{-0.45f, 0.65f, 0.61f};  ///< Towards the light: right, up, and out of the picture.
    float fill = 0;                    ///< Light from all around, from 0 to 1, which lifts the shaded side.

    /// The map's view, in which a 32 x 16 tile is 16 units a side and a unit of height is 1.22 pixels.
    static Camera onTiles(int width, int height, Vec2 origin) { return {width, height, origin, 1.41421356f}; }

    /// From model space to pixels right, pixels down, and pixels towards the viewer.
    Mat4 view() const;
};

}  // namespace bake
