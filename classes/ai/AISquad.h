// A group of boarders with one plan: whom to hunt or which room to burn. Its first member's personality leads it,
// even after that member has died.
#pragma once

#include "classes/Common.h"

namespace halvane {

class Character;
class GameLayer;
class HVRoom;

enum AIPriority : unsigned {
    kAIPriorityNone = 0,
    kAIPriorityFollowWaypoint = 1,
    kAIPriorityAttackCrew = 4,  ///< also held while hunting a friend
    kAIPriorityAttackFriend = 5,
    kAIPriorityAttackRoomScience = 8,
    kAIPriorityAttackRoomTactical = 9,
    kAIPriorityAttackRoomEngineering = 10,
};

enum SquadMovementType : unsigned {
    kSquadMovementNone = 0,
    kSquadMovementChaotic = 1,
    kSquadMovementSWAT = 2,
};

class AISquad : public Object {
public:
    static AISquad* create(unsigned size, const Value& missionData) { return make<AISquad>(size, missionData); }
    AISquad(unsigned size, Value missionData);

    /// False when there is no room.
    bool addCharacterToSquad(Character* character);
    void removeCharacterFromSquad(Character* character);
    /// Null for an empty squad.
    Character* leader() const { return squadMembers_.empty() ? nullptr : squadMembers_.front().get(); }

    /// Gives each member a tile of its own near the waypoint tile.
    void assignSquadPositionsToWaypoint(Point waypoint);
    static std::vector<Point> arrayOfOpenSpacesAroundWaypoint(Point waypoint, int radius, GameLayer* layer);
    void assignSquadToChaoticWaypoint();
    void assignSquadToSWATWaypoint() { assignSquadToChaoticWaypoint(); }
    void assignSquadPosition();
    void propogateCharacterTargetToSquadMembers(Character* target);
    void propogateCharacterTargetTileToSquadMembers(Point tile);
    void propogateDestinationToSquadMembers(Point tile) { assignSquadPositionsToWaypoint(tile); }

    bool getIsFull() const { return squadMembers_.size() >= maxNumberInSquad_; }
    const std::vector<Ref<Character>>& getSquadMembers() const { return squadMembers_; }
    const Value& getMissionData() const { return missionData_; }
    unsigned getMaxNumberInSquad() const { return maxNumberInSquad_; }
    void setMaxNumberInSquad(unsigned value) { maxNumberInSquad_ = value; }
    AIPriority getCurrentAction() const { return currentAction_; }
    void setCurrentAction(AIPriority value) { currentAction_ = value; }
    Point getCurrentDestination() const { return currentDestination_; }
    void setCurrentDestination(Point tile) { currentDestination_ = tile; }
    SquadMovementType getSquadMovementType() const { return squadMovementType_; }
    HVRoom* getTargetRoom() const { return targetRoom_; }
    void setTargetRoom(HVRoom* room);
    Character* getTargetCharacter() const { return targetCharacter_; }
    void setTargetCharacter(Character* character);
    /// Nothing names a squad; its members carry their boarding party's id instead.
    const std::string& getSquadID() const { return squadID_; }
    void setSquadID(std::string text) { squadID_ = std::move(text); }

private:
    unsigned maxNumberInSquad_;
    Value missionData_;
    SquadMovementType squadMovementType_ = kSquadMovementNone;
    std::vector<Ref<Character>> squadMembers_;
    AIPriority currentAction_ = kAIPriorityNone;
    Point currentDestination_;  ///< a tile
    Weak<HVRoom> targetRoom_;
    Weak<Character> targetCharacter_;
    std::string squadID_;
};

}  // namespace halvane
