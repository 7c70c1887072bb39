// The catalogue of missions, and the events that change it, travel or end the level.
#include "classes/characters/CrewMember.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/NavManager.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr int kAutosaveSlot = 0;

bool captainCanAct() {
    const auto& crew = GameManager::sharedManager()->getCrewMembers();
    return std::any_of(crew.begin(), crew.end(),
                       [](const auto& member) { return member->getIsCaptain() && member->actionable(); });
}

}  // namespace

void MissionManager::setupMissions() {
    missions_ = loadPropertyList("missions.plist");
}

// A mission without prerequisites passes, since all_of holds for an empty list. Each required
// mission must be both completed and unlocked, so an id that the catalogue lacks keeps the mission
// shut.
bool MissionManager::prerequisitesMet(const Value& mission) const {
    const std::vector<std::string> required = mission["prereqs"].asStrings();
    return std::all_of(required.begin(), required.end(), [this](const std::string& id) {
        const Value earlier = missionById(id);
        return earlier["completed"].asBool() && !earlier["locked"].asBool();
    });
}

// One event changes one target, and a location goes before a system and a system before a mission.
// An event with both "location" and "mission" leaves the mission as it was. "completed" counts
// only when unlocking.
void MissionManager::setLocked(const Value& event, bool locked) {
    GameManager* game = GameManager::sharedManager();
    if (event.has("location")) {
        game->lockLocation(event["location"].asString(), locked);
    } else if (event.has("system")) {
        game->lockSystem(event["system"].asString(), locked);
    } else if (const Value mission = missionById(event["mission"].asString())) {
        mission.set("locked", locked);
        if (!locked && event["completed"].asBool()) mission.set("completed", true);
    }
}

// The mission is marked before the autosave, so that the saved game has it as completed, and
// before prerequisitesMet(), since the next mission may require this one.
void MissionManager::missionCompleteWithEvent(const Value& event) {
    // An encounter or the tutorial has no entry in the catalogue.
    if (const Value mission = missionById(missionName_)) mission.set("completed", true);
    GameManager::gameLayer()->showDialog({"Mission Completed"}, {}, "", "", false);
    // An event that names a mission stops here, with no energy refill, autosave or follow-on
    // mission.
    if (event.has("mission")) return;

    GameManager* game = GameManager::sharedManager();
    if (HVShipHUD* stats = game->getShipStats()) stats->setEnergyToMaximum();
    // When no captain can act, the autosave slot keeps its earlier game.
    if (captainCanAct()) game->saveGameWithIndex(kAutosaveSlot);

    const std::string nextId = event["next_mission"].asString();
    const Value next = missionById(nextId);
    // An empty or unknown next mission ends the chain, as does one whose prerequisites are still
    // open.
    if (!next || !prerequisitesMet(next)) return;
    next.set("locked", false);
    loadMission(nextId);
}

void MissionManager::shipBuilderEndGameWithEvent(const Value& /*event*/) {
    GameManager::sharedManager()->endGameTransferToNextLevel();
}

void MissionManager::travelWithEvent(const Value& event) {
    NavManager::getInstance()->travelToLocationById(event["location"].asString());
}

void MissionManager::fakeTravelWithEvent(const Value& event) {
    // An event without a plain value for the background changes nothing, not even the location.
    if (!event["background"].isScalar()) return;
    NavManager::getInstance()->setFakeLocationBackground(event["background"].asString());
    GameManager::sharedManager()->setCurrentLocationId("fake_location");
    GameManager::gameLayer()->setTravelETA(event["duration"].asFloat(1));
}

}  // namespace halvane
