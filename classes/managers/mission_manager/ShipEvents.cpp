// The events that show and move ships, steer the camera, and start and end battles.
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// Read as the default for a missing number. The `>= 0` tests in shipStateWithEvent then pass over
// it, so 0 stays a value that an event can set.
constexpr float kUnchanged = -1;
constexpr float kDefaultWeaponPower = 10;
constexpr float kFullCharge = 100;  // percent

// Pairs an event's key with the setter that takes its number; shipStateWithEvent applies the rows
// from top to bottom. Note that "shield" goes to the ship's armor.
constexpr std::pair<std::string_view, void (HVShip::*)(float)> kEnemyShipValues[] = {
    {"hull", &HVShip::setShipHp},
    {"shield", &HVShip::setShipArmor},
    {"invasion_charge", &HVShip::setInvasionCharge},
    {"weapon_charge", &HVShip::setWeaponCharge},
};

constexpr std::array kRandomRewards = {"token_eng_1", "token_sci_1", "token_tac_1"};

bool isAboutEnemy(const Value& event) {
    return event["ship_type"].asString() == "enemy";
}

// Picture and layout are independent: an event may give both, one or neither, and whatever is not
// a string leaves that part of the enemy's look alone.
void showEnemyExterior(const Value& picture, const Value& layout) {
    GameLayer* view = GameManager::gameLayer();
    if (picture.isString()) view->setupEnemyShipWithShellName(picture.asString());
    if (layout.isString()) view->setupEnemyShipWithShellCCBI(layout.asString());
}

void moveShipMap(const Value& event, TimedAction* (*move)(float seconds, Point point)) {
    const GameLayer* view = GameManager::gameLayer();
    // Both are needed: the pan-zoom layer supplies the origin to which the event's position is
    // added, and the map runs the action. Without either the event does nothing.
    if (!view->getTileMap() || !view->getPanZoomLayer()) return;
    const Point point = view->getPanZoomLayer()->getPosition() + event["position"].asPoint();
    view->getTileMap()->runAction(move(event["duration"].asFloat(), point));
}

// "random" is a reserved id that picks among all the battles. With no battles to pick from, the
// result is an empty Value, which battleWithEvent turns away by its isDict test, and randomIndex
// is not asked for an index into nothing.
Value pickBattle(const Value& battles, const std::string& battleId) {
    if (battleId != "random") return battles[battleId];
    const Value::Entries& entries = battles.entries();
    return entries.empty() ? Value() : entries[randomIndex(entries.size())].second;
}

// Replaces each "token_random_1" by its own draw from kRandomRewards, so two of them may yield the
// same token. Other names, their order and their number stay as given.
Value drawRewards(const Value& tokenNames) {
    // A local list, so the battle's data keeps its placeholders and the next start of the same
    // battle draws anew.
    std::vector<std::string> rewards = tokenNames.asStrings();
    for (std::string& name : rewards) {
        if (name == "token_random_1") name = kRandomRewards[randomIndex(kRandomRewards.size())];
    }
    return Value::arrayOfStrings(rewards);
}

}  // namespace

// Whatever is not exactly "enemy", a missing "ship_type" included, is handled as a neutral ship.
void MissionManager::loadShipWithEvent(const Value& event) {
    if (isAboutEnemy(event)) {
        enemyShipWithEvent(event);
    } else {
        neutralShipWithEvent(event);
    }
}

void MissionManager::removeShipWithEvent(const Value& event) {
    if (isAboutEnemy(event)) {
        GameManager::gameLayer()->setupEnemyShipWithShellName("");
    } else {
        GameManager::gameLayer()->setupShipShell("", /*neutral=*/true);
    }
}

void MissionManager::neutralShipWithEvent(const Value& event) {
    const Value& picture = event["ship_shell"];
    if (picture.isString()) GameManager::gameLayer()->setupShipShell(picture.asString(), /*neutral=*/true);
}

void MissionManager::enemyShipWithEvent(const Value& event) {
    showEnemyExterior(event["ship_shell"], event["ship_ccbi"]);
}

void MissionManager::shipMoveToWithEvent(const Value& event) {
    moveShipMap(event, moveTo);
}

void MissionManager::shipMoveByWithEvent(const Value& event) {
    moveShipMap(event, moveBy);
}

// The choice rests on "ship_id" here, not on "ship_type" as in loading and removing. For an id
// other than "enemy" the shield is the one value applied, and it goes to the HUD rather than to a
// ship.
void MissionManager::shipStateWithEvent(const Value& event) {
    if (event["ship_id"].asString() != "enemy") {
        HVShipHUD* stats = GameManager::sharedManager()->getShipStats();
        const float shield = event["shield"].asFloat(kUnchanged);
        if (stats && shield >= 0) stats->setShield(shield);
    } else if (HVShip* enemy = GameManager::gameLayer()->getCurrentEnemyShip()) {
        for (const auto& [key, setValue] : kEnemyShipValues) {
            // Example: an event with hull 50 and shield 0 calls setShipHp(50) and setShipArmor(0).
            // The two charges read as -1 and keep their present values.
            const float value = event[key].asFloat(kUnchanged);
            if (value >= 0) (enemy->*setValue)(value);
        }
    }
}

// Launches no shot itself: it fills the enemy's charge and sets its power, which is 10 if the
// event names none. Events without a true "is_enemy" are ignored.
void MissionManager::shipFireWeaponWithEvent(const Value& event) {
    HVShip* enemy = GameManager::gameLayer()->getCurrentEnemyShip();
    if (!enemy || !event["is_enemy"].asBool()) return;
    enemy->setWeaponCharge(kFullCharge);
    enemy->setWeaponPower(event["weapon_power"].asFloat(kDefaultWeaponPower));
}

void MissionManager::cameraPanZoomWithEvent(const Value& event) {
    CameraManager* camera = CameraManager::sharedManager();
    const Point tile = getTileCoordWithId(event["pan_tile_id"].asString());
    const GameLayer* view = GameManager::gameLayer();
    // An id that leads to no tile keeps the camera's present position as the target, so an event
    // can zoom without panning.
    const Point target = tile == kNoTile ? camera->currentWorldCoord()
                                         : view->getTileMap()->centerForTileCoord(tile, view->getMetaLayer());
    const float duration = event["duration"].asFloat();
    // The zoom is passed on only if the event has one; otherwise it is left to moveTo.
    if (event.has("zoom")) {
        camera->moveTo(target, duration > 0, duration, event["zoom"].asFloat());
    } else {
        camera->moveTo(target, duration > 0, duration);
    }
}

void MissionManager::cameraPanToShipWithEvent(const Value& event) {
    GameManager::gameLayer()->startPanToShipCutsceneWithDict(event);
}

void MissionManager::centerWithPanZoomValue(const std::string& text) {
    if (GameLayer* view = GameManager::gameLayer()) view->centerWithPanZoomValue(text);
}

void MissionManager::cameraPanFinished() {
    CameraManager::sharedManager()->popState();
}

// The battle is either described by the event itself or looked up by "battle_id" among the
// mission's battles. In the second case the looked-up record goes to the combat in place of the
// event.
void MissionManager::battleWithEvent(const Value& event) {
    victory_.byBattle = true;
    Value battle = event;
    if (event.has("battle_id")) {
        battle = pickBattle(missionBattles_, event["battle_id"].asString());
        // An unknown id ends here, before the rewards, the enemy's look or the combat are touched.
        if (!battle.isDict()) return;
        // Random rewards are settled as the battle starts, not when it is won. A battle without a
        // reward list leaves victoryRewards_ as it was.
        if (battle["victory_rewards"].isArray()) victoryRewards_ = drawRewards(battle["victory_rewards"]);
        // The two parts come from different places: the picture from the battle's record, the
        // layout from the event.
        showEnemyExterior(battle["shell"], event["ship_ccbi"]);
    } else {
        enemyShipWithEvent(event);
    }
    GameManager::gameLayer()->startShipCombatWithDict(battle);
}

void MissionManager::boardWithEvent(const Value& event) {
    if (!event["board_groups"].items().empty()) GameManager::gameLayer()->prepareEnemyBoardingShipWithDict(event);
}

void MissionManager::endCombatWithEvent(const Value& event) {
    // The victory is shown unless the event says otherwise; forceNextEvent_ is raised just in the
    // case where it is not shown.
    const bool showVictory = event["show_victory"].asBool(true);
    GameManager::gameLayer()->endCombat(showVictory);
    if (!showVictory) forceNextEvent_ = true;
}

}  // namespace halvane
