// The game manager's searches through its lists and tables.
#include "classes/characters/CrewMember.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVTask.h"
#include "classes/objects/HVWeapon.h"

namespace halvane {

namespace {

// Null entries are skipped, so a predicate can take its item by reference. The earliest match in
// list order wins when several fit, and the plain pointer returned leaves ownership with the list.
template <class T, class Predicate>
T* firstThat(const std::vector<Ref<T>>& list, Predicate matches) {
    for (T* item : list) {
        if (item && matches(*item)) return item;
    }
    return nullptr;
}

// The room's type name is sought inside the text asked for, not the other way round: a room of
// type "engine" fits "engine_room", but a room of type "engine_room" does not fit "engine". An
// empty type name would be found in every text, so it is ruled out first.
bool fitsType(const HVRoom& room, const std::string& type) {
    return !room.getRoomTypeName().empty() && type.find(room.getRoomTypeName()) != std::string::npos;
}

// The list comes in by value, so the erasing works on a copy and the manager's own list stays
// whole. The entries must not be null.
GameManager::RoomList roomsWithType(const std::string& type, GameManager::RoomList rooms) {
    std::erase_if(rooms, [&](const HVRoom* room) { return !fitsType(*room, type); });
    return rooms;
}

Value dictUnder(const Value& table, const std::string& id) {
    return table[id].isDict() ? table[id] : Value();
}

}  // namespace

Character* GameManager::characterByGuid(unsigned guid) const {
    return firstThat(characters_, [&](const Character& character) { return character.getGuid() == guid; });
}

Character* GameManager::characterById(const std::string& id) const {
    // Without this, an empty id would match the first character whose own id is empty.
    if (id.empty()) return nullptr;
    return firstThat(characters_, [&](const Character& character) { return character.getCharacterId() == id; });
}

CrewMember* GameManager::crewByGuid(unsigned guid) const {
    return firstThat(crewMembers_, [&](const CrewMember& crew) { return crew.getGuid() == guid; });
}

HVRoom* GameManager::roomTypeWithName(const std::string& name, const RoomList& list) {
    // Only the argument is converted, so the names in the list must already be lowercase: "MedBay"
    // is looked for as "medbay".
    const std::string wanted = lowercaseString(name);
    return firstThat(list, [&](const HVRoom& room) { return room.getName() == wanted; });
}

HVRoom* GameManager::roomTypeWithGuid(unsigned guid, const RoomList& list) {
    return firstThat(list, [&](const HVRoom& room) { return room.getGuid() == guid; });
}

HVRoom* GameManager::roomTypeWithId(const std::string& id, const RoomList& list) {
    if (id.empty()) return nullptr;
    return firstThat(list, [&](const HVRoom& room) { return room.getRoomId() == id; });
}

HVRoom* GameManager::builtRoomWithType(const std::string& type) const {
    return firstThat(rooms_, [&](const HVRoom& room) { return fitsType(room, type); });
}

GameManager::RoomList GameManager::allRoomsWithType(const std::string& type) const {
    return roomsWithType(type, allRoomTypes_);
}

GameManager::RoomList GameManager::availableRoomsWithType(const std::string& type) const {
    return roomsWithType(type, availableRoomTypes_);
}

HVRoom* GameManager::roomContainingTile(Point tile) const {
    return firstThat(rooms_, [&](const HVRoom& room) { return room.boundingRect().containsPoint(tile); });
}

HVRoom* GameManager::emptyRoomContainingTile(Point tile) const {
    return firstThat(emptyRooms_, [&](const HVRoom& room) {
        // One more column and row take in the slot's two near walls.
        const Rect floor = room.boundingRect();
        // A slot of 3 by 2 tiles is thus tested as 4 by 3 from the same origin.
        return Rect(floor.origin, {floor.size.width + 1, floor.size.height + 1}).containsPoint(tile);
    });
}

// Ignores case on both sides, while roomTypeWithId() wants the exact id. An unknown id, or one
// unlocked before, is not in the locked list and changes nothing, so a second call adds no
// duplicate.
void GameManager::unlockRoomById(const std::string& id) {
    const std::string wanted = lowercaseString(id);
    HVRoom* type =
        firstThat(lockedRoomTypes_, [&](const HVRoom& room) { return lowercaseString(room.getRoomId()) == wanted; });
    if (!type) return;
    // The new list takes its reference before the old one drops its own, so the type has an owner
    // throughout.
    availableRoomTypes_.emplace_back(type);
    std::erase(lockedRoomTypes_, type);
}

HVTask* GameManager::taskWithCommand(CrewCommandType command) const {
    return firstThat(availableTasks_, [&](const HVTask& task) { return task.getCommandType() == command; });
}

HVTask* GameManager::taskWithName(const std::string& name) const {
    const auto found = availableTasksByName_.find(name);
    return found == availableTasksByName_.end() ? nullptr : found->second.get();
}

HVWeapon* GameManager::weaponWithId(const std::string& id) const {
    const Value definition = dictUnder(availableWeapons_, id);
    return definition ? HVWeapon::weaponWithWeaponId(id, definition) : nullptr;
}

// The campaign restore unlocks systems, sectors and locations by setting a field on what these
// three lookups return, so they must hand out the table's own entry and not a deep copy.
Value GameManager::systemById(const std::string& id) const {
    return dictUnder(systemsDict_, id);
}

Value GameManager::sectorById(const std::string& id) const {
    return dictUnder(sectorsDict_, id);
}

Value GameManager::locationById(const std::string& id) const {
    return dictUnder(locationsDict_, id);
}

}  // namespace halvane
