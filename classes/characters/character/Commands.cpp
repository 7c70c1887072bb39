// The life of a command: it is ordered, walked to, performed on arrival, and then ends or is cancelled.
#include "classes/Tags.h"
#include "classes/characters/Character.h"
#include "classes/characters/Sentry.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/CharacterManager.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// Turns an order into a walk and then an act. gotoCommand checks that the tile can be reached,
// shows the cues and hands over to queueCommand, which stores the order as nextCommand until the
// character is free. Starting it copies nextCommand to currentCommand and sets
// isGoingToPerformAction. Arrival comes through moveCompleted, which settles for a nearby tile if
// need be, and performAction then acts on currentCommand.
struct CommandCue {
    CrewCommandType command;
    const char* marker;
    const char* sound;
};

// A null marker or sound is skipped, and a command without a row, such as kCrewCommandAssign,
// gives no cue at all.
constexpr CommandCue kCommandCues[] = {
    {kCrewCommandGoto, "walk", "ui_goto_target"},      {kCrewCommandGrenade, "grenade", nullptr},
    {kCrewCommandRevive, "revive", nullptr},           {kCrewCommandSentry, "sentry", nullptr},
    {kCrewCommandAttack, nullptr, "ui_attack_target"}, {kCrewCommandAttackOrder, nullptr, "ui_attack_target"},
};

/// How far from a destination that cannot be had the character looks for another.
constexpr int kSecondBestRadius = 3;
constexpr unsigned kUseTileFacingNW = 5;
// Scaled by the revive bonus: a patient with at most 80 hit points gets 40 at a bonus of 1 and 60
// at 1.5.
constexpr float kRevivedHealthFraction = 0.5f;

}  // namespace

CrewCommandType Character::commandByName(std::string_view name) {
    if (name == "goto") return kCrewCommandGoto;
    return name == "standing" ? kCrewCommandStanding : kCrewCommandNone;
}

void Character::setCommandTargetRoom(HVRoom* room) {
    orders_.commandTargetRoom = room;
}

// False means that nothing has changed, so gotoCommandNearby can try one tile after another.
// destination is where the character will stand, actionTile what the order is aimed at.
bool Character::gotoCommand(CrewCommandType command, Point destination, Point actionTile) {
    if (!canReachTile(destination, movement_.currentTile)) return false;

    // Must come before queueCommand, which resets targetEnemy and would leave this test false and
    // the sprite showing.
    if (combat_.targetEnemy && look_.targetSprite) look_.targetSprite->setVisible(false);
    showActionCommand(command, actionTile);
    if (command == kCrewCommandGrenade) orders_.cmdTileCoord = actionTile;
    // A room still aimed at would keep the character from ever assigning itself.
    if (command != kCrewCommandAssign) orders_.commandTargetRoom.reset();
    queueCommand(command, destination);
    return true;
}

// The tile and nextCommand are stored before the branches, because startNextCommand reads them. An
// order still waiting for an animation to end is overwritten by a newer one.
void Character::queueCommand(CrewCommandType command, Point destination) {
    combat_.targetEnemy.reset();
    dropPath();
    orders_.nextActionMoveTile = destination;
    orders_.nextCommand = command;

    // The first three start the command when their animation ends.
    if (orders_.isHealing) {
        shutdownHeal();
    } else if (orders_.isRepairing) {
        shutdownRepair();
    } else if (command == kCrewCommandAssign) {
        salute();
    } else {
        startNextCommand();
    }
}

// Searches square rings around target, which is itself not tried. radius is exclusive: 3 gives
// rings 1 and 2, so the tile found is at most two tiles off on either axis.
bool Character::gotoCommandNearby(CrewCommandType command, Point target, int radius) {
    const Point here = movement_.currentTile;
    const auto isNearer = [here](Point a, Point b) { return (a - here).lengthSquared() < (b - here).lengthSquared(); };

    for (int ring = 1; ring < radius; ++ring) {
        std::vector<Point> candidates;
        for (int n = -ring; n <= ring; ++n) {
            // Corners belong to two sides, so ring 1 yields 12 entries for 8 tiles. A repeat costs
            // no more than a second failed gotoCommand.
            for (const Point offset : {Point(n, ring), Point(n, -ring), Point(ring, n), Point(-ring, n)}) {
                candidates.push_back(target + offset);
            }
        }
        // Nearest first, so that one path search usually settles it.
        std::stable_sort(candidates.begin(), candidates.end(), isNearer);
        for (const Point tile : candidates) {
            if (gotoCommand(command, tile, target)) return true;
        }
    }
    return false;
}

void Character::showActionCommand(CrewCommandType command, Point tile) {
    // The markers of an order that this one replaces would otherwise stay until it ends.
    removeActionMarker();
    removeSelectionTiles();
    for (const CommandCue& cue : kCommandCues) {
        if (cue.command != command) continue;
        if (cue.sound) AVManager::sharedManager()->playSoundEffect(cue.sound);
        if (cue.marker) showAction(cue.marker, tile);
    }
}

void Character::startNextCommand() {
    startNextCommandWithDstTile(orders_.nextActionMoveTile,
                                startTile(movement_.currentTile, orders_.nextActionMoveTile));
}

void Character::startNextCommandWithDstTile(Point /*tile*/, TilePath path) {
    orders_.standingIdleTime = 0;
    movement_.curDirectionType = kDirectionCurrent;
    orders_.actionTimer = 0;
    stopAllActions();
    changeAnimationForced("stand");

    orders_.currentCommand = orders_.nextCommand;
    // These two have nothing to do on arrival. For the rest the flag must be up before followPath,
    // since moveCompletedWithDestination acts only if it is set.
    if (orders_.currentCommand != kCrewCommandNone && orders_.currentCommand != kCrewCommandStanding) {
        orders_.isGoingToPerformAction = true;
        orders_.isPerformingAction = false;
    }
    followPath(std::move(path));
}

void Character::moveCompleted() {
    if (!actionable()) return;
    if (hasReachedDestination()) return moveCompletedWithDestination(true);

    // A path may end on somebody's feet. That suits a pursuer, but anyone else would wait there for ever.
    const Point destination = movement_.currentDstTile;
    const bool isTaken = isHuman() && !combat_.targetEnemy && !getGameLayer()->isTileOpen(destination, this);
    if (isTaken) {
        const Point gap = destination - movement_.currentTile;
        // Next to a taken tile is close enough, diagonals included: a gap of (1, -1) ends the walk
        // here, (2, 0) does not. Passing false still performs the order but keeps the character
        // from using the room's machine.
        if (std::abs(gap.x) <= 1 && std::abs(gap.y) <= 1) return moveCompletedWithDestination(false);
    } else if (moveToTile(destination)) {
        return;
    }

    // gotoCommand overwrites cmdTileCoord for a grenade, and here it is given the destination as
    // the action tile. Restoring the old value keeps the throw aimed at the original target.
    const Point actionTile = orders_.cmdTileCoord;
    const bool hasSecondBest = gotoCommandNearby(orders_.currentCommand, destination, kSecondBestRadius);
    orders_.cmdTileCoord = actionTile;
    if (!hasSecondBest && isTaken) moveToTile(destination);
}

void Character::moveCompletedWithDestination(bool reached) {
    // Comes before performAction, or it would stop the actions and replace the animation that the
    // act has just begun.
    endCurrentAction();
    if (orders_.isGoingToPerformAction) performAction();

    if (orders_.currentCommand == kCrewCommandAttack) return;
    // A finished command becomes kCrewCommandStanding for a human and kCrewCommandNone for anyone
    // else, on which updateAI asks for a new squad priority. The room branch runs when the command
    // is already kCrewCommandNone, as after an assignment, so the character sets to work at once.
    if (orders_.currentCommand != kCrewCommandNone) {
        orders_.currentCommand = isHuman() ? kCrewCommandStanding : kCrewCommandNone;
    } else if (HVRoom* room = career_.roomAssignment; room && reached) {
        if (const auto* use = room->useObjFromTile(movement_.currentTile))
            performUseMachine(use->gid, use->upgradeIndex);
    }
}

void Character::endCurrentAction() {
    removeActionMarker();
    removeSelectionTiles();
    stopAllActions();
    changeAnimation("stand");
    movement_.collisionAvoidCount = 0;
    dropPath();
}

void Character::performUseMachine(unsigned useTileGid, int upgradeIndex) {
    changeAnimation("use", useTileGid == kUseTileFacingNW ? kDirectionNW : kDirectionNE);
    if (HVRoom* room = career_.roomAssignment) room->runUseAnimationForUpgrade(upgradeIndex);
}

void Character::performAction() {
    orders_.isGoingToPerformAction = false;
    switch (orders_.currentCommand) {
        case kCrewCommandGoto: {
            const bool standsGuard = career_.assignmentType == kAssignmentTac;
            // Someone assigned to kAssignmentTac stays on guard: moveCompletedWithDestination
            // returns early on kCrewCommandAttack and so does not turn it into standing.
            orders_.currentCommand = standsGuard ? kCrewCommandAttack : kCrewCommandStanding;
            if (standsGuard) orders_.isPerformingAction = true;
            break;
        }
        case kCrewCommandAssign:
            completeAssignment();
            changeAnimation("stand");
            break;
        case kCrewCommandRevive: performRevive(); break;
        case kCrewCommandGrenade:
            throwGrenade();
            spendRoomAction("token_grenade");
            break;
        case kCrewCommandSentry: performDeploySentry(); break;
        case kCrewCommandAttack: orders_.isPerformingAction = true; break;
        // kCrewCommandReturnToPost from cancelCommand ends up here, and kCrewCommandNone then lets
        // the character use the machine at the post.
        default: orders_.currentCommand = kCrewCommandNone; break;
    }
}

void Character::completeAssignment() {
    assignToRoom(orders_.commandTargetRoom);
    orders_.currentCommand = orders_.nextCommand = kCrewCommandNone;
    orders_.nextActionMoveTile = kNoTile;
    orders_.isGoingToPerformAction = false;
    orders_.isPerformingAction = true;
    orders_.commandTargetRoom.reset();
}

void Character::performRevive() {
    orders_.isPerformingAction = true;
    Character* patient = orders_.commandTargetCharacter;
    // Too late to help, so neither the token nor the cooldown is spent.
    if (!patient || patient->getIsDead()) return;

    patient->revive(patient->getHpMax() * kRevivedHealthFraction *
                    getGameManager()->bonusFloatForKey("BonusReviveHealth"));
    patient->changeAnimationForced("stand");  // also when another's revive came first
    showJumpingLabel(addLabel("OK", {100, 100, 255}, patient->getPosition(), kTagRevivedLabel), 1, 0);
    orders_.commandTargetCharacter.reset();
    spendRoomAction("token_revive");
}

void Character::performDeploySentry() {
    orders_.isPerformingAction = true;
    Sentry* sentry = CharacterManager::sharedManager()->createSentry(getGameLayer(), getTileMap());
    if (!sentry) return;
    sentry->setPosition(centerOfTile(orders_.cmdTileCoord));
    spendRoomAction("token_sentry");
}

void Character::spendRoomAction(const std::string& token) {
    startRoomActionCooldown();
    getGameManager()->removeToken(token);
}

void Character::halt() {
    // In the middle of an action or a standing attack only the running actions stop, and the
    // command is kept. Otherwise the order is given up and will not be performed.
    if (orders_.actionTimer > 0 || isStandingAttack()) return stopAllActions();
    endCurrentAction();
    orders_.isGoingToPerformAction = false;
    if (orders_.currentCommand != kCrewCommandNone) orders_.currentCommand = kCrewCommandStanding;
}

void Character::cancelCommand() {
    deselect();
    removeActionMarker();
    removeSelectionTiles();
    orders_.commandTargetRoom.reset();

    if (HVRoom* room = career_.roomAssignment) {
        const Point post = room->openTileFromTile(movement_.currentTile);
        if (post == kNoTile) return;
        if (look_.targetSprite) look_.targetSprite->setVisible(false);
        queueCommand(kCrewCommandReturnToPost, post);
    } else {
        orders_.currentCommand = kCrewCommandNone;
        walkAround();
    }
}

}  // namespace halvane
