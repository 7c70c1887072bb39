// A crew member's life aboard: hiring, its post, what it does unbidden in each frame, and its saved record.
#include "classes/HVGlobals.h"
#include "classes/characters/CrewMember.h"
#include "classes/characters/CrewMemberType.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/RoomManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVTask.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr float kPulseSeconds = 0.2f;
constexpr float kAutoAssignSeconds = 30;
constexpr int kAutoAssignTries = 20;
constexpr float kMachineVisitChance = 0.65f;

// Indexed by AssignmentType.
constexpr const char* kUniformColors[] = {"white", "yellow", "blue", "red"};

/// Counts down, and carries the remainder into the next pulse.
bool isPulseDue(float& timer, float dt) {
    // With 0.05 left and a frame of 0.08 the timer falls to -0.03, the pulse is due, and 0.17
    // remains until the next. A frame longer than a pulse leaves the timer behind, and the
    // following calls catch up one pulse at a time.
    timer -= dt;
    if (timer > 0) return false;
    timer += kPulseSeconds;
    return true;
}

}  // namespace

// Returns null if initialisation fails. The guid also serves as the node's tag, so it is assigned
// first.
CrewMember* CrewMember::hireCrewMember(const std::string& firstName, const std::string& lastName,
                                       const std::string& gender, const std::string& race, const std::string& skin,
                                       GameLayer* layer, KVTMXTiledMap* map) {
    auto* crew = makeInitialised<CrewMember>(firstName, lastName, gender, race, skin, layer, map);
    if (!crew) return nullptr;
    crew->setGuid(GameManager::nextGUID());
    crew->setTag(static_cast<int>(crew->getGuid()));
    crew->resetNextSkillLevels();
    crew->setCurrentCommand(kCrewCommandStanding);
    crew->changeAnimationForced("stand");
    return crew;
}

CrewMember* CrewMember::hireCrewMember(const CrewMemberType* type, GameLayer* layer) {
    if (!type || !layer) return nullptr;
    CrewMember* crew = hireCrewMember(type->getFirstName(), type->getLastName(), type->getGender(), type->getRace(),
                                      type->getSkin(), layer, layer->getTileMap());
    if (!crew) return nullptr;
    crew->setRaceName(type->getRaceName());
    // A new hire starts with full hit points.
    crew->setHp(crew->getHpMax());
    crew->moveToSpawnPosition();
    crew->changeAnimation("stand");
    return crew;
}

bool CrewMember::init(const std::string& firstName, const std::string& lastName, const std::string& gender,
                      const std::string& race, const std::string& skin, GameLayer* layer, KVTMXTiledMap* map) {
    // The base class comes first: the halo and the marker below are added to the tile map, and the
    // weapon defaults only fill what it left empty.
    if (!Character::init(firstName, lastName, gender, race, layer, map)) return false;
    identity_.uniform = kUniformColors[kAssignmentNone];
    identity_.skin = skin;
    if (combat_.weaponType.empty()) combat_.weaponType = "photon";
    if (combat_.weaponAnimName.empty()) combat_.weaponAnimName = "projectile_red";
    skills_.nextSkillLevels = HVResource::create(0, 0, 0);
    createHalo();
    createRankUpMarker();
    offerTasks({kCrewCommandGoto, kCrewCommandAssign});
    return true;
}

// Replaces the whole list, and a command for which the game has no task is left out.
void CrewMember::offerTasks(std::initializer_list<CrewCommandType> commands) {
    duty_.shipTasks.clear();
    for (const CrewCommandType command : commands) {
        if (HVTask* task = getGameManager()->taskWithCommand(command)) duty_.shipTasks.emplace_back(task);
    }
}

void CrewMember::moveToSpawnPosition() {
    setPosition(centerOfTile(spawnTileWithTileMap(getTileMap())));
    fixPositionWithFire(true);
}

// The halo is updated before the pause is checked, so it still appears and fades while the game
// stands still.
void CrewMember::update(float dt) {
    Character::update(dt);
    updateHalo(dt);
    if (getIsPaused()) return;

    // Whoever burns or flies from a blast gives no orders to itself: those would end the fire or the flight.
    if (selectable()) {
        updatePassiveRepair(dt);
        updateAutoAssign(dt);
        updateWorkOrGuard(dt);
    }
    updateTargetedEnemyTargetSprite();
    // Asked again, because the steps in between may have changed the answer.
    if (selectable()) moveTowardTargetUnlessEngaged(dt);
    updateSkills(dt);
}

void CrewMember::updatePassiveRepair(float dt) {
    // The order matters: the timer runs only while the crew member stands idle, so time spent on
    // other things does not count towards a pulse.
    if (!isStandingIdle() || !isPulseDue(duty_.commandPassiveTimer, dt)) return;
    if (career_.assignmentType == kAssignmentEng) updateRepair(kPulseSeconds);
}

// After more than 30 seconds without a post the crew member heads for the bridge, or for the
// engine room if the bridge is full. When neither has a place, the full wait starts over.
void CrewMember::updateAutoAssign(float dt) {
    if (!HVGlobals::AutoAssignEnabled || career_.assignmentType != kAssignmentNone || orders_.commandTargetRoom) return;
    duty_.unassignedTimer += dt;
    if (duty_.unassignedTimer <= kAutoAssignSeconds) return;

    HVRoom* room = getGameManager()->builtRoomWithId("bridge");
    if (room && room->isFull()) room = getGameManager()->builtRoomWithId("engine");
    if (!room || room->isFull()) {
        duty_.unassignedTimer = 0;
        return;
    }
    // Without a way into the room it tries again in the next frame.
    for (int attempt = 0; attempt < kAutoAssignTries; ++attempt) {
        if (!gotoCommand(kCrewCommandAssign, room->openTileFromTile(movement_.currentTile))) continue;
        leaveRoom();
        removeSelectionTiles();
        // A target room makes the check at the top return, so the crew member is not sent off a
        // second time.
        setCommandTargetRoom(room);
        duty_.unassignedTimer = 0;
        return;
    }
}

// Either works or guards: the combat branch is reached only when no work was left at the start of
// the frame. Work that ends in this frame therefore delays fighting until the next one.
void CrewMember::updateWorkOrGuard(float dt) {
    if (orders_.actionTimer > 0) {
        orders_.actionTimer -= dt;
        if (orders_.actionTimer > 0) return;
        // The shutdown poses end in startNextCommand, so the command to follow is set before
        // either shutdown begins.
        orders_.nextCommand = kCrewCommandStanding;
        removeSelectionTiles();  // of work that was finished by other hands, or is out of reach now
        if (orders_.isHealing) shutdownHeal();
        if (orders_.isRepairing) shutdownRepair();
    } else if (isTactical() && isPulseDue(duty_.combatTimer, dt)) {
        const CrewCommandType command = orders_.currentCommand;
        if (isStandingIdle() || command == kCrewCommandAttack || command == kCrewCommandAttackOrder) updateCombat();
    }
}

// A null room is ignored, and a full one only produces a message, so in both cases the crew member
// keeps the old post.
void CrewMember::assignToRoom(HVRoom* room) {
    if (!room) return;
    if (room->isFull()) {
        getGameLayer()->flashMessage(formatText("%s was not assigned, %s Max Reached!", fullName(), room->getName()));
        return;
    }

    leaveRoom();
    setRoomAssignment(room);
    career_.assignmentType = room->getAssignmentType();
    getGameManager()->rostersChanged();
    MissionManager::sharedManager()->triggerCondition("crew_assigned");
    room->getAssignments().emplace_back(this);
    // Depends on the tile the crew member stands on now. loadDict restores the position first, so
    // a member saved inside the room counts as inside at once.
    career_.insideAssignedRoom = room->roomTileBounds().containsPoint(movement_.currentTile);
    if (career_.insideAssignedRoom) RoomManager::sharedManager()->addRoomChangeToQueue(room);
    // Changes only the name; the new colour shows when the next animation is chosen.
    identity_.uniform = kUniformColors[career_.assignmentType];
    MissionManager::sharedManager()->triggerCondition("assigned_to_room", room->getRoomId());
}

void CrewMember::unassign() {
    if (HVRoom* room = career_.roomAssignment) {
        // Done while the room is still known, since the assignment is cleared next.
        if (career_.insideAssignedRoom) RoomManager::sharedManager()->addRoomChangeToQueue(room);
        career_.roomAssignment.reset();
        career_.assignmentType = kAssignmentNone;
        getGameManager()->rostersChanged();
        offerTasks({kCrewCommandAssign});
        identity_.uniform = kUniformColors[kAssignmentNone];
    }
    career_.insideAssignedRoom = false;
}

// Picks an idle stroll. With a post, 65 in 100 walks aim for a tile where something is used and
// the others for an open tile of the same room; without one, any room of the ship may be drawn.
void CrewMember::walkAround() {
    if (!moveable()) return;
    changeAnimation("stand");
    if (orders_.currentCommand != kCrewCommandNone) return;

    const Point here = movement_.currentTile;
    HVRoom* room = career_.roomAssignment;
    Point tile = room && randomFraction() < kMachineVisitChance ? room->findRandomUseTileFromTile(here) : kNoTile;
    if (const auto& rooms = getGameManager()->getRooms(); !room && !rooms.empty()) {
        room = rooms[randomBelow(static_cast<std::uint32_t>(rooms.size()))];
    }
    if (!room) return;
    // Also the way out when the room offered no tile for use.
    if (tile == kNoTile) tile = room->openTileFromTile(here);
    // The search for an open tile can fail too, so the result is checked before anything is
    // stopped.
    if (!getGameLayer()->isWalkable(tile) || !room->containsTile(tile)) return;

    // Comes before the move, which it would otherwise cancel. It also deselects the crew member.
    stopAllActions();
    if (moveToTile(tile)) combat_.attackRateCooldownTimer = 0;
}

void CrewMember::stopAllActions() {
    Character::stopAllActions();
    if (halo_.haloSprite) halo_.haloSprite->stopAllActions();
    deselect();
}

void CrewMember::cleanup() {
    // The room keeps its own list of assigned crew, and an entry left there would still take up a
    // place.
    if (HVRoom* room = career_.roomAssignment) std::erase(room->getAssignments(), this);
    Character::cleanup();
}

void CrewMember::setIsDying(bool flag) {
    Character::setIsDying(flag);
    if (flag && isHuman()) announceDeath();
}

// Extends the base record. A crew member without a post writes neither room key, and loadDict then
// assigns no room.
Value CrewMember::dataDictVersion1() const {
    Value record = Character::dataDictVersion1();
    record.erase("v");
    if (const HVRoom* room = career_.roomAssignment) {
        record.set("rgid", room->getGuid());
        record.set("rid", room->getRoomId());
    }
    record.set("cap", isCaptain_);
    record.set("gft", isGift_);
    // A line without a skill action yet has no name to write.
    for (const auto& [key, name] :
         {std::pair{"skeg", &skills_.skillEng}, {"sksc", &skills_.skillSci}, {"sktc", &skills_.skillTac}}) {
        if (!name->empty()) record.set(key, *name);
    }
    record.set("sleg", career_.skillLevels.getEng());
    record.set("slsc", career_.skillLevels.getSci());
    record.set("sltc", career_.skillLevels.getTac());
    return record;
}

void CrewMember::loadDict(const Value& record) {
    Character::loadDict(record);
    // The base method returns early for such a record without reporting it, so the test is
    // repeated here.
    if (record["v"].asInt() == kUnreadableRecordVersion) return;

    // Before the room, whose output counts the captain twice.
    isCaptain_ = record["cap"].asBool();
    if (isCaptain_) identity_.characterId = kCaptainId;
    isGift_ = record["gft"].asBool();

    // The room's id takes precedence, and the guid is used only when the record has no id.
    if (record.has("rid")) {
        assignToRoom(getGameManager()->builtRoomWithId(record["rid"].asString()));
    } else if (const int roomGuid = record["rgid"].asInt(); roomGuid > 0) {
        assignToRoom(getGameManager()->builtRoomWithGuid(roomGuid));
    }

    skills_.skillEng = record["skeg"].asString();
    skills_.skillSci = record["sksc"].asString();
    skills_.skillTac = record["sktc"].asString();
    const auto level = [&record](std::string_view key) {
        // A saved level outside the range from 0 to kMaxSkillLevel is brought to the nearest
        // limit.
        return std::clamp(record[key].asFloat(), 0.0f, kMaxSkillLevel);
    };
    career_.skillLevels = HVResource::create(level("sleg"), level("slsc"), level("sltc"));
    resetNextSkillLevels();
    loadHp(record);  // again, now that the skills have raised the maximum
    // Only a saved idle state is restored; otherwise the command the crew member already has stays
    // in force.
    if (record["id"].asBool()) orders_.currentCommand = kCrewCommandNone;
}

}  // namespace halvane
