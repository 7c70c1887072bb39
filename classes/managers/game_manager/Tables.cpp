// The loading of the game manager's data tables. A file that cannot be read leaves its table empty.
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/objects/HVTask.h"
#include "classes/objects/HVWeapon.h"

namespace halvane {

namespace {

// addToken() refuses a sixteenth token.
constexpr unsigned kTokenChestCapacity = 15;

struct TaskDefinition {
    const char* name;
    CrewCommandType command;
    ResourceType resource;
};
// Room descriptions name their tasks by these words, and taskWithName() compares them exactly,
// capitals included.
constexpr TaskDefinition kTasks[] = {
    {"Repair", kCrewCommandRepair, kResourceNone},   {"Assign", kCrewCommandAssign, kResourceNone},
    {"Goto", kCrewCommandGoto, kResourceNone},       {"Heal", kCrewCommandHeal, kResourceNone},
    {"Attack", kCrewCommandAttack, kResourceAttack}, {"Grenade", kCrewCommandGrenade, kResourceAttack},
    {"Revive", kCrewCommandRevive, kResourceRevive}, {"Sentry", kCrewCommandSentry, kResourceNone},
};

// An entry without an id stays out of the table, though it remains in the list it came from. The
// table must share the entry with that list: unlocking goes through the table, while saving walks
// the systems list to find what is open.
void enterById(const Value& table, const Value& entry) {
    if (entry.has("id")) table.set(entry["id"].asString(), entry);
}

}  // namespace

// Weapons and tasks have to be ready before the rooms, because makeRoomType() looks both up. A
// room built earlier would come out without them.
void GameManager::setup() {
    availableWeapons_ = loadPropertyList("weapons.plist");
    ranks_ = loadPropertyList("ranks.plist");
    tokenTypes_ = loadPropertyList("tokens.plist");
    setupSkills();
    setupAvailableTasks();
    setupGalaxy();
    roomByIdDict_.clear();
    setupAvailableRoomsWithFile("rooms-all.plist");

    animFormatByAction_ = loadPropertyList("actions-aliens.plist");
    if (!animFormatByAction_.isDict()) animFormatByAction_ = Value::dict();

    shipStats_ = HVShipHUD::create();
    if (!shipName_.empty()) shipStats_->setTitle(capitalized(shipName_));

    maxTokens_ = kTokenChestCapacity;
    zoomScale_ = 1;
    seenHireMenuAlready_ = false;
}

void GameManager::setupSkills() {
    // An unreadable skills file leaves the skills loaded before in place.
    if (const Value skills = loadPropertyList("skills.plist"); skills.isDict()) skills_ = skills;
}

void GameManager::setupAvailableTasks() {
    availableTasks_.clear();
    availableTasksByName_.clear();
    for (const TaskDefinition& definition : kTasks) {
        // The list and the map hold the same task object, and so do all room types that name it.
        HVTask* task = HVTask::create(definition.name, true, definition.command, definition.resource, this);
        availableTasks_.emplace_back(task);
        availableTasksByName_[definition.name] = task;
    }
}

// The locks are kept in the entries themselves, so reading the file again is what closes places
// opened in the last game. A restore of saved unlocks must therefore come after this call.
void GameManager::setupGalaxy() {
    systems_ = loadPropertyList("systems.plist");
    systemsDict_ = Value::dict();
    sectorsDict_ = Value::dict();
    locationsDict_ = Value::dict();
    for (const Value& system : systems_.items()) {
        enterById(systemsDict_, system);
        for (const Value& sector : system["sectors"].items()) {
            enterById(sectorsDict_, sector);
            for (const Value& location : sector["locations"].items()) enterById(locationsDict_, location);
        }
    }
    currentSystemIndex_ = currentSectorIndex_ = 0;
    currentLocationId_ = kHomeLocationId;
}

void GameManager::setupAvailableRoomsWithFile(const std::string& file) {
    allRoomTypes_.clear();
    lockedRoomTypes_.clear();
    availableRoomTypes_.clear();
    for (const std::string& id : loadPropertyList(file).asStrings()) {
        // The list holds ids, each with a file of its own: "medbay" is read from "medbay.plist".
        // One that gives no room type is left out, and the rest still load.
        const Value description = loadPropertyList(formatText("%s.plist", id));
        HVRoom* type = makeRoomType(description);
        if (!type) continue;
        allRoomTypes_.emplace_back(type);
        (description["locked"].asBool() ? lockedRoomTypes_ : availableRoomTypes_).emplace_back(type);
    }
}

// Weapon ids and task names that are not in their tables are passed over, so the type is still
// made without them. Weapons and tasks must already be loaded.
HVRoom* GameManager::makeRoomType(const Value& description) const {
    HVRoom* type = description.isDict() ? HVRoom::roomWithDict(description) : nullptr;
    if (!type) return nullptr;

    for (const std::string& id : description["weapons"].asStrings()) {
        if (HVWeapon* weapon = weaponWithId(id)) {
            // Ties the weapon to the room type through the type's guid.
            weapon->setRoomGuid(type->getGuid());
            type->getWeapons().emplace_back(weapon);
        }
    }
    for (const std::string& name : description["tasks"].asStrings()) {
        if (HVTask* task = taskWithName(name)) type->getAssignmentTasks().emplace_back(task);
    }
    // The type gets an array of its own, but the upgrades in it are still shared with the
    // description.
    if (description["upgrades"].isArray()) type->setUpgrades(description["upgrades"].shallowCopy());
    return type;
}

// The ship's lists go first, and setup() then loads the tables afresh.
void GameManager::cleanup() {
    emptyShipLists();
    tutorialSequence_.clear();
    setup();
}

}  // namespace halvane
