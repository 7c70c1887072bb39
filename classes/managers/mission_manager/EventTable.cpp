// Every event type that a script may use: its handler, and when the script goes on (by default at the next step).
#include "classes/managers/mission_manager/EventRule.h"

namespace halvane {

namespace {
using M = MissionManager;
using enum EventEnding;
}  // namespace

// The second value in a row picks the constructor: a text is the condition to wait for, a method
// is the test to poll, and an EventEnding stands for itself. Rows marked AtOnce let a script
// chain: a "highlight_tile" and the "waitfor" after it start in the same nextEvent call. Keys must
// equal the script's type letter for letter, and be string literals, because the map stores views
// and not copies. A key may stand here just once; of two equal rows, one would be dropped without
// an error.
const std::unordered_map<std::string_view, MissionManager::EventRule> MissionManager::eventRules_ = {
    {"waitfor", {&M::waitForWithEvent, &M::conditionHolds}},
    {"waitfor_any", {&M::waitForAnyWithEvent, &M::anyConditionHolds}},
    {"waitfor_character_state", {&M::eventWithEvent, &M::characterStateHolds}},
    {"ifthen", {&M::ifThenWithEvent}},
    {"setvar", {&M::setVarWithEvent}},
    {"goto", {&M::gotoWithEvent}},
    {"label", {&M::eventWithEvent}},
    {"load_file", {&M::loadFileWithEvent}},
    {"mission_complete", {&M::missionCompleteWithEvent}},
    {"lock", {&M::lockWithEvent}},
    {"unlock", {&M::unlockWithEvent}},
    {"countdown", {&M::countdownWithEvent}},
    {"delay", {&M::delayWithEvent, AfterTimer}},
    {"start_failure_countdown", {&M::startFailureCountdownWithEvent}},
    {"reset_failure_countdown", {&M::resetFailureCountdownWithEvent}},

    {"pause_game", {&M::pauseGame}},
    {"resume_game", {&M::resumeGame}},
    {"run_cutscene", {&M::cutSceneWithEvent}},
    {"ship_builder_end_game", {&M::shipBuilderEndGameWithEvent}},
    {"ship_builder_new_ship", {&M::shipBuilderNewGameWithEvent}},
    {"change_difficulty", {&M::changeDifficulty}},
    {"continue_to_free_roam", {&M::continueFreeRoam}},
    {"sound", {&M::soundWithEvent}},
    {"music", {&M::musicWithEvent}},
    {"hail", {&M::hailWithEvent, "hail_closed"}},
    {"dialog", {&M::dialogWithEvent, "dialog_closed"}},
    {"travel", {&M::travelWithEvent}},
    {"fake_travel", {&M::fakeTravelWithEvent}},
    {"game_state", {&M::gameStateWithEvent}},
    {"hud_menu_disable", {&M::hudMenuDisable}},
    {"hud_menu_enable", {&M::hudMenuEnable}},

    {"battle", {&M::battleWithEvent, Elsewhere}},
    {"board", {&M::boardWithEvent}},
    {"end_combat", {&M::endCombatWithEvent, "victory_closed"}},
    {"camera_panzoom", {&M::cameraPanZoomWithEvent}},
    {"pan_to_ship", {&M::cameraPanToShipWithEvent, Elsewhere}},
    {"load_ship", {&M::loadShipWithEvent}},
    {"remove_ship", {&M::removeShipWithEvent}},
    {"ship_moveto", {&M::shipMoveToWithEvent}},
    {"ship_moveby", {&M::shipMoveByWithEvent}},
    {"ship_state", {&M::shipStateWithEvent}},
    {"ship_weapon_fire", {&M::shipFireWeaponWithEvent}},

    {"character_spawn", {&M::characterSpawnWithEvent}},
    {"character_remove", {&M::characterRemoveWithEvent}},
    {"character_moveto", {&M::characterMoveWithEvent}},
    {"character_state", {&M::characterStateWithEvent}},
    {"character_levelup", {&M::characterLevelUpWithEvent}},
    {"crew_spawn", {&M::crewSpawnWithEvent}},
    {"crew_sacrafice", {&M::crewSacraficeWithEvent, "character_removed"}},
    {"build_room", {&M::buildRoomWithEvent}},
    {"explosion_spawn", {&M::spawnExplosionWithEvent}},
    {"spawn_bomb", {&M::spawnBombWithEvent, Elsewhere}},
    {"spawn_attack", {&M::spawnAttackWithEvent, Elsewhere}},

    {"highlight_tile", {&M::highlightTileWithEvent, AtOnce}},
    {"highlight_ui", {&M::highlightUIWithEvent, AtOnce}},
    {"highlight_character", {&M::highlightCharacterWithEvent, AtOnce}},
    {"highlight_room", {&M::highlightRoomWithEvent, AtOnce}},
    {"highlight_entity", {&M::highlightEntityWithEvent, AtOnce}},
    {"highlight_command", {&M::highlightCommandWithEvent}},
    {"select_crew", {&M::selectCrewWithEvent}},
    {"tutorial_allow", {&M::tutorialAllowWithEvent}},
    {"tutorial_remove", {&M::tutorialRemoveWithEvent, AtOnce}},
    {"disable_tutorial", {&M::disableTutorialWithEvent}},
    {"enable_tutorial", {&M::enableTutorialWithEvent}},
};

// Null means an unknown type. startNextEvent then runs no handler, and hasEnded treats the event
// as finished, so the script passes over it at the next update. The pointer leads into the
// constant table and stays valid for the rest of the program. The table is filled during static
// initialization, so code that runs that early in another source file must not count on it.
const MissionManager::EventRule* MissionManager::ruleForType(std::string_view type) {
    // The view is needed just for this search, so callers may pass a temporary string, as the
    // runner does with the result of typeOf.
    const auto found = eventRules_.find(type);
    // Uses find because the subscript operator is not available on a constant map.
    return found == eventRules_.end() ? nullptr : &found->second;
}

}  // namespace halvane
