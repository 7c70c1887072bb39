// The queue of posted conditions, and the events that wait for one.
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVWeapon.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// The charge must be above this: a weapon at exactly 80 does not count yet.
constexpr float kChargedPercent = 80;

// False as long as there is no captain or no map.
bool captainStandsOn(Point tile) {
    const Character* captain = GameManager::sharedManager()->characterById(CrewMember::kCaptainId);
    const KVTMXTiledMap* map = GameManager::gameLayer()->getTileMap();
    return captain && map && map->tileCoordForPosition(captain->getPosition()) == tile;
}

/// Once the enemy's hull is down to the limit it is put back to exactly that, so the story finds the ship alive.
bool catchEnemyHullAt(int limit) {
    HVShip* enemy = GameManager::gameLayer()->getCurrentEnemyShip();
    const auto hull = static_cast<float>(limit);
    // With a limit of 20, a hull of 25 is not there yet, while one of 12 is set back to 20 and
    // passes. A limit below 1 cannot pass, since it would leave no living ship.
    if (limit < 1 || !enemy || enemy->getShipHp() > hull) return false;
    enemy->setShipHp(hull);
    return true;
}

bool isAnyWeaponCharged() {
    const auto& weapons = GameManager::sharedManager()->getCombatWeapons();
    return std::any_of(weapons.begin(), weapons.end(),
                       [](const auto& weapon) { return weapon->getCharge() > kChargedPercent; });
}

}  // namespace

// If the script stands at a matching "waitfor", it moves on within this call and nothing is
// queued. Otherwise the condition is stored until checkForCondition takes it out, which is also
// how events such as "dialog" get theirs.
void MissionManager::triggerCondition(const std::string& condition, const std::string& data) {
    if (condition.empty()) return;
    const Value event = currentEvent();
    const bool awaited = event["type"].asString() == "waitfor" && event["condition"].asString() == condition &&
                         (data.empty() || data == event["data"].asString());
    if (awaited) {
        // Must precede nextEvent, which may run handlers that put up new arrows.
        removePointersAfterWait(event);
        nextEvent();
    } else {
        missionConditions_.push_back({condition, data});
    }
}

// A successful check uses up the matching entries together: three queued "death" posts give one
// true, and the next check gives false. Empty data matches any data.
bool MissionManager::checkForCondition(const std::string& condition, const std::string& data) {
    return 0 < std::erase_if(missionConditions_, [&](const MissionConditionDict& entry) {
               return entry.condition == condition && (data.empty() || entry.data == data);
           });
}

void MissionManager::clearOutCondition(const std::string& condition) {
    checkForCondition(condition);
}

void MissionManager::waitForWithEvent(const Value& event) {
    // Drops posts from before the wait, so that an old one cannot end it at once.
    clearOutCondition(event["condition"].asString());
}

void MissionManager::waitForAnyWithEvent(const Value& event) {
    for (const std::string& name : event["conditions"].asStrings()) {
        // The script's "crew_death" is queued under the name "death"; anyConditionHolds makes the
        // same translation.
        clearOutCondition(name == "crew_death" ? "death" : name);
    }
}

bool MissionManager::conditionHolds(const Value& event) {
    const std::string condition = event["condition"].asString();
    // Returns before the clean-up below, so a victory leaves arrows and tutorial messages in
    // place.
    if (condition == "victory") return isVictorious();

    bool holds = false;
    if (condition == "enter_tile") {
        holds = captainStandsOn(getTileCoordWithId(event["tile_id"].asString()));
    } else if (condition == "ship_hull_energy_lteq") {
        holds = catchEnemyHullAt(event["data"].asInt());
    } else if (condition == "weapons_charged_percent_max") {
        holds = isAnyWeaponCharged();
    } else {
        holds = checkForCondition(condition, event["data"].asString());
    }
    if (holds) removePointersAfterWait(event);
    return holds;
}

// An outlasted countdown wins by itself. A victory by battle needs the enemy ship gone or at 0
// hull, and no enemies left aboard.
bool MissionManager::isVictorious() const {
    if (victory_.hasOutlastedCountdown()) return true;
    const HVShip* enemy = GameManager::gameLayer()->getCurrentEnemyShip();
    if (!victory_.byBattle || (enemy && enemy->getShipHp() > 0)) return false;
    return GameManager::sharedManager()->getEnemies().empty();
}

bool MissionManager::anyConditionHolds(const Value& event) {
    bool holds = false;
    // The loop does not stop at the first success, so a queued "death" is used up even if the
    // countdown has already decided.
    for (const std::string& name : event["conditions"].asStrings()) {
        if (name == "countdown_expires" && victory_.hasOutlastedCountdown()) holds = true;
        if (name == "crew_death" && checkForCondition("death")) holds = true;
    }
    return holds;
}

bool MissionManager::characterStateHolds(const Value& event) {
    const Character* character = GameManager::sharedManager()->characterById(event["character_id"].asString());
    const int hp = event["hp"].asInt();
    // The hit points are cut to whole numbers and must exceed the limit: with 50, a character at
    // 50.9 fails and one at 51 passes. An hp of 0 cannot pass.
    return character && hp != 0 && static_cast<float>(hp) < std::trunc(character->getHp());
}

void MissionManager::removePointersAfterWait(const Value& event) {
    if (event["remove_arrows"].asBool()) {
        hideUIArrow();
        hideTileArrow();
    }
    if (event["remove_tutorial"].asBool()) hideTutorialMessage();
}

}  // namespace halvane
