/*
 * Keeps a squad's members and its current goal, and spreads orders over the members. Positions are
 * dealt out around a waypoint, with a separate tile for each member where there is room, while
 * targets and tiles are passed to all alike. AIManager chooses the goal and sets it through these
 * methods.
 */
#include "classes/ai/AISquad.h"

#include "classes/ai/AIManager.h"
#include "classes/characters/Character.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {

AISquad::AISquad(unsigned size, Value missionData) : maxNumberInSquad_(size), missionData_(std::move(missionData)) {
    // Reads the member, because the parameter has already been moved from. A name that matches
    // neither type below leaves the declared default in place.
    const std::string movement = missionData_["squad_movement_type"].asString();
    if (movement == "kSquadMovementChaotic") squadMovementType_ = kSquadMovementChaotic;
    if (movement == "kSquadMovementSWAT") squadMovementType_ = kSquadMovementSWAT;
}

void AISquad::setTargetRoom(HVRoom* room) {
    // Leaves the target character alone, as setTargetCharacter leaves the room; a caller that
    // switches from one to the other has to clear the old one itself.
    targetRoom_ = room;
}

void AISquad::setTargetCharacter(Character* character) {
    targetCharacter_ = character;
}

bool AISquad::addCharacterToSquad(Character* character) {
    if (!character || getIsFull()) return false;
    squadMembers_.emplace_back(character);
    return true;
}

void AISquad::removeCharacterFromSquad(Character* character) {
    std::erase(squadMembers_, character);
    // Takes the squad out of the manager's list and may drop the last reference to it, so no
    // member may be touched after this call. Do not remove characters while looping over that
    // list.
    if (squadMembers_.empty()) AIManager::sharedManager()->removeSquad(this);
}

std::vector<Point> AISquad::arrayOfOpenSpacesAroundWaypoint(Point waypoint, int radius, GameLayer* layer) {
    std::vector<Point> tiles;
    if (!layer) return tiles;
    // Rounded so that the whole-number offsets below land on whole tiles.
    const Point center(std::round(waypoint.x), std::round(waypoint.y));
    for (int dx = -radius; dx < radius; ++dx) {
        for (int dy = -radius; dy < radius; ++dy) {
            const Point tile = center + Point(dx, dy);
            if (layer->isWalkable(tile)) tiles.push_back(tile);
        }
    }
    return tiles;
}

void AISquad::assignSquadPositionsToWaypoint(Point waypoint) {
    // The search area grows with the squad: three members search with a radius of 4.
    const int radius = static_cast<int>(squadMembers_.size()) + 1;
    std::vector<Point> tiles = arrayOfOpenSpacesAroundWaypoint(waypoint, radius, GameManager::gameLayer());
    // Settled before the loop, because the list shrinks as tiles are dealt out. Three members and
    // five tiles get a tile each; with two tiles nothing is erased, and members may share.
    const bool hasOneEach = tiles.size() >= squadMembers_.size();

    for (Character* member : squadMembers_) {
        if (tiles.empty()) {
            // With no walkable tile near, the whole squad heads for the waypoint itself.
            member->setCurrentDstTile(waypoint);
            continue;
        }
        const auto chosen = tiles.begin() + randomBelow(static_cast<std::uint32_t>(tiles.size()));
        member->setCurrentDstTile(*chosen);
        // Has to follow the use of the chosen tile, since erasing invalidates the iterator.
        if (hasOneEach) tiles.erase(chosen);
    }
}

void AISquad::assignSquadToChaoticWaypoint() {
    const GameLayer* layer = GameManager::gameLayer();
    if (layer) assignSquadPositionsToWaypoint(layer->getCoordinatesForRandomTileOfType(kWaypointChaotic));
}

void AISquad::assignSquadPosition() {
    // A squad with any other movement type gets no new positions.
    if (squadMovementType_ == kSquadMovementChaotic) assignSquadToChaoticWaypoint();
    if (squadMovementType_ == kSquadMovementSWAT) assignSquadToSWATWaypoint();
}

void AISquad::propogateCharacterTargetToSquadMembers(Character* target) {
    for (Character* member : squadMembers_) member->setTargetEnemy(target);
}

void AISquad::propogateCharacterTargetTileToSquadMembers(Point tile) {
    for (Character* member : squadMembers_) {
        member->setTargetTile(tile);
        // A squad sent to a tile gives up its enemy, so an earlier hunt does not linger in its
        // members.
        member->setTargetEnemy(nullptr);
    }
}

}  // namespace halvane
