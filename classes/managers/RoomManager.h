// Shows changes of the rooms' output one after another, so that the player sees each of them count up or down.
#pragma once

#include <deque>

#include "classes/Common.h"

namespace halvane {

class HVRoom;

class RoomManager : public Object {
public:
    /// The outputs at the moment when a room's crew changed.
    struct RoomChange {
        std::string roomId;
        float newOutput = 0;
        // The bridge and the engine room feed the shield and every other room.
        std::optional<float> shieldNewOutput;
        std::map<std::string, float> otherOutputs;  // by room id
    };

    static RoomManager* sharedManager();

    void addRoomChangeToQueue(HVRoom* room);
    void update(float dt);
    void changeBridgeEngineChargeRate(const std::string& roomId, const RoomChange& change, float output);
    void changeRoomChargeRate(const std::string& roomId, float output);
    void updateRoom(float dt);
    void updateAllRooms(float dt);
    /// Unless more changes wait, makes every room and the shield jump to their true output.
    void resetAllRooms();
    void clearQueue() { queue_.clear(); }
    void resetManager();

    const std::deque<RoomChange>& getRoomUpdateQueue() const { return queue_; }
    void setRoomUpdateQueue(std::deque<RoomChange> queue) { queue_ = std::move(queue); }
    /// Lists that callers may keep here; only a reset empties them.
    const std::vector<Ref<HVRoom>>& getEmptyRooms() const { return emptyRooms_; }
    void setEmptyRooms(std::vector<Ref<HVRoom>> rooms) { emptyRooms_ = std::move(rooms); }
    const std::vector<Ref<HVRoom>>& getBuiltRooms() const { return builtRooms_; }
    void setBuiltRooms(std::vector<Ref<HVRoom>> rooms) { builtRooms_ = std::move(rooms); }

private:
    enum class Showing { Nothing, OneRoom, AllRooms };
    void finishChange();

    std::deque<RoomChange> queue_;
    std::vector<Ref<HVRoom>> emptyRooms_;
    std::vector<Ref<HVRoom>> builtRooms_;
    float queueTimer_ = 0;
    Showing showing_ = Showing::Nothing;
    Weak<HVRoom> shownRoom_;
};

}  // namespace halvane
