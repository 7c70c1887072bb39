// The player actions that the tutorial gate knows, and the hints and visits that happen only once.
#pragma once

namespace halvane {

/// A player action that a tutorial step can wait for. Screens pass it to the gate before they act.
enum AllowFlag : int {
    kAllowFlagNone = 0,  ///< no gate: nothing is refused
    kAllowFlagAccept = 1,
    kAllowFlagDecline = 2,
    kAllowFlagNextPrev = 3,   ///< next and previous in the battle view
    kAllowFlagNextArrow = 4,  ///< next in the build-room menu
    kAllowFlagPrevArrow = 5,  ///< previous in the build-room menu
    kAllowFlagTouch = 6,      ///< any tap at all
    kAllowFlagCrewSelect = 7,
    kAllowFlagCommandMenu = 8,
    kAllowFlagCrewAssign = 9,
    kAllowFlagCancelCrewAction = 10,
    kAllowFlagShowDetails = 11,
    kAllowFlagEmptyRoomSelect = 12,
    kAllowFlagBuildRoomSelect = 13,
    kAllowFlagRoomSelect = 15,
    kAllowFlagNavMenu = 17,
    kAllowFlagNavGalaxySelect = 18,
    kAllowFlagNavSystemSelect = 19,
    kAllowFlagNavLocationSelect = 20,
    kAllowFlagNavPrev = 21,
    kAllowFlagNavNext = 22,
    kAllowFlagTokenPickUp = 24,
    kAllowFlagTokenChestOpen = 25,
    kAllowFlagTokenChestTap = 27,
    kAllowFlagTokenDropped = 28,
    kAllowFlagMenuMainSelect = 29,
    kAllowFlagMenuHireSelect = 30,
    kAllowFlagMenuNavSelect = 31,
    kAllowFlagMenuOptionsSelect = 32,
    kAllowFlagMenuDebugSelect = 33,
    kAllowFlagMenuTouched = 34,  ///< a tap on a menu screen that advances its tutorial
    kAllowFlagRoomDetailsItem = 35,
    kAllowFlagMenuDetails = 36,
    kAllowFlagInitial = 39,  ///< no action asks for it, so everything is refused until a step names its action
};

/// A hint card or a first visit. The value is the flag's position in the text that a saved game holds.
enum FirstTimeFlag : int {
    kFirstTimeBuildRooms = 0,
    kFirstTimeRoomDetails = 1,
    kFirstTimeCrewDetails = 2,
    kFirstTimeTokenChest = 3,
    kFirstTimeNavigation = 5,
    kFirstTimeDeath = 8,
    kFirstTimeAmmoProduced = 9,
    kFirstTimeDodgeCharged = 10,
    kFirstTimeFire = 11,
    kFirstTimeCrewInjured = 12,
    kFirstTimeEnemyInvading = 13,
    kFirstTimeRankUp = 14,
    kFirstTimeShieldCharged = 15,
    kFirstTimeVacuum = 16,
    kFirstTimeWeaponCharged = 17,
    kFirstTimeLevelUp = 18,
    kFirstTimeRoomOffline = 20,
    kFirstTimeCombatMenu = 22,
    kFirstTimeBattleTutorial = 23,
    kFirstTimeMinigameLaser = 24,
    kFirstTimeMinigamePlasma = 25,
    kFirstTimeMinigameMachinegun = 26,
};

inline constexpr int kFirstTimeFlagCount = 64;

}  // namespace halvane
