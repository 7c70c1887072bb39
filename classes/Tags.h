#pragma once

namespace halvane {

/// The numbers by which nodes are found again under their parent. A tag only has to be unique among siblings,
/// so the same number may stand in two groups. A tag that never leaves one source file is declared there instead.
enum NodeTag {
    // In the scene of any screen
    kTagScreenLayer = 6,
    kTagBuildRoomScreen = 7,  ///< the room-building screen's, once the game scene has opened it

    // In any screen's layer
    kTagTokenChestOverlay = 11,
    kTagAcceptDeclineMenu = 157,

    // In the game scene
    kTagMiniGame = 4,
    kTagBackground = 19,
    kTagEventMenu = 38,

    // In the game scene's HUD layer, each menu with its one item
    kTagSkipMenu = 89,
    kTagSkipItem = 90,
    kTagHireMenu = 91,
    kTagHireItem = 92,
    kTagChestMenu = 95,
    kTagChestItem = 96,

    // In the battle view
    kTagPanZoomLayer = 5,
    kTagHyperspeed = 20,
    kTagTravelCountdown = 27,
    kTagShipStats = 29,
    kTagCrewCommandMenu = 39,
    kTagGameMenu = 45,
    kTagGameMenuBackground = 46,
    kTagGameMenuToggle = 47,
    kTagDeveloperMenu = 64,
    kTagDialog = 93,
    kTagShipArrow = 122,
    kTagBattleTitle = 126,
    kTagCountdown = 156,
    kTagVictoryOverlay = 158,

    // Items of the game menu and of its toggle
    kTagGameMenuToggleItem = 48,
    kTagGameMenuNavigationItem = 49,
    kTagGameMenuHireItem = 51,
    kTagGameMenuOptionsItem = 52,
    kTagGameMenuDeveloperItem = 53,

    // In the crew command menu; the other buttons carry the index of their task
    kTagCancelCommandItem = -1,
    kTagSkillItem = 135,

    // In a command or weapon button
    kTagButtonGlow = 104,
    kTagButtonBar = 136,
    kTagButtonStatusIcon = 140,
    kTagButtonSlash = 141,

    // The tutorial's pieces: the first three in any screen's layer, then three in the tile map, two in the battle view
    kTagTutorialUIArrow = 160,
    kTagTutorialUIBox = 161,
    kTagTutorialUILabel = 162,
    kTagTutorialTileArrow = 163,
    kTagTutorialTileBox = 164,
    kTagTutorialTileLabel = 165,
    kTagTutorialMessageBox = 166,
    kTagTutorialMessageLabel = 167,

    // In the pan-and-zoom layer
    kTagTileMap = 1,
    kTagEnemyShield = 128,

    // In the ship's tile map
    kTagEffectsBatch = 12,
    kTagCharacters = 13,  ///< holds the characters, whose own tags are their guids
    kTagRoomHighlight = 23,
    kTagInvasionMarker = 28,
    kTagRoomMenu = 40,
    kTagRoomIconMenu = 41,
    kTagEnemyWreck = 124,
    kTagNeutralWreck = 125,
    kTagTeleport = 126,
    kTagReviveCountdownLabel = 149,
    kTagDamageLabel = 150,
    kTagRevivedLabel = 151,
    kTagFuseLabel = 152,
    kTagReviveMarker = 11111,
};

}  // namespace halvane
