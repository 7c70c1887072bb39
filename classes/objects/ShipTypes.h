// The enumerations and tile conventions that the ship, its rooms and everyone aboard share.
#pragma once

#include "classes/Common.h"

namespace halvane {

/// The kind of a room, a token or a crew member's post.
enum AssignmentType : unsigned {
    kAssignmentNone = 0,
    kAssignmentEng = 1,
    kAssignmentSci = 2,
    kAssignmentTac = 3,
};

/// What an enemy ship fires.
enum WeaponType : int {
    kWeaponMissile = 0,
    kWeaponCluster = 1,
    kWeaponBeam = 2,
    kWeaponSurfaceCannon = 3,
    kWeaponReticleDefault = 4,  ///< not chosen yet
};

/// A facing, or the side of a breached wall on which space lies. Saved games store these values.
enum DirectionType : int {
    kDirectionNE = 0,       ///< towards y - 1
    kDirectionNW = 1,       ///< towards x - 1
    kDirectionSE = 2,       ///< towards x + 1
    kDirectionSW = 3,       ///< towards y + 1
    kDirectionCurrent = 4,  ///< keep the facing; for a breach, work the side out
};

/// Global ids of the AIMeta layer that enemies walk to.
enum WaypointTypes : unsigned {
    kWaypointChaotic = 7,
};

/// Stands for the absence of a tile; row 0 and column 0 are never walked.
inline constexpr Point kNoTile{0.0f, 0.0f};

}  // namespace halvane
