/*
 * Plays back output changes from a queue, one at a time. Queuing a change records the outputs of
 * that moment; update takes the next change only while nothing is showing, gives the rooms
 * concerned their new output, and then steps their labels each frame until they report that they
 * are done. finishChange then frees the way for the next change, and once the queue is empty the
 * rooms and the shield are refreshed.
 */
#include "classes/managers/RoomManager.h"

#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShipHUD.h"

namespace halvane {
namespace {

constexpr float kQueuePeriod = 0.2f;

GameManager& game() {
    return *GameManager::sharedManager();
}

}  // namespace

RoomManager* RoomManager::sharedManager() {
    static RoomManager manager;
    return &manager;
}

// The outputs are copied now because they may have moved on by the time this change gets its turn.
// A core room also records every other room and the shield, since its change is shown on all of
// them.
void RoomManager::addRoomChangeToQueue(HVRoom* room) {
    if (!room) return;
    RoomChange change;
    change.roomId = room->getRoomId();
    change.newOutput = room->currentRoomOutput();
    if (room->isCoreRoom()) {
        if (const HVShipHUD* stats = game().getShipStats()) change.shieldNewOutput = stats->currentShieldOutput();
        for (const HVRoom* other : game().getRooms()) {
            if (other != room) change.otherOutputs[other->getRoomId()] = other->currentRoomOutput();
        }
    }
    queue_.push_back(std::move(change));
}

void RoomManager::update(float dt) {
    if (showing_ == Showing::AllRooms) return updateAllRooms(dt);
    if (showing_ == Showing::OneRoom) return updateRoom(dt);

    queueTimer_ -= dt;
    if (queueTimer_ >= 0) return;
    // Adding the period instead of setting it keeps the overshoot: 0.05 left and a step of 0.06
    // give -0.01, then 0.19. The timer stands still while a change is showing.
    queueTimer_ += kQueuePeriod;
    if (queue_.empty()) return;

    const RoomChange change = std::move(queue_.front());
    queue_.pop_front();
    if (HVRoom::isCoreRoomId(change.roomId)) {
        changeBridgeEngineChargeRate(change.roomId, change, change.newOutput);
    } else {
        changeRoomChargeRate(change.roomId, change.newOutput);
    }
}

void RoomManager::changeRoomChargeRate(const std::string& roomId, float output) {
    HVRoom* room = game().builtRoomWithId(roomId);
    // If the room is no longer built, the change is dropped and showing_ stays at Nothing, so the
    // queue moves on.
    if (!room) return;
    shownRoom_ = room;
    showing_ = Showing::OneRoom;
    room->updateChargeRate(output);
}

void RoomManager::changeBridgeEngineChargeRate(const std::string& roomId, const RoomChange& change, float output) {
    showing_ = Showing::AllRooms;
    for (HVRoom* room : game().getRooms()) {
        if (room->getRoomId() == roomId) {
            // Rooms without a recorded output, such as one added after the change was queued, get
            // no new value here.
            room->updateChargeRate(output);
        } else if (const auto other = change.otherOutputs.find(room->getRoomId()); other != change.otherOutputs.end()) {
            room->updateChargeRate(other->second);
        }
    }
    HVShipHUD* stats = game().getShipStats();
    if (stats && change.shieldNewOutput) stats->updateShieldOutput(*change.shieldNewOutput);
}

void RoomManager::updateRoom(float dt) {
    // The reference is weak: a room that goes away while its label counts ends the change instead
    // of blocking the queue.
    if (!shownRoom_ || shownRoom_->updateChargeRateLabel(dt)) finishChange();
}

void RoomManager::updateAllRooms(float dt) {
    bool done = true;
    // The label call must stand before "&& done"; the other way round, the first unfinished room
    // would keep all later ones from moving. The shield's label starts only when all rooms report
    // done.
    for (HVRoom* room : game().getRooms()) done = room->updateChargeRateLabel(dt) && done;
    HVShipHUD* stats = game().getShipStats();
    if (done && (!stats || stats->updateShieldOutputLabel(dt))) finishChange();
}

void RoomManager::finishChange() {
    showing_ = Showing::Nothing;
    shownRoom_.reset();
    resetAllRooms();
}

void RoomManager::resetAllRooms() {
    // Jumping to the true output now would give away the result of changes that still wait for
    // their turn.
    if (!queue_.empty()) return;
    for (HVRoom* room : game().getRooms()) room->refreshChargeRate();
    if (HVShipHUD* stats = game().getShipStats()) stats->resetShieldOutput();
}

void RoomManager::resetManager() {
    clearQueue();
    emptyRooms_.clear();
    builtRooms_.clear();
    showing_ = Showing::Nothing;
    shownRoom_.reset();
}

}  // namespace halvane
