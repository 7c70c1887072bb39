// The events that tell the story, and those that throw the battle view's switches.
#include "classes/hud/DialogOverlay.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/EventManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// The keys that a game state event may carry, with their setters. gameStateWithEvent walks this
// table, so a new switch needs no more than a new row.
constexpr std::pair<std::string_view, void (GameManager::*)(bool)> kGameSwitches[] = {
    {"pan_enabled", &GameManager::setPanEnabled},
    {"zoom_enabled", &GameManager::setZoomEnabled},
    {"character_selection_enabled", &GameManager::setCrewSelectionEnabled},
    {"player_weapons_enabled", &GameManager::setPlayerWeaponsEnabled},
    {"player_defensive_weapons_enabled", &GameManager::setPlayerDefensiveWeaponsEnabled},
    {"enemy_weapons_enabled", &GameManager::setEnemyWeaponsEnabled},
    {"tokenchest_enabled", &GameManager::setTokenChestEnabled},
};

/// The camera draws back, and the battle view's departing ship, if it has one, flies off.
void playDepartureCutscene() {
    constexpr int kTagDepartingShip = 12345;
    constexpr float kZoomSeconds = 2;
    constexpr float kZoom = 0.1f;
    constexpr float kFlightSeconds = 3;
    constexpr Point kFlight{1500, -720};
    constexpr float kHoldSeconds = 1;

    // The empty offset keeps the camera from panning, so the zoom is all that changes.
    CameraManager::sharedManager()->moveBy({}, true, kZoomSeconds, kZoom);
    GameLayer* view = GameManager::gameLayer();
    if (Node* ship = view->getChildByTag(kTagDepartingShip)) {
        // The delay lasts as long as the zoom, so the ship sets off when the camera has finished
        // drawing back: it flies from second 2 to second 5.
        ship->runAction(sequence(delay(kZoomSeconds), moveBy(kFlightSeconds, kFlight)));
    }
    // Fires 2 + 3 + 1 = 6 seconds after the start. The view runs this timer, not the ship, so the
    // condition is triggered even when there is no departing ship.
    view->runAction(callAfter(kZoomSeconds + kFlightSeconds + kHoldSeconds,
                              [] { MissionManager::sharedManager()->triggerCondition("run_cutscene_finished"); }));
}

// Knows two menus by name; an event that names another has no effect.
void enableHudMenu(const Value& event, bool enabled) {
    const std::string menu = event["menu"].asString();
    if (menu == "navigation") GameManager::gameLayer()->enableNavigationMenuItem(enabled);
    if (menu == "hire") GameManager::gameLayer()->enableHireCrewMenuItem(enabled);
}

}  // namespace

void MissionManager::dialogWithEvent(const Value& event) {
    const std::vector<std::string> pages = DialogOverlay::pagesOfEvent(event);
    // Leaves before the condition is cleared, so an event without pages changes nothing.
    if (pages.empty()) return;
    // Cleared before the dialog appears, so that what is wiped out belongs to an earlier dialog
    // and not to the closing of this one.
    clearOutCondition("dialog_closed");
    // Without "speaker" there is no portrait; an empty one asks for some member of the crew.
    std::string body;
    if (event["speaker"].isScalar()) {
        body = event["speaker"].asString();
        if (body.empty()) body = DialogOverlay::kAnyCrewSpeaker;
    }
    GameManager::gameLayer()->showDialog(pages, event["choices"], body, "", true);
}

// Goes through the EventManager's tab unless the event sets "spawn_tab" to false. Either way
// "hail_closed" is cleared first, before the new hail can be closed.
void MissionManager::hailWithEvent(const Value& event) {
    clearOutCondition("hail_closed");
    if (event["spawn_tab"].asBool(true)) {
        EventManager::sharedManager()->spawnHailTab(event);
    } else {
        GameManager::gameLayer()->showHailWithDict(event);
    }
}

// The departure plays on for seconds after this returns and reports its end through a condition,
// while "ship_explodes" ends the combat at once. Other ids do nothing.
void MissionManager::cutSceneWithEvent(const Value& event) {
    const std::string scene = event["scene_id"].asString();
    if (scene == "tutorial_earth_to_moon") playDepartureCutscene();
    if (scene == "ship_explodes") GameManager::gameLayer()->endShipCombat();
}

void MissionManager::soundWithEvent(const Value& event) {
    // "filename" takes precedence; "sound" is the fallback. With neither, nothing is played.
    const std::string sound = event["filename"].asString(event["sound"].asString());
    if (!sound.empty()) playSound(sound);
}

void MissionManager::musicWithEvent(const Value& event) {
    const std::string track = event["track"].asString();
    AVManager::sharedManager()->playMusic(track, /*loop=*/0);
    GameManager::gameLayer()->setArrivalMusicName(track);
}

void MissionManager::pauseGame(const Value& /*event*/) {
    GameManager::gameLayer()->pauseGameActions();
}

void MissionManager::resumeGame(const Value& /*event*/) {
    GameManager::gameLayer()->resumeGameActions();
}

void MissionManager::gameStateWithEvent(const Value& event) {
    for (const auto& [key, setSwitch] : kGameSwitches) {
        // The isScalar test tells a missing key from one set to false. An event with just a false
        // "pan_enabled" turns panning off and leaves the other six switches alone.
        if (event[key].isScalar()) (GameManager::sharedManager()->*setSwitch)(event[key].asBool());
    }
}

void MissionManager::hudMenuDisable(const Value& event) {
    enableHudMenu(event, false);
}

void MissionManager::hudMenuEnable(const Value& event) {
    enableHudMenu(event, true);
}

}  // namespace halvane
