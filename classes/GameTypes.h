#pragma once

// The small enumerations that the game manager shares with the screens. Saved games store their values.

namespace halvane {

/// Picks the family of floor plans and exteriors.
enum ShipSize : int {
    kShipSizeSmall = 0,
    kShipSizeMedium = 1,
    kShipSizeNone = 3,  ///< No finished game has carried a ship over yet.
};

/// How many floor plans there are of a size, numbered from 1; none for a size that cannot be flown.
constexpr int shipModelCount(int size) {
    return size == kShipSizeSmall ? 2 : size == kShipSizeMedium ? 4 : 0;
}

/// How many paint schemes each model comes in, numbered from 0.
inline constexpr int kShipTypeCount = 12;

enum DifficultyLevel : unsigned {
    kDifficultyBeginner = 0,
    kDifficultyEasy = 1,
    kDifficultyMedium = 2,
    kDifficultyHard = 3,
};

/// The top-level scenes, for GameManager::runSceneWithID.
enum SceneType : int {
    kSceneMainMenu = 1,
    kSceneShipBuilder = 6,
    kSceneGame = 7,
    kSceneGameOver = 9,
};

/// How the next game scene starts.
enum LoadState : int {
    kLoadStateNewGame = 0,
    kLoadStateTutorial = 1,
    kLoadStateSavedGame = 2,
    kLoadStateNextLevel = 3,
};

}  // namespace halvane
