// Draws wall and door tiles. A wall runs through the middle of its tile. Walls that would hide the floor behind
// them are cut down to a parapet, which is what opens the ship up like a doll's house.
#pragma once

#include "tools/bake/world/Marks.h"
#include "tools/bake/world/Tiles.h"

namespace bake::world {

/// The heights of the parts of a wall, in pixels.
inline constexpr int kTallWall = 46, kLowWall = 11, kDoorFrame = 50;

/// What a wall tile has towards one of its neighbours.
struct Arm {
    int height = 0;       ///< 0 where the wall does not go on.
    bool toDoor = false;  ///< It ends in a door post.
    bool joined = false;  ///< The next tile continues it, so its end is never seen.
};
using Arms = std::array<Arm, 4>;  ///< By Side.

/// The look of the walls of one room or ship.
class WallStyle {
public:
    static constexpr int kDoorFrames = 6;

    /// `library` is walls.yaml. `choice` names the accent ramp and the panels of the two tall walls, left to right.
    WallStyle(const Source& library, const Source& choice, const Palette& palette);

    /// `place` counts panels from the left, along x and along y.
    Image wall(const Arms& arms, Tile place) const;
    /// A door in a wall along x, from shut (frame 0) to open.
    Image door(int frame) const;

private:
    /// One artwork as the faces to the lower left (lit) and to the lower right (shaded) show it.
    struct Facing {
        Image lit, shaded;
    };
    struct Block;

    Image draw(const std::vector<Block>& blocks) const;

    Facing tall_, low_, pillar_, post_, leaf_, lintel_;
    Color top_, rim_, line_;
};

}  // namespace bake::world
