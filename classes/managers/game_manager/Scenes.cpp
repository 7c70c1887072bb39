// The switch between top-level scenes, and the two ends of a game.
#include "classes/characters/CrewMember.h"
#include "classes/helpers/KVAnalytics.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/GameOverMenu.h"
#include "classes/menus/MainMenu.h"
#include "classes/menus/ShipBuilderMenu.h"
#include "classes/scenes/GameLayer.h"
#include "classes/scenes/GameScene.h"

namespace halvane {

namespace {

constexpr float kSceneFadeSeconds = 0.34f;
// Three kinds of four make 12 tokens, which must stay within the chest's capacity, since
// addToken() turns down the rest.
constexpr std::array kStartingTokens{"token_eng_1", "token_sci_1", "token_tac_1"};
constexpr int kStartingTokensOfEachKind = 4;

bool isTitleScene(const Scene* scene) {
    return scene && scene->getChildByTag<MainMenu>(kNoTag);
}

void freeze(GameLayer& layer) {
    layer.pauseGameActions();
    layer.pauseSchedulerAndActions();
    layer.stopAllActions();
}

Scene* nextLevelShipBuilder(const GameManager& game) {
    Scene* scene = ShipBuilderMenu::scene();
    if (auto* builder = screenOf<ShipBuilderMenu>(scene)) {
        builder->setShipName(game.getTransferShipName());
        builder->setShipSize(game.getTransferShipSize());
        // Models count from 1, so a carried model 0 becomes 1. The upper bound is that of medium
        // ships, the size that endGameTransferToNextLevel() hands on.
        builder->setShipModel(std::clamp(game.getTransferShipModel(), 1, shipModelCount(kShipSizeMedium)));
        builder->setShipType(game.getTransferShipType());
        builder->setShowKeyboardImmediately(false);
        builder->showDecline(false);
    }
    return scene;
}

Scene* gameOverScene(const std::string& type) {
    Scene* scene = GameOverMenu::scene();
    if (auto* screen = screenOf<GameOverMenu>(scene)) screen->setGameOverType(type);
    return scene;
}

}  // namespace

void GameManager::runSceneWithID(SceneType type) {
    // Asking for the main menu while it is showing must not build it again.
    if (type == kSceneMainMenu && isTitleScene(currentScene_)) return;

    Scene* scene = buildScene(type);
    // A type that buildScene() does not know leaves this null, while the running scene stays on
    // screen.
    currentScene_ = scene;
    if (!scene) return;

    Director& director = Director::shared();
    // These two can open with no scene running, and are then pushed, as there is nothing to fade
    // from.
    const bool pushesIfFirst = type == kSceneShipBuilder || type == kSceneGameOver;
    if (pushesIfFirst && !director.getRunningScene()) {
        director.pushScene(scene);
    } else {
        director.switchToScene(scene, kSceneFadeSeconds);
    }
}

Scene* GameManager::buildScene(SceneType type) {
    switch (type) {
        case kSceneMainMenu: return MainMenu::scene();
        case kSceneGame: return buildGameScene();
        case kSceneShipBuilder: difficultyLevel_ = transfer_.difficultyLevel; return nextLevelShipBuilder(*this);
        case kSceneGameOver: return gameOverScene(gameOverType_);
        default: return nullptr;
    }
}

// The order matters. setup() loads the tables and the chest's capacity, resetAll() then clears the
// last game and its unlocked places, and only after both can a saved or fresh state be put in.
// Restoring any earlier would be undone by the reset.
Scene* GameManager::buildGameScene() {
    setup();
    loadAnimations();
    resetAll();
    // The clock runs on only from one level into the next.
    if (loadState_ != kLoadStateNextLevel) elapsedGameTime_ = kStartingGameTime;

    if (loadingGameDict_) {
        updateStateWithDict(loadingGameDict_["st"]);
    } else {
        startFreshState();
    }

    GameScene* scene = GameScene::create();
    // resetAll() emptied this, so it is set before the ship loads and whatever the load runs can
    // reach the new scene.
    gameScene_ = scene;
    scene->loadGameWithDict(loadingGameDict_["shp"]);
    // Left filled, it would make the next new game restore this saved one.
    loadingGameDict_ = {};
    return scene;
}

void GameManager::startFreshState() {
    if (loadState_ == kLoadStateNextLevel) {
        difficultyLevel_ = transfer_.difficultyLevel;
        captain_ = transfer_.captain;
        crewUniformType_ = transfer_.crewUniformType;
    }
    tokenChest_.clear();
    for (const char* name : kStartingTokens) {
        for (int i = 0; i < kStartingTokensOfEachKind; ++i) addToken(name);
    }
}

// Records the ship, captain and crew in transfer_ for the next level, then opens the ship builder.
// Without a game layer there is no crew to record, and nothing happens.
void GameManager::endGameTransferToNextLevel() {
    GameLayer* layer = gameScene_ ? gameScene_->getGameLayer() : nullptr;
    if (!layer) return;
    freeze(*layer);
    Scheduler::shared().removeAllActions();

    // The loop runs over a copy, so a change to the crew list while someone leaves a room cannot
    // upset it. The moves come before the crew is recorded below.
    for (CrewMember* crew : CrewList(crewMembers_)) {
        if (!crew->actionable()) continue;
        crew->leaveRoom();
        // The next game moves whoever stands at the origin to a spawn point.
        crew->setPosition({0, 0});
    }

    loadState_ = kLoadStateNextLevel;
    transfer_.shipName = shipName_;
    transfer_.shipSize = kShipSizeMedium;
    transfer_.shipModel = shipModel_;
    transfer_.shipType = shipType_;
    transfer_.captain = captain_;
    transfer_.crewUniformType = crewUniformType_;
    transfer_.crew = layer->dataDictCrewRemoveGifts(true);

    // The level is raised before it is copied, because buildScene() takes the level back from
    // transfer_. Copied first, a rise from 1 to 2 would be lost and the next game would run at 1
    // again.
    difficultyBumpToNextLevel();
    transfer_.difficultyLevel = difficultyLevel_;
    KVAnalytics::logEvent("End Game", Value::dict({{"difficulty level", difficultyLevel_}}));
    runSceneWithID(kSceneShipBuilder);
}

void GameManager::gameOverWithType(const std::string& type) {
    if (gameScene_) {
        if (GameLayer* layer = gameScene_->getGameLayer()) freeze(*layer);
        gameScene_->stopAllActions();
    }
    AVManager::sharedManager()->stopAllAudio();
    // Set before the switch, since buildScene() reads it to fill the game over screen.
    gameOverType_ = type;
    runSceneWithID(kSceneGameOver);
}

}  // namespace halvane
