// How rooms are made, built into the ship, torn down and saved.
#include "classes/characters/CrewMember.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/objects/HVDamage.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVTask.h"
#include "classes/objects/HVWeapon.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr int kRecordVersion = 2;
// Added on top of the cost in roomWithName, so a cost of 50 becomes 150 in each of the three parts
// of buildCost_.
constexpr float kSlotSurcharge = 100;
constexpr unsigned kTypeMaxAssignments = 3;
constexpr int kOverlayOpacity = 200;
constexpr std::array<const char*, 4> kAssignmentNames = {"", "eng", "sci", "tac"};

// Drops the fraction towards zero, so a corner at (12.5, 7.9) becomes tile (12, 7).
Point truncated(Point tile) {
    return {std::trunc(tile.x), std::trunc(tile.y)};
}

}  // namespace

bool HVRoom::init() {
    guid_ = GameManager::nextGUID();
    return true;
}

// Makes a plain room from code: the id is the lowercased name, while emptyRoomSize keeps the
// name's case, and destroyRoom compares that text with "large" exactly.
HVRoom* HVRoom::roomWithName(const std::string& name, const std::string& desc,
                             const std::vector<Ref<HVTask>>& /*tasks*/, AssignmentType assignmentType,
                             unsigned maxAssignments, float cost) {
    HVRoom* room = create();
    Info& info = room->info_;
    info.roomId = lowercaseString(name);
    info.name = name;
    info.desc = desc;
    info.emptyRoomSize = name;
    info.assignmentType = assignmentType;
    info.maxAssignments = maxAssignments;
    const float price = cost + kSlotSurcharge;
    room->buildCost_ = {price, price, price};
    room->alerts_.noCrew = GameObject::create();
    room->alerts_.broken = GameObject::create();
    return room;
}

HVRoom* HVRoom::roomWithDict(const Value& dict) {
    HVRoom* room = create();
    Info& info = room->info_;
    info.roomId = dict["id"].asString();
    info.name = dict["name"].asString();
    info.desc = dict["desc"].asString();
    info.iconFilename = dict["roomIcon"].asString();
    room->iconFilenameOn_ = dict["roomIconOn"].asString();
    info.selectionAudioFilename = dict["soundSelected"].asString();
    info.previewRoomFilename = dict["previewRoomFilename"].asString();
    info.tilemapFilename = dict["tilemapFilename"].asString();
    info.prodTokenSet = dict["prodTokenSet"].asStrings();
    info.costTokenSet = dict["costTokenSet"].asStrings();
    info.allowDelete = dict["allowDelete"].asBool(true);
    info.overlayFilename = dict["roomSelectionOverlay"].asString();
    info.roomTypeName = dict["roomType"].asString();
    info.roomSelectionOverlayOffset = dict["roomSelectionOverlayOffset"].asPoint();
    info.assignmentType = assignmentTypeByName(dict["assignmentType"].asString());
    // The capacity is not read from the dictionary; it is fixed at three for a room made here.
    info.maxAssignments = kTypeMaxAssignments;

    room->makeSelectionOverlay();
    room->alerts_.noCrew = GameObject::create(formatText("%s_00.png", "no_crew_alert"));
    room->alerts_.broken = GameObject::create(formatText("%s_00.png", "broken_room_alert"));
    return room;
}

// Copies the description, corners and assignments, but not guid_, upgrades_, buildCost_ or the
// production progress. The weapon pointers are shared with the source until buildRoom replaces
// them through copyWeaponsFrom.
HVRoom* HVRoom::copy() const {
    HVRoom* room = create();
    room->info_ = info_;
    room->corners_ = corners_;
    room->production_.threshold = production_.threshold;
    room->production_.type = production_.type;
    room->weapons_ = weapons_;
    room->assignments_ = assignments_;
    room->assignmentTasks_ = assignmentTasks_;
    room->makeSelectionOverlay();
    room->alerts_.noCrew = GameObject::create();
    room->alerts_.broken = GameObject::create();
    return room;
}

void HVRoom::makeSelectionOverlay() {
    if (info_.overlayFilename.empty()) return;
    roomSelectionOverlay_ = GameObject::create(info_.overlayFilename);
    if (roomSelectionOverlay_) roomSelectionOverlay_->setOpacity(kOverlayOpacity);
}

std::string HVRoom::assignmentNameByType(unsigned type) {
    // Types 0 to 3 index the table; 4 and above give an empty text instead of reading past its
    // end.
    return type < kAssignmentNames.size() ? kAssignmentNames[type] : "";
}

AssignmentType HVRoom::assignmentTypeByName(std::string_view name) {
    for (AssignmentType type : {kAssignmentEng, kAssignmentSci, kAssignmentTac}) {
        if (name == kAssignmentNames[type]) return type;
    }
    return kAssignmentNone;
}

// Called on the empty slot, with the room type as the template. The slot supplies the place and
// size, the type supplies the content, and both leave their lists of choices until destroyRoom
// puts them back. A null type or map returns null before anything has changed.
HVRoom* HVRoom::buildRoom(HVRoom* roomType, KVTMXTiledMap* shipMap, WalkableGrid* grid) {
    if (!roomType || !shipMap) return nullptr;
    HVRoom* room = roomType->copy();
    room->info_.emptyRoomSize = info_.emptyRoomSize;
    // The copy still has the type's corners, so the slot's must replace them before the tiles are
    // drawn and the centre is worked out.
    room->setCorners(truncated(corners_.ne), truncated(corners_.sw));
    updateTileMap(shipMap, room->plan(), room->corners_.ne, grid);

    room->copyWeaponsFrom(*roomType);
    room->upgrades_ = Value::array(roomType->upgrades_.items());
    room->defaultObject_ = roomType->defaultObject_.isDict() ? roomType->defaultObject_.shallowCopy() : Value::dict();
    const Point center = shipMap->centerForTileCoord(room->centerTileCoord());
    room->alerts_.noCrew->setPosition(center);
    room->alerts_.broken->setPosition(center);
    room->isBuiltRoom_ = true;
    // Has to be set before updateOfflineStatus, which refreshes the charge rate just for rooms
    // that have a slot behind them.
    room->emptyRoom_ = this;
    room->availableRoomType_ = roomType;

    GameManager* game = GameManager::sharedManager();
    std::erase(game->getEmptyRooms(), this);
    std::erase(game->getAvailableRoomTypes(), roomType);
    game->getRooms().emplace_back(room);
    game->getRoomByIdDict()[room->getRoomId()] = room;
    MissionManager::sharedManager()->triggerCondition("room_built");

    room->refreshUpgrades();
    room->updateOfflineStatus();
    room->refreshChargeRate();
    return room;
}

// Gives the room weapons of its own. Each goes both into weapons_ and into the shared combat list,
// so whoever drops a weapon must take it out of both, as destroyRoom does.
void HVRoom::copyWeaponsFrom(const HVRoom& roomType) {
    weapons_.clear();
    for (const HVWeapon* original : roomType.weapons_) {
        HVWeapon* weapon = HVWeapon::weaponWithWeapon(original);
        weapon->setRoomGuid(guid_);
        weapons_.emplace_back(weapon);
        GameManager::sharedManager()->getCombatWeapons().emplace_back(weapon);
    }
}

void HVRoom::destroyRoom() {
    GameManager* game = GameManager::sharedManager();
    // Must come before cleanup, which drops upgrades_. Counting from 1 leaves the first upgrade's
    // state and bonus as they are.
    for (std::size_t index = 1; index < upgrades_.size(); ++index) {
        upgrades_.at(index).set("State", "locked");
        withdrawBonus(upgrades_.at(index));
    }
    releaseCrew();
    for (const Ref<HVWeapon>& weapon : weapons_) std::erase(game->getCombatWeapons(), weapon.get());
    weapons_.clear();
    detach(charge_.label);
    cleanup();

    if (GameLayer* layer = GameManager::gameLayer()) {
        const char* file = info_.emptyRoomSize == "large" ? "emptyroom-large.tmx" : "emptyroom-small.tmx";
        updateTileMap(layer->getTileMap(), KVTMXTiledMap::create(file), corners_.ne, layer->getWalkableGrid(),
                      kEmptyTint);
    }
    if (emptyRoom_) {
        game->getEmptyRooms().push_back(emptyRoom_);
        // What still burns or is cracked here now lies in the slot.
        for (HVDamage* damage : std::exchange(tileDamages_, {})) {
            damage->setRoom(emptyRoom_);
            emptyRoom_->tileDamages_.emplace_back(damage);
        }
    }
    if (availableRoomType_) game->getAvailableRoomTypes().push_back(availableRoomType_);
    game->getRoomByIdDict().erase(info_.roomId);
    // Kept last, so that no member is read after the list lets go of the room.
    std::erase(game->getRooms(), this);
}

void HVRoom::releaseCrew() {
    // The list is emptied before the loop starts, so an unassign that edits assignments_ cannot
    // disturb the iteration.
    for (Character* character : std::exchange(assignments_, {})) character->unassign();
    // Crew who were sent here but may not be assigned yet would otherwise keep a pointer to a room
    // that is gone.
    for (CrewMember* crew : GameManager::sharedManager()->getCrewMembers()) {
        if (crew->getCommandTargetRoom() == this) crew->setCommandTargetRoom(nullptr);
    }
}

// Takes the room's nodes off the map and drops its upgrade data; afterwards refreshUpgrades
// returns at once because upgrades_ is null.
void HVRoom::cleanup() {
    for (const auto& entry : machines_.sprites) {
        entry.second->removeAllChildren();
        entry.second->removeFromParent();
    }
    removeProductionBar();
    detach(production_.icon);
    detach(roomSelectionOverlay_);
    detach(alerts_.noCrew);
    detach(alerts_.broken);
    machines_.useTiles.clear();
    machines_.inUse = nullptr;
    upgrades_ = nullptr;
    defaultObject_ = nullptr;
}

// Unlocked upgrades are saved as indices, not as contents: with the first and third of three
// unlocked, upgs holds 0 and 2. Reading them back therefore depends on the order of upgrades_
// staying the same.
Value HVRoom::dataDict() const {
    Value unlocked = Value::array();
    for (std::size_t index = 0; index < upgrades_.size(); ++index) {
        if (isUnlocked(upgrades_.at(index))) unlocked.push(index);
    }
    return Value::dict({{"v", kRecordVersion},
                        {"gid", guid_},
                        {"id", info_.roomId},
                        {"nm", info_.name},
                        {"ct", stringFromPoint(centerTileCoord())},
                        {"upgs", unlocked}});
}

}  // namespace halvane
