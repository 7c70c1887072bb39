// The frame step that drives the whole simulation, pausing it, and the battle view's coming and going.
#include "classes/characters/CrewMember.h"
#include "classes/characters/Sentry.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/ProjectileManager.h"
#include "classes/managers/RoomManager.h"
#include "classes/managers/ShipManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

/// After a longer frame the game runs slow rather than jump.
constexpr float kLongestFrameSeconds = 0.2f;

/// The jobs that take turns, one every 0.15 s.
enum SlowJob { kJobWallOpacity, kJobBreaches, kJobWallDamage, kJobRemoveDead, kSlowJobCount };
// One round of all four jobs at 0.15 s each. The wall damage job takes this as its time step, so a
// further job or another pace has to change it too.
constexpr float kSlowJobRoundSeconds = 0.6f;

/// Steps a list that the steps themselves may change.
template <class T>
void stepAll(const std::vector<Ref<T>>& list, float dt) {
    // Goes by index and reads the size anew each time, because a step that adds to the list would
    // invalidate an iterator. Whatever is added is stepped in the same pass.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->update(dt);
}

template <class T>
void setPaused(const std::vector<Ref<T>>& nodes, bool paused) {
    for (T* node : nodes) paused ? node->pauseSchedulerAndActions() : node->resumeSchedulerAndActions();
}

}  // namespace

void GameLayer::onEnter() {
    HVLayer::onEnter();
    if (KVLayerPanZoom* view = getPanZoomLayer()) view->resetTouches();
    resumeSchedulerAndActions();
    // Has to come before the overlay check, so that a pause set for an overlay is the last word on
    // the state.
    resetGameState();
    // Coming back from the background opens the options over whatever was showing; that still holds the game.
    if (isHeldByOverlay()) pauseGameActions();
    if (HVShipHUD* stats = game()->getShipStats()) stats->refresh();
    restartMusicForCurrentState();
    scheduleUpdate();
}

void GameLayer::onExit() {
    // Stops the frame step first, so no step can run between here and the end of the teardown.
    // onEnter schedules it again as its last act.
    unscheduleUpdate();
    pauseGameActions();
    rememberMusicPosition();
    pauseSchedulerAndActions();
    HVLayer::onExit();
}

/// Whether something is showing that paused the game and will resume it when it closes.
bool GameLayer::isHeldByOverlay() const {
    // A cutscene with a ship counts only when it is not the kind that merely pans to the ship.
    if (cutscene_.battleIntro || (cutscene_.ship && !cutscene_.panToShip)) return true;
    if (gameScene_ && gameScene_->getChildByTag(kTagMiniGame)) return true;
    return getChildByTag(kTagDialog) || getChildByTag(kTagTokenChestOverlay) || getChildByTag(kTagVictoryOverlay);
}

bool GameLayer::hasLiveEnemyShip() const {
    // A destroyed ship may still be set, so the pointer alone doesn't say that there is an
    // opponent.
    return combat_.enemyShip && combat_.enemyShip->getShipHp() > 0;
}

void GameLayer::update(float dt) {
    // A hitch of one second counts as 0.2 s, and a negative step as none. All timers below get
    // this clamped value.
    dt = std::clamp(dt, 0.0f, kLongestFrameSeconds);
    updateWhilePaused(dt);
    if (!game()->getIsGamePaused()) {
        updateEveryFrame(dt);
        updateOthers(dt);
    }
    // Also in the frame whose steps have just paused the game.
    if (!game()->getIsGamePaused()) return;
    // The characters are not stepped while the game is paused, so the halos need a step of their
    // own to keep moving.
    for (Character* character : game()->getCharacters()) {
        if (auto* crew = dynamic_cast<CrewMember*>(character)) crew->updateHalo(dt);
    }
}

void GameLayer::updateWhilePaused(float dt) {
    if (timers_.hud.due(dt)) {
        updateIndicators();
        updateBackground();
        // With no live enemy ship the periodic refresh leaves the bar as it is, whatever is
        // selected.
        if (hasLiveEnemyShip()) updateTopBar();
    }
    watchArrivalMusic(dt);
    // The tutorial's steps wait for actions that pause the game.
    if (game()->getIsGamePaused() && tutorial()->getIsEnabled() && tutorial()->getIsActive()) missions()->update(dt);
}

void GameLayer::updateEveryFrame(float dt) {
    game()->setElapsedGameTime(game()->getElapsedGameTime() + dt);
    missions()->update(dt);
    ProjectileManager::sharedManager()->update(dt);
    RoomManager::sharedManager()->update(dt);
    ShipManager::sharedManager()->update(dt);
    updateDoors(dt);
}

void GameLayer::updateOthers(float dt) {
    stepAll(game()->getCharacters(), dt);
    updateCombat(dt);
    if (timers_.travelAndRooms.due(dt)) {
        // Passes the timer's period and not dt, since these steps run less often than the frame
        // and have to cover the whole time between.
        updateTravel(timers_.travelAndRooms.period());
        updateRooms(timers_.travelAndRooms.period());
    }
    // Newcomers join after the characters have been stepped, so their first step comes in the next
    // frame.
    updateAddCharacters();
    if (timers_.slowJobs.due(dt)) runNextSlowJob();
}

void GameLayer::updateRooms(float dt) {
    stepAll(game()->getRooms(), dt);
}

void GameLayer::runNextSlowJob() {
    switch (timers_.nextSlowJob) {
        case kJobWallOpacity: updateWallOpacity(); break;
        case kJobBreaches: DamageManager::sharedManager()->updateVacuums(); break;
        case kJobWallDamage: DamageManager::sharedManager()->updateDamagedTiles(kSlowJobRoundSeconds); break;
        case kJobRemoveDead: updateRemoveCharacters(); break;
    }
    // Wraps round after the last job: 0, 1, 2, 3 and then 0 again.
    timers_.nextSlowJob = (timers_.nextSlowJob + 1) % kSlowJobCount;
}

void GameLayer::updateAddCharacters() {
    for (Character* newcomer : game()->getCharactersToAdd()) {
        game()->getCharacters().emplace_back(newcomer);
        // Sentries and crew go into their own lists whichever side they are on. Only other
        // characters reach the enemies or friends, and the enemies list is what updateCombat looks
        // at to end a battle.
        if (auto* sentry = dynamic_cast<Sentry*>(newcomer)) {
            game()->getSentries().emplace_back(sentry);
        } else if (auto* crew = dynamic_cast<CrewMember*>(newcomer)) {
            game()->getCrewMembers().emplace_back(crew);
        } else {
            (newcomer->getIsEnemy() ? game()->getEnemies() : game()->getFriends()).emplace_back(newcomer);
        }
    }
    // Returns before rostersChanged, so frames without a newcomer don't report a change.
    if (game()->getCharactersToAdd().empty()) return;
    game()->getCharactersToAdd().clear();
    game()->rostersChanged();
}

void GameLayer::pauseGameActions() {
    // The flag alone only stops the steps made by update. Actions and schedulers run by
    // themselves, so each node has to be paused as well.
    setPaused(game()->getCharacters(), true);
    if (combat_.active) {
        for (const auto* inFlight : {&combat_.missiles, &combat_.reticles, &combat_.shots}) setPaused(*inFlight, true);
    }
    game()->setIsGamePaused(true);
}

void GameLayer::resumeGameActions() {
    setPaused(game()->getCharacters(), false);
    if (combat_.active) {
        // Has to name the same lists as pauseGameActions, or something in flight would stay frozen
        // after the pause.
        for (const auto* inFlight : {&combat_.missiles, &combat_.reticles, &combat_.shots}) setPaused(*inFlight, false);
    }
    game()->setIsGamePaused(false);
}

}  // namespace halvane
