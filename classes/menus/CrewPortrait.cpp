/*
 * Builds sprite frame names from gender, skin and outfit for a body and a head, and divides a
 * typed name between a character's first and last name.
 */
#include "classes/menus/CrewPortrait.h"

#include "classes/characters/Character.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {

// The outfit carries its own underscore: "male" and "blue_tech" give
// "human_body_male_blue_tech_stand_se_001.png".
std::string standingBodyFrame(const std::string& gender, const std::string& outfit) {
    return formatText("human_body_%s_%s_stand_se_001.png", gender, outfit);
}

std::string standingHeadFrame(const std::string& gender, const std::string& skin) {
    return formatText("human_head_%s_%s_stand_se_001.png", gender, skin);
}

std::string crewOutfit(const std::string& uniform) {
    return uniform + GameManager::sharedManager()->getCrewUniformType();
}

void CrewPortrait::show(const std::string& gender, const std::string& skin, const std::string& outfit) const {
    showPicture(body, standingBodyFrame(gender, outfit));
    showPicture(head, standingHeadFrame(gender, skin));
}

// Words after the second are dropped: "Ann Lee Ray" gives first "Ann" and last "Lee", and "Ann"
// alone leaves last empty.
CrewName CrewName::split(const std::string& text) {
    const std::vector<std::string> words = componentsSeparatedByString(text, " ");
    return {words[0], words.size() > 1 ? words[1] : ""};
}

void CrewName::giveTo(Character& character) const {
    character.setFirstName(first);
    character.setLastName(last);
}

}  // namespace halvane
