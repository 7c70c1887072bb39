/*
 * Derives two rosters, the scientists and the allies outside the crew, from the crew and character
 * lists. Replacing a list calls rostersChanged(), and the next query that finds the rosters stale
 * redraws them before it answers. The getters return references to the stored rosters, whose
 * contents change with a later drawing.
 */
#include <algorithm>

#include "classes/characters/CrewMember.h"
#include "classes/managers/GameManager.h"

namespace halvane {

void GameManager::setCrewMembers(CrewList list) {
    crewMembers_ = std::move(list);
    rostersChanged();
}

void GameManager::setCharacters(CharacterList list) {
    characters_ = std::move(list);
    rostersChanged();
}

const GameManager::CrewList& GameManager::getScientists() {
    if (rostersStale_) drawRosters();
    return scientists_;
}

const GameManager::CharacterList& GameManager::getAlliesNotCrew() {
    if (rostersStale_) drawRosters();
    return alliesNotCrew_;
}

bool GameManager::isListed(const Character* character) {
    if (rostersStale_) drawRosters();
    return character->getListedInDrawing() == rosterDrawings_;
}

void GameManager::drawRosters() {
    rostersStale_ = false;
    scientists_.clear();
    alliesNotCrew_.clear();
    std::vector<const Character*> crew;
    for (CrewMember* member : crewMembers_) {
        if (!member) break;
        crew.push_back(member);
        if (member->getAssignmentType() == kAssignmentSci) scientists_.emplace_back(member);
    }
    // The binary search below needs the pointers in order.
    std::sort(crew.begin(), crew.end());
    // Listed characters get this drawing's number, so isListed() needs one comparison and no
    // search.
    ++rosterDrawings_;
    for (Character* character : characters_) {
        if (character) character->setListedInDrawing(rosterDrawings_);
    }
    for (Character* character : characters_) {
        if (!character) break;
        if (!character->getIsEnemy() && !std::binary_search(crew.begin(), crew.end(), character))
            alliesNotCrew_.emplace_back(character);
    }
}

}  // namespace halvane
