/*
 * Sorts boarding characters into squads and gives each squad a goal. A priority is drawn by the
 * leader's weights and checked against the state of the ship; then either a character to hunt or a
 * tile in a room is written to the squad and passed on to its members. The shared list holds a
 * squad until removeSquad, which a squad calls on itself when its last member leaves.
 */
#include "classes/ai/AIManager.h"

#include "classes/characters/Character.h"
#include "classes/characters/CrewMember.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"

namespace halvane {
namespace {

// The search range for crew, against the leader's own acquire distance when the prey is a friend.
constexpr float kWholeShipTiles = 1000;

AssignmentType roomKindFor(AIPriority priority) {
    switch (priority) {
        case kAIPriorityAttackRoomEngineering: return kAssignmentEng;
        case kAIPriorityAttackRoomScience: return kAssignmentSci;
        case kAIPriorityAttackRoomTactical: return kAssignmentTac;
        // The two hunting priorities have no room kind, and isValidPriority turns down whatever
        // ends up here without being one of them.
        default: return kAssignmentNone;
    }
}

template <class List>
bool hasAnyoneToHunt(const List& characters) {
    // The dying, the dead and those out in the vacuum do not count as prey, so a crew made up of
    // them makes the priority invalid.
    return std::any_of(characters.begin(), characters.end(),
                       [](const Character* each) { return !each->isDyingOrDead() && !each->getIsOutsideByVacuum(); });
}

void hunt(AISquad* squad, Character* prey) {
    // The search may find nobody in range even though the priority was valid; the squad then keeps
    // its earlier goal.
    if (!prey) return;
    squad->setTargetCharacter(prey);
    squad->propogateCharacterTargetToSquadMembers(prey);
    squad->setTargetRoom(nullptr);
    // This is the tile where the prey stands now. The destination does not follow it when it moves
    // on.
    squad->setCurrentDestination(prey->getCurrentTile());
    squad->propogateDestinationToSquadMembers(prey->getCurrentTile());
    squad->setCurrentAction(kAIPriorityAttackCrew);
}

}  // namespace

AIManager* AIManager::sharedManager() {
    static AIManager manager;
    return &manager;
}

void AIManager::registerNewSquad(const std::vector<Ref<Character>>& characters, const Value& missionData) {
    AISquad* squad = nullptr;
    for (Character* character : characters) {
        // The character that opens a squad sets its size by its group count. Seven characters with
        // a count of 3 make squads of 3, 3 and 1.
        if (!squad || squad->getIsFull()) {
            // Without the lower bound a negative count would wrap round to a huge unsigned size.
            squad = AISquad::create(std::max(character->getGroupCount(), 0), missionData);
            allEnemySquads_.emplace_back(squad);
            ++squadsCreated_;
        }
        character->setCurrentSquad(squad);
        squad->addCharacterToSquad(character);
    }
    for (AISquad* each : allEnemySquads_) determineNextSquadPriority(each);
}

void AIManager::removeSquad(AISquad* squad) {
    std::erase(allEnemySquads_, squad);
}

void AIManager::determineNextSquadPriority(AISquad* squad) {
    const Character* leader = squad ? squad->leader() : nullptr;
    // The weights come from the leader, so a squad without one makes no draw.
    if (!leader) return;

    const std::pair<AIPriority, float> weights[] = {
        {kAIPriorityAttackCrew, leader->getPriorityAttackCrew()},
        {kAIPriorityAttackFriend, leader->getPriorityAttackFriend()},
        {kAIPriorityAttackRoomEngineering, leader->getPriorityAttackRoomEngineering()},
        {kAIPriorityAttackRoomScience, leader->getPriorityAttackRoomScience()},
        {kAIPriorityAttackRoomTactical, leader->getPriorityAttackRoomTactical()},
    };
    float total = 0;
    for (const auto& [priority, weight] : weights) total += weight;
    // The draw is scaled to the sum of the weights, so they need not add up to 1. When all are 0
    // the scale is 1, which leaves the draw to the waypoint weight below.
    const float draw = randomFraction() * (total > 0 ? total : 1);

    float bound = 0;
    for (const auto& [priority, weight] : weights) {
        bound += weight;
        // Weights of 2, 1, 1, 0 and 0 give bounds of 2, 3, 4, 4 and 4, so a draw of 2.5 picks the
        // second entry. The strict comparison keeps an entry of weight 0 from being picked.
        if (draw < bound) return adoptPriority(squad, priority);
    }
    // With all five weights at 0 the bound is still 0 here: a waypoint weight of 0.4 accepts a
    // draw of 0.3, while a draw of 0.7 changes nothing.
    if (draw < bound + leader->getPriorityFollowWaypoint()) squad->assignSquadToChaoticWaypoint();
}

void AIManager::adoptPriority(AISquad* squad, AIPriority priority) {
    if (!isValidPriority(priority, squad)) return;
    Character* leader = squad->leader();
    if (priority == kAIPriorityAttackCrew) {
        hunt(squad, LOSHelper::crewNearOmniscientEnemy(leader, kWholeShipTiles, leader->getTileMap()));
    } else if (priority == kAIPriorityAttackFriend) {
        hunt(squad,
             LOSHelper::friendNearOmniscientEnemy(leader, leader->targetAcquireDistance(), leader->getTileMap()));
    } else {
        findTargetTileInRoomWithSquad(squad, priority, roomKindFor(priority));
    }
}

bool AIManager::isValidPriority(AIPriority priority, AISquad* /*squad*/) const {
    GameManager* game = GameManager::sharedManager();
    if (priority == kAIPriorityAttackCrew) return hasAnyoneToHunt(game->getCrewMembers());
    if (priority == kAIPriorityAttackFriend) return hasAnyoneToHunt(game->getFriends());

    const AssignmentType kind = roomKindFor(priority);
    if (kind == kAssignmentNone) return false;
    return std::any_of(game->getRooms().begin(), game->getRooms().end(), [kind](const HVRoom* room) {
        // A science room counts only while it is online; the other kinds count in any state.
        return room->getAssignmentType() == kind && (kind != kAssignmentSci || room->online());
    });
}

void AIManager::findTargetTileInRoomWithSquad(AISquad* squad, AIPriority priority, AssignmentType kind) {
    const Character* leader = squad ? squad->leader() : nullptr;
    if (!leader) return;

    std::vector<HVRoom*> rooms;
    for (HVRoom* room : GameManager::sharedManager()->getRooms()) {
        if (room->getAssignmentType() == kind) rooms.push_back(room);
    }
    if (rooms.empty()) return;
    HVRoom* room = rooms[randomIndex(rooms.size())];
    squad->setTargetRoom(room);
    squad->setTargetCharacter(nullptr);

    const Point tile = room->openTileFromTile(leader->getCurrentTile());
    if (tile == kNoTile) return;
    squad->setCurrentDestination(tile);
    squad->setCurrentAction(priority);
    squad->propogateDestinationToSquadMembers(tile);
    // Also clears each member's enemy, in step with the squad's own target character cleared
    // above.
    squad->propogateCharacterTargetTileToSquadMembers(tile);
}

}  // namespace halvane
