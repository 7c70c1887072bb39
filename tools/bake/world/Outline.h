// The shape of a ship as its floor plan gives it, for whatever has to fit over the plan.
#pragma once

#include "tools/bake/core/Source.h"
#include "tools/bake/model/Shape.h"
#include "tools/bake/world/Tiles.h"

namespace bake::world {

/// Everything is in tiles of the ship's map, where tile (x, y) covers x to x + 1. The bow points to -x.
struct Outline {
    /// A model on the hull: "thruster", "dish", "turret", "vent" or "beacon".
    struct Fitting {
        Source model;
        Vec2 at;
    };

    Box map;
    Tile gridCorner;                ///< Where the plan's character grid starts.
    TileGrid<char> floor;           ///< Not 0 where there is floor.
    std::vector<Vec2> hull;         ///< The plating around the floor: a polygon, symmetric about the keel.
    std::vector<Fitting> fittings;  ///< Those of both sides.
    float keel = 0;                 ///< The y of the centre line.
    /// The tile "exterior_center". The game centres the exterior on the lower left corner of this tile's bounding
    /// box, which is the floor point (x + 0.5, y + 1.5).
    Tile centre;

    /// `plan` is one of the files in content/world/plans.
    explicit Outline(const Source& plan);
};

}  // namespace bake::world
