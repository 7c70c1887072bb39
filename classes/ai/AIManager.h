// Groups boarders into squads and draws each squad's next plan from its leader's personality.
#pragma once

#include "classes/Common.h"
#include "classes/ai/AISquad.h"
#include "classes/objects/ShipTypes.h"

namespace halvane {

class AIManager : public Object {
public:
    static AIManager* sharedManager();
    /// Drops the squads of the game before, whose members would otherwise outlive it (a game left during a boarding).

    /// Fills as many squads as the characters need; then every squad aboard chooses again.
    void registerNewSquad(const std::vector<Ref<Character>>& characters, const Value& missionData);
    void removeSquad(AISquad* squad);
    /// A draw that cannot be carried out leaves the squad's plan as it is.
    void determineNextSquadPriority(AISquad* squad);
    bool isValidPriority(AIPriority priority, AISquad* squad) const;
    void findTargetTileInRoomWithSquad(AISquad* squad, AIPriority priority, AssignmentType kind);

    const std::vector<Ref<AISquad>>& getAllEnemySquads() const { return allEnemySquads_; }
    /// All that it has ever made; nothing else reads it.
    unsigned getSquadsCreated() const { return squadsCreated_; }

private:
    void adoptPriority(AISquad* squad, AIPriority priority);

    std::vector<Ref<AISquad>> allEnemySquads_;
    unsigned squadsCreated_ = 0;
};

}  // namespace halvane
