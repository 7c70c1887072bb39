// Walking a path tile by tile: waiting for others, side-stepping, wandering and holding doors.
#include "classes/ScreenMetrics.h"
#include "classes/ai/WalkableGrid.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/RoomManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

using character_state::Gait;

/// Points a second at a move rate of 1; a path step divides it by the content scale, a random side-step does not.
constexpr float kWalkPointsPerSecond = 28;
constexpr float kIdleWalkSeconds = 4;
// Taken off per call, not scaled by the frame time: a wait of 0.3 lasts about six blocked steps
// and one of 0.9 about eighteen.
constexpr double kPatienceLostPerBlockedStep = 0.05;
// The third wait to run out makes the character give way.
constexpr int kWaitsBeforeGivingWay = 2;
// Seconds: the shortest wait of one who is blocked, or of a boarder before it wanders off, and how much longer
// chance may make it.
constexpr float kBlockedWaitShortest = 0.3f;
constexpr float kBlockedWaitSpread = 0.6f;
constexpr float kWanderWaitShortest = 0.4f;
constexpr float kWanderWaitSpread = 0.6f;
constexpr float kDoorwayPatienceSeconds = 3;
constexpr float kProwlSightTiles = 30;
constexpr int kSpawnSearchRadius = 10;

constexpr DirectionType kRandomTurns[] = {kDirectionNE, kDirectionSE, kDirectionSW, kDirectionNW};

// The head of the path can be the tile the walker is already on, since a tile is dropped only when
// its centre is reached; such tiles are passed over. Without a path the answer is kNoTile.
Point nextTileOf(const Character& walker) {
    for (const Point tile : walker.getAStarPath()) {
        if (tile != walker.getCurrentTile()) return tile;
    }
    return kNoTile;
}

/// Two of the crew who meet head on where there is no way round would wait for each other for ever: they change places.
void squeezePastOncoming(Character& walker) {
    const Point here = walker.getCurrentTile();
    const Point ahead = nextTileOf(walker);
    for (CrewMember* other : GameManager::sharedManager()->getCrewMembers()) {
        // Both must want the other's tile. The partner must also be free to move, or it would be
        // dragged out of what it is doing.
        if (other->getCurrentTile() != ahead || nextTileOf(*other) != here || !other->moveable()) continue;
        const Point position = walker.getPosition();
        walker.setPosition(other->getPosition());
        other->setPosition(position);
        for (Character* each : std::initializer_list<Character*>{&walker, other}) {
            // The old paths start from the places just given up, so each plans again to the
            // destination it already had.
            each->moveToTile(each->getCurrentDstTile());
        }
        return;
    }
}

}  // namespace

// Plans a path without changing the character. The tiles of other characters able to act are
// handed to the search as occupied; its own is left out, or it would stand in its own way. An
// empty path means there is no route, no grid or no tile to go from or to.
TilePath Character::startTile(Point from, Point to) {
    WalkableGrid* grid = getGameLayer()->getWalkableGrid();
    if (!grid || from == kNoTile || to == kNoTile) return {};

    const auto& characters = getGameManager()->getCharacters();
    std::vector<Point> occupied;
    occupied.reserve(characters.size());
    for (const Character* other : characters) {
        if (other != this && other->actionable()) occupied.push_back(other->getCurrentTile());
    }
    return grid->findPath(from, to, occupied);
}

// Tests the target first, which spares the path search when it is not open.
bool Character::canReachTile(Point target, Point from) {
    return getGameLayer()->isTileOpen(target, this) && !startTile(from, target).empty();
}

void Character::followPath(TilePath path) {
    if (path.empty()) return;
    // Read before the path is moved away on the next line. An empty path was turned back above, so
    // back() has something to return.
    movement_.currentDstTile = path.back();
    movement_.aStarPath = std::move(path);
    // Forgetting the heading makes the first step of the new path count as a turn, which sets the
    // picture to the new direction.
    movement_.curDirectionType = kDirectionCurrent;
}

// With kNoTile nothing changes and the present path goes on. When no route is found, the old path
// and destination are dropped, and one who is not human loses its order as well.
bool Character::moveToTile(Point tile) {
    if (tile == kNoTile) return false;
    if (TilePath path = startTile(movement_.currentTile, tile); !path.empty()) {
        followPath(std::move(path));
        return true;
    }
    dropPath();
    movement_.curDirectionType = kDirectionCurrent;
    movement_.currentDstTile = kNoTile;
    if (!isHuman()) orders_.currentCommand = kCrewCommandNone;
    return false;
}

// Having no destination counts as having arrived.
bool Character::hasReachedDestination() const {
    return movement_.currentDstTile == movement_.currentTile || movement_.currentDstTile == kNoTile;
}

void Character::updateMovement(float dt) {
    // An action under way holds the character still, and the turn and idle timers wait with it.
    if (orders_.actionTimer > 0) return;
    updateTurnTimer(dt);

    // A random walk takes precedence over the path, which is not followed until the timer has run
    // down.
    if (movement_.randomWalkTimer > 0) {
        movement_.randomWalkTimer -= dt;
        moveTorwardRandomDirection(dt);
        if (movement_.randomWalkTimer < 0) {
            movement_.randomWalkTimer = 0;
            moveCompleted();
        }
        return;
    }
    if (!moveable()) return;
    if (hasPath()) return moveAlongPath(dt);

    if (movement_.gait == Gait::kWalking) changeAnimationForced("stand");  // its path was taken away in mid-stride
    // Strolling is for those with nothing to do; an order or a salute keeps the character where it
    // is.
    if (orders_.currentCommand != kCrewCommandNone || orders_.isSaluting) return;
    // A timer that has run out rests at 0 for a frame before it is set again.
    if (movement_.idleWalkTimer <= 0) {
        movement_.idleWalkTimer = kIdleWalkSeconds;
    } else if ((movement_.idleWalkTimer -= dt) <= 0) {
        movement_.idleWalkTimer = 0;
        walkAround();
    }
}

void Character::updateTurnTimer(float dt) {
    if (movement_.turnTimer <= 0) return;
    movement_.turnTimer -= dt;
    if (movement_.turnTimer <= 0) {
        movement_.turnTimer = 0;
        // Once the turn has settled, going back the way it came is allowed again.
        movement_.previousDirection = kDirectionCurrent;
    }
}

void Character::showWalk() {
    changeAnimation("walk");
    movement_.gait = Gait::kWalking;
}

void Character::moveAlongPath(float dt) {
    if (!hasPath()) {
        movement_.isMoving = false;
        return;
    }

    const Point tile = movement_.aStarPath.front();
    // A leading tile whose centre was the last one reached is passed without a step, so a new path
    // does not pull the character back to it.
    if (tile != movement_.lastStepTile && !moveTorwardTile(tile, dt)) return;

    const HVRoom* room = orders_.commandTargetRoom;
    // Tested at each tile reached, so the assignment is completed at the first tile inside the
    // room and not at the end of the path. Returning before the erase leaves this tile at the
    // head, where lastStepTile lets a later call pass it.
    if (orders_.currentCommand == kCrewCommandAssign && room && room->containsTile(tile)) {
        completeAssignment();
        showWalk();  // in the new uniform, on to the chosen spot
        return;
    }
    movement_.aStarPath.erase(movement_.aStarPath.begin());
    if (!hasPath()) moveCompleted();
}

bool Character::moveTorwardTile(Point tile, float dt) {
    // Asked again on each step, because a tile that was open when the path was planned may have
    // been taken since.
    if (!getGameLayer()->isTileOpen(tile, this)) {
        if (movement_.gait != Gait::kWaiting) changeAnimationForced("stand");
        movement_.gait = Gait::kWaiting;
        collisionAvoidance();
        return false;
    }

    const Point center = centerOfTile(tile);
    const Point offset = center - getPosition();
    const DirectionType heading = directionFromVector(offset);
    const Point step = posVectorFromDirection(heading) * (kWalkPointsPerSecond / contentScale() * moveRateSkill() * dt);
    // When the step would cover the rest on both axes, the character is set exactly on the centre.
    // This prevents overshooting and turning back, and small errors do not add up from tile to
    // tile.
    if (std::abs(step.x) >= std::abs(offset.x) && std::abs(step.y) >= std::abs(offset.y)) {
        movement_.lastStepTile = tile;
        setPosition(center);
        return true;
    }

    setPosition(getPosition() + step);
    // One who is not human does not turn back to the direction it has just left until the turn
    // timer clears it, which keeps its picture from flickering between two headings. It still
    // moves.
    if (heading != movement_.curDirectionType && (isHuman() || heading != movement_.previousDirection)) {
        changeDirectionType(heading);
    } else if (movement_.gait != Gait::kWalking) {
        showWalk();
    }
    return false;
}

void Character::collisionAvoidance() {
    movement_.collisionAvoidTimer = static_cast<float>(movement_.collisionAvoidTimer - kPatienceLostPerBlockedStep);
    // Patience is not used up yet, so the character simply stands and tries again on its next
    // step.
    if (movement_.collisionAvoidTimer >= 0) return;
    movement_.collisionAvoidTimer = kBlockedWaitShortest + kBlockedWaitSpread * randomFraction();
    if (++movement_.collisionAvoidCount <= kWaitsBeforeGivingWay) return;

    // Reset before walkAround, which calls back here when it finds nowhere to go. That inner call
    // then starts a first wait and returns, so the two do not call each other without end.
    movement_.collisionAvoidCount = 0;
    movement_.collisionAvoidTimer = 0;
    if (orders_.currentCommand == kCrewCommandNone) {
        dropPath();
        movement_.currentDstTile = kNoTile;
        walkAround();
    } else if (identity_.isEnemy && !isHuman()) {
        // A boarder with an order keeps its path and wanders for 0.4 to 1 second to get clear of
        // the jam.
        movement_.randomWalkTimer = kWanderWaitShortest + kWanderWaitSpread * randomFraction();
    } else {
        moveCompleted();
        if (isHuman()) squeezePastOncoming(*this);
    }
}

// Looks at the tile under the new position, so steps within an open tile pass as well. When
// refused, the position is unchanged.
bool Character::tryStep(DirectionType direction, float distance) {
    const Point next = getPosition() + posVectorFromDirection(direction) * distance;
    if (!getGameLayer()->isTileOpen(tileAtPosition(next), this)) return false;
    setPosition(next);
    return true;
}

void Character::moveTorwardRandomDirection(float dt) {
    const float distance = moveRateSkill() * kWalkPointsPerSecond * dt;
    const DirectionType facing = movement_.curDirectionType;
    if (facing != kDirectionCurrent && tryStep(facing, distance)) {
        if (movement_.gait == Gait::kWaiting) showWalk();
        return;
    }
    // Blocked so soon after a turn, it waits for the timer; otherwise it would spin on the spot in
    // a corner.
    if (movement_.turnTimer > 0) return;

    // Neither the blocked direction nor the one it came from is drawn. That rules out at most two
    // of the four, so the loop always has a direction to find.
    DirectionType turn = facing;
    while (turn == facing || turn == movement_.previousDirection) turn = kRandomTurns[randomBelow(4)];
    // A refused turn leaves heading and timer as they were, so the next update draws again.
    if (!tryStep(turn, distance)) return;
    movement_.turnTimer = kTurnSeconds;
    movement_.previousDirection = facing;
    movement_.curDirectionType = turn;
    if (hazards_.isOnFire) return changeAnimationForced("onfire");
    changeAnimationForced("walk");
    movement_.gait = Gait::kWalking;
}

void Character::walkAround() {
    if (!moveable()) return;
    changeAnimation("stand");

    if (identity_.isEnemy) {
        // An enemy first looks for someone to go after; only if none is near or reachable does it
        // pick a room like the others.
        const Character* prey = LOSHelper::allyNearEnemy(this, kProwlSightTiles, getTileMap());
        if (prey && moveToTile(prey->getCurrentTile())) return;
    }
    const auto& rooms = getGameManager()->getRooms();
    if (!rooms.empty() && moveToTile(rooms[randomIndex(rooms.size())]->openTileFromTile(movement_.currentTile))) return;
    // Nowhere to go counts as being blocked, which spaces out further tries.
    collisionAvoidance();
}

// Moves the character only if its tile is not open, or is burning when fire is to be avoided. If
// no tile suits, it stays where it is.
void Character::fixPositionWithFire(bool avoidFire) {
    const GameLayer* layer = getGameLayer();
    const auto suits = [&](Point tile) {
        return layer->isTileOpen(tile, this) && !(avoidFire && layer->isFireAtTile(tile));
    };
    if (suits(movement_.currentTile)) return;

    const Size map = getTileMap()->getMapSize();
    const int rings = static_cast<int>(std::max(map.width, map.height));
    // Searches outward in diamonds, so the first match is a nearest one counted in steps along the
    // axes. Ring 1 is the four neighbours; ring 2 has eight tiles, from (0, -2) through (-1, -1)
    // and (1, -1) to (0, 2).
    for (int ring = 1; ring < rings; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            const int reach = ring - std::abs(dy);
            for (const int dx : {-reach, reach}) {
                const Point tile = movement_.currentTile + Point(dx, dy);
                if (suits(tile)) return setPosition(centerOfTile(tile));
            }
        }
    }
}

void Character::updateAvoidBlockingDoor(float dt) {
    if (getGameLayer()->isStandableTile(movement_.currentTile)) {
        movement_.stoodOnDoorTime = 0;
        return;
    }
    mind_.sidePriority = true;
    movement_.stoodOnDoorTime += dt;
    // One still on its way through is left alone for 3 seconds; one without a path is sent off at
    // once. In ticks of 0.4 seconds the eighth, at 3.2, is the first beyond the limit.
    if (movement_.stoodOnDoorTime <= kDoorwayPatienceSeconds && hasPath()) return;

    orders_.currentCommand = kCrewCommandGoto;
    if (HVRoom* room = career_.roomAssignment) {
        if (const Point tile = room->openTileFromTile(movement_.currentTile); tile != kNoTile)
            movement_.currentDstTile = tile;
    }
}

void Character::updateDoors(float /*dt*/) {
    GameLayer* layer = getGameLayer();
    const Point here = movement_.currentTile;
    const bool holdsDoor = movement_.currentDoor != kNoTile;

    if (layer->isDoorTriggerAtTile(here)) {
        if (holdsDoor) return;
        // A trigger tile may be the door itself or lie in front of it, in which case the door is
        // sought one tile ahead in the direction faced.
        const Point door =
            layer->isDoorAtTile(here) ? here : here + tileVectorFromDirection(movement_.curDirectionType);
        // Nothing is recorded, so a character that later turns to face the door still opens it.
        if (!layer->isDoorAtTile(door)) return;
        movement_.currentDoor = door;
        layer->openDoor(door);
    } else if (holdsDoor) {
        // The door is held until the character is off the trigger tiles, and passing one is the
        // moment to check whether it has gone in or out of its room.
        releaseDoor();
        refreshInsideAssignedRoom();
    }
}

void Character::refreshInsideAssignedRoom() {
    HVRoom* room = career_.roomAssignment;
    // Acts only when the answer differs from the stored one, so the room is queued once per
    // crossing.
    if (!room || room->roomTileBounds().containsPoint(movement_.currentTile) == career_.insideAssignedRoom) return;
    career_.insideAssignedRoom = !career_.insideAssignedRoom;
    RoomManager::sharedManager()->addRoomChangeToQueue(room);
}

void Character::releaseDoor() {
    // Given up before the others are asked: the list may include this character, whose own hold
    // would otherwise keep the door open.
    const Point door = std::exchange(movement_.currentDoor, kNoTile);
    if (door == kNoTile) return;
    // The last one through closes it.
    const auto& others = getGameManager()->getCharacters();
    const auto holdsIt = [door](const Character* other) { return other->getCurrentDoor() == door; };
    if (std::none_of(others.begin(), others.end(), holdsIt)) getGameLayer()->closeDoor(door);
}

Point Character::spawnTileWithTileMap(KVTMXTiledMap* map) {
    const Size tiles = map->getMapSize();
    const float side = map->getTileSize().height;  // objects of an isometric map are measured in tile heights

    std::vector<Point> spawns;
    if (const TmxObjectGroup* group = map->objectGroupNamed("SpawnPoints")) {
        for (const Value& object : group->objects) {
            if (object["type"].asString() != "CrewSpawn") continue;
            // The y axis is flipped and the object's height taken off: with a side of 32 on a map
            // 50 tiles high, a y of 320 and a height of 64 give 50 - 10 - 2 = 38.
            spawns.emplace_back(object["x"].asFloat() / side,
                                tiles.height - object["y"].asFloat() / side - object["height"].asFloat() / side);
        }
    }
    const Point spawn =
        spawns.empty() ? tiles.center() : spawns[randomBelow(static_cast<std::uint32_t>(spawns.size()))];
    // Positions and the map's centre, used when there are no spawn objects, can fall within a
    // tile, so they are rounded down to one before the search for an open tile nearby.
    return LOSHelper::closestOpenTile({std::floor(spawn.x), std::floor(spawn.y)}, kSpawnSearchRadius);
}

}  // namespace halvane
