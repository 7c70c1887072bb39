// How a boarder decides what to do between its squad's plan and whoever is in front of it, and how some multiply.
#include "classes/ai/AIManager.h"
#include "classes/characters/Character.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/CharacterManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// Lets a boarder weigh its squad's plan against what is right in front of it. updateAI first deals
// with a doorway or a nearby opponent; if that sets sidePriority, the plan is skipped for this
// update, otherwise followSquadPlan carries out the squad's current action. These steps work by
// setting the target, the path and currentCommand, and when a plan cannot go on they ask AIManager
// for the next priority. Splitting runs on a timer of its own and puts the offspring in a new
// squad.
constexpr double kSplitPeriodGrowth = 3;
// A boarder chasing someone looks for a new way to them every so often: the shortest wait, and how much longer
// chance may make it, in seconds.
constexpr double kRepathShortestSeconds = 0.7;
constexpr double kRepathSpreadSeconds = 0.3;

void chooseAgain(AISquad* squad) {
    AIManager::sharedManager()->determineNextSquadPriority(squad);
}

}  // namespace

void Character::setCurrentSquad(AISquad* squad) {
    mind_.currentSquad = squad;
}

void Character::setPersonalityDict(Value personality) {
    const auto weight = [&personality](std::string_view key) { return static_cast<float>(personality[key].asInt()); };
    mind_.groupCount = personality["group_count"].asInt();
    mind_.opportunist = personality["opportunist"].asBool();
    mind_.determined = personality["determined"].asBool();
    mind_.priorityAttackRoomTactical = weight("priority_attack_room_tactical");
    mind_.priorityAttackRoomScience = weight("priority_attack_room_sci");
    mind_.priorityAttackRoomEngineering = weight("priority_attack_room_eng");
    mind_.priorityAttackCrew = weight("priority_attack_crew");
    mind_.priorityAttackFriend = weight("priority_attack_friends");
    mind_.priorityHealSelf = weight("priority_heal_this");
    mind_.priorityHealTeam = weight("priority_heal_team");
    mind_.personalityDict = std::move(personality);
}

void Character::updateAI(float dt) {
    if (getGameLayer()->isStandableTile(movement_.currentTile)) {
        reactToOpponents();
    } else {
        leaveDoorway();
    }

    AISquad* squad = mind_.currentSquad;
    if (squad && !mind_.sidePriority) followSquadPlan(squad, dt);
    // Both flags hold for one update only, so an attack is answered at the next updateAI or not at
    // all.
    mind_.sidePriority = mind_.justAttacked = false;
    if (squad && orders_.currentCommand == kCrewCommandNone) chooseAgain(squad);
}

void Character::leaveDoorway() {
    mind_.sidePriority = true;
    if (hasPath()) return;

    orders_.currentCommand = kCrewCommandGoto;
    const AISquad* squad = mind_.currentSquad;
    const HVRoom* room = squad ? squad->getTargetRoom() : nullptr;
    // A target comes before the squad's room, and the squad's destination is used only from inside
    // that room. Anyone else falls through to walkAround.
    if (combat_.targetEnemy) {
        moveToTile(combat_.targetEnemy->getCurrentTile());
    } else if (room && room->containsTile(movement_.currentTile)) {
        moveToTile(squad->getCurrentDestination());
    }
    // The squad's plan is never consulted in a doorway, so standing still here would be for good.
    if (!hasPath()) walkAround();
}

void Character::reactToOpponents() {
    // An opportunist turns on whoever is near. Others do so only when just attacked, and a
    // determined one not even then.
    const bool isProvoked = mind_.justAttacked && !mind_.determined;
    if (!mind_.opportunist && !isProvoked) return;
    Character* opponent = LOSHelper::allyNearEnemy(this, attackDistanceBase(), getTileMap());
    if (!opponent) return;

    if (mind_.opportunist) reactTo(opponent);
    if (isProvoked) reactTo(opponent);
}

void Character::reactTo(Character* opponent) {
    const Character* target = combat_.targetEnemy;
    mind_.sidePriority = false;
    // A downed target that is met again gives way to the squad's own, or to none if the squad was
    // after the same one. sidePriority stays false, so the plan goes on in this same update.
    if (target && target->isDyingOrDead()) {
        if (opponent != target) return;
        if (const AISquad* squad = mind_.currentSquad) {
            combat_.targetEnemy = squad->getTargetCharacter() == target ? nullptr : squad->getTargetCharacter();
        }
        orders_.currentCommand = kCrewCommandGoto;
    } else if (opponent != this && LOSHelper::isNodeVisible(opponent, this, attackDistanceBase(), getTileMap())) {
        // A visible opponent outranks the plan: updateAI skips followSquadPlan for this update,
        // and the dropped path keeps the boarder here to fight.
        mind_.sidePriority = true;
        combat_.targetEnemy = opponent;
        dropPath();
        orders_.currentCommand = kCrewCommandAttack;
    } else {
        orders_.currentCommand = kCrewCommandGoto;
    }
}

void Character::followSquadPlan(AISquad* squad, float dt) {
    switch (squad->getCurrentAction()) {
        case kAIPriorityFollowWaypoint:
            if (!hasPath()) {
                moveToTile(movement_.currentDstTile);
            } else if (movement_.currentTile == movement_.currentDstTile) {
                chooseAgain(squad);
            }
            break;
        case kAIPriorityAttackCrew:
        case kAIPriorityAttackFriend: huntSquadTarget(squad, dt); break;
        case kAIPriorityAttackRoomScience:
        case kAIPriorityAttackRoomTactical:
        case kAIPriorityAttackRoomEngineering: attackSquadRoom(squad); break;
        case kAIPriorityNone: break;
    }
}

void Character::huntSquadTarget(AISquad* squad, float dt) {
    const Character* target = combat_.targetEnemy;
    if (!target || target != squad->getTargetCharacter()) return chooseAgain(squad);
    if (target->isDyingOrDead()) {
        combat_.targetEnemy.reset();
        return chooseAgain(squad);
    }
    if (target != this && isInWeaponRange(target)) {
        dropPath();
        orders_.currentCommand = kCrewCommandAttack;
        return;
    }

    mind_.repathTimer -= dt;
    if (mind_.repathTimer >= 0) return;
    // Adding to the timer carries the overshoot over: at -0.05 with a drawn wait of 0.8 it becomes
    // 0.75. The random part spreads the path searches of several boarders over different frames.
    mind_.repathTimer += static_cast<float>(kRepathShortestSeconds + kRepathSpreadSeconds * randomFraction());
    approach(target->getCurrentTile());
}

void Character::attackSquadRoom(AISquad* squad) {
    const HVRoom* room = squad->getTargetRoom();
    if (!room) return chooseAgain(squad);
    if (room->offline()) {
        // Forgotten so that the next room gets a target tile of its own; with an old one still
        // set, the search below would be skipped.
        combat_.targetTile = kNoTile;
        return chooseAgain(squad);
    }
    if (combat_.targetTile == kNoTile) {
        return AIManager::sharedManager()->findTargetTileInRoomWithSquad(squad, squad->getCurrentAction(),
                                                                         room->getAssignmentType());
    }
    if (orders_.currentCommand == kCrewCommandAttackRoom && isInWeaponRange(combat_.targetTile)) return;

    // Arriving clears the destination, and there is no path to the tile that one stands on.
    if (movement_.currentDstTile == kNoTile) movement_.currentDstTile = squad->getCurrentDestination();
    if (!room->containsTile(movement_.currentTile) || !isInWeaponRange(movement_.currentDstTile)) {
        return approach(squad->getCurrentDestination());
    }
    dropPath();
    orders_.currentCommand = kCrewCommandAttackRoom;
    combat_.targetTile = movement_.currentDstTile;
    combat_.targetEnemy.reset();
}

Point Character::selectPointAroundWaypoint(int attempts, int radius, Point waypoint,
                                           const std::vector<std::string>& taken) {
    const GameLayer* layer = getGameLayer();
    const Size mapSize = getTileMap()->getMapSize();
    const int widest = static_cast<int>(std::max(mapSize.width, mapSize.height));
    const auto offset = [](int reach) {
        // A reach of 3 gives steps 0 to 2 with either sign, so -2 to 2 around the waypoint. The
        // lower bound of 1 matters because a negative reach would become a huge number once
        // unsigned.
        const auto step = static_cast<float>(randomBelow(static_cast<std::uint32_t>(std::max(reach, 1))));
        return randomBelow(2) ? step : -step;
    };
    // Each radius gets a number of misses, set by attempts, before it grows by one. On a map 40
    // tiles wide and high, radius 3 with 10 attempts gives up after 38 times 10, or 380, tries and
    // returns the waypoint itself, walkable or not.
    for (int misses = 0; radius <= widest;) {
        const Point tile(std::round(waypoint.x) + offset(radius), std::round(waypoint.y) + offset(radius));
        if (layer->isWalkable(tile) && std::find(taken.begin(), taken.end(), stringFromPoint(tile)) == taken.end()) {
            return tile;
        }
        if (++misses >= std::max(attempts, 1)) {
            misses = 0;
            ++radius;
        }
    }
    return waypoint;
}

void Character::approach(Point tile) {
    movement_.currentDstTile = tile;
    // The path to an unchanged tile is kept, so a target that stands still costs no new search
    // however often the repath timer fires.
    if (!hasPath() || mind_.previousDstTile != tile) moveToTile(tile);
    mind_.previousDstTile = movement_.currentDstTile;
    orders_.currentCommand = kCrewCommandGoto;
}

void Character::updateSplitting(float dt) {
    // A period of zero or less means no splitting, and the timer is then not even counted down.
    if (mind_.splitSelfPeriod <= 0 || (mind_.splitSelfTimer -= dt) > 0) return;
    mind_.splitSelfTimer = mind_.splitSelfPeriod;
    changeAnimationForced("split");
}

void Character::finishSplit() {
    // The tripled period is handed to the offspring as well: 20 becomes 60 for both, and 180 when
    // either of them splits again.
    mind_.splitSelfPeriod *= kSplitPeriodGrowth;
    changeAnimationForced("stand");
    mind_.isSplitting = false;

    const Value description = Value::dict({
        {"name", ""},
        {"race", identity_.race},
        {"squad_id", identity_.squadId},
        {"is_enemy", identity_.isEnemy},
        {"hp_max", health_.hpMaxBase},
    });
    Character* offspring =
        CharacterManager::sharedManager()->createCharacterWithDict(description, getGameLayer(), getTileMap());
    if (!offspring) return;
    offspring->setPosition(getPosition());
    offspring->fixPositionWithFire(true);
    offspring->setSplitSelfPeriod(mind_.splitSelfPeriod);
    offspring->changeAnimationForced("stand");
    // The offspring shares race, side, squad id and base health with its parent, but is registered
    // as a squad of one, so its plans are chosen separately.
    AIManager::sharedManager()->registerNewSquad({offspring},
                                                 Value::dict({{"squad_movement_type", "kSquadMovementChaotic"}}));
}

}  // namespace halvane
