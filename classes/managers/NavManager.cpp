/*
 * Carries out a journey in a single call: the current location changes at once, and the seconds
 * worked out from the two distances only go to the game layer as an arrival time. Travel by id or
 * by index ends in travelToLocation, which reports the departure to the mission manager and, if no
 * mission is active then, hands the location's mission to startMission.
 */
#include "classes/managers/NavManager.h"

#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// A journey takes a second for each unit of distance, within these limits.
constexpr std::int64_t kShortestJourney = 3;
constexpr std::int64_t kLongestJourney = 15;
constexpr int kJourneyFromNowhere = 4;

constexpr float kEncounterChance = 0.8f;

}  // namespace

NavManager* NavManager::getInstance() {
    static NavManager manager;
    return &manager;
}

int NavManager::travelSeconds(const Value& from, const Value& to) {
    // Distances 10 and 17 give 7 seconds, 10 and 11 give 3, and 10 and 40 give 15. Subtracting in
    // 64 bits keeps two far-apart ints from overflowing.
    const std::int64_t distance = std::abs(std::int64_t{to["distance"].asInt()} - from["distance"].asInt());
    return static_cast<int>(std::clamp(distance, kShortestJourney, kLongestJourney));
}

void NavManager::travelToLocation(const Value& location) {
    if (!location.isDict()) return;
    GameManager* game = GameManager::sharedManager();
    // Must be read before the id changes below; afterwards it would be the destination itself, and
    // the journey would last the minimum of 3 seconds.
    const Value from = game->currentLocation();
    const int seconds = from ? travelSeconds(from, location) : kJourneyFromNowhere;
    game->setCurrentLocationId(location["id"].asString());
    TutorialManager::sharedManager()->firstTimeCompleted(kFirstTimeNavigation);
    if (GameLayer* view = GameManager::gameLayer()) view->setTravelETA(static_cast<float>(seconds));

    MissionManager* missions = MissionManager::sharedManager();
    missions->triggerCondition("departure");
    // Asked after the departure trigger, so that it sees the mission state which the trigger
    // leaves behind.
    if (!missions->isActive()) startMission(location["mission"].asString());
}

void NavManager::travelToLocationById(const std::string& locationId) {
    travelToLocation(GameManager::sharedManager()->locationById(locationId));
}

void NavManager::travelToLocationByIndex(int index) {
    if (index < 0) return;
    const GameManager* game = GameManager::sharedManager();
    const Value& system = game->getSystems().at(game->getCurrentSystemIndex());
    const Value location = system["sectors"].at(game->getCurrentSectorIndex())["locations"].at(index);
    travelToLocation(location);
}

void NavManager::startMission(const std::string& missionId) {
    MissionManager* missions = MissionManager::sharedManager();
    const Value mission = missions->missionById(missionId);
    if (!mission) return;

    if (mission["completed"].asBool()) {
        const Value& encounters = mission["completed_missions"];
        if (encounters.items().empty()) return;
        const std::string encounter = encounters.at(randomIndex(encounters.size())).asString();
        // A draw of 0.5 loads the encounter, one of 0.8 or more loads nothing. The lock and the
        // prerequisites count only for a mission not yet completed.
        if (randomFraction() < kEncounterChance) missions->loadMission(encounter);
    } else if (!mission["locked"].asBool(true) && missions->prerequisitesMet(mission)) {
        missions->loadMission(missionId);
    }
}

}  // namespace halvane
