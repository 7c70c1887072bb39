/// A standing crew member on a menu screen: a body and a head, laid over each other by the layout.
#pragma once

#include "classes/Common.h"

namespace halvane {

class Character;

/// `outfit` is a uniform's colour followed by its style.
std::string standingBodyFrame(const std::string& gender, const std::string& outfit);
std::string standingHeadFrame(const std::string& gender, const std::string& skin);
/// A uniform's colour in the style that the crew wears.
std::string crewOutfit(const std::string& uniform);

struct CrewPortrait {
    void show(const std::string& gender, const std::string& skin, const std::string& outfit) const;

    Ref<Sprite> body;
    Ref<Sprite> head;
};

struct CrewName {
    /// The first two words of a text; the second is empty when there is only one.
    static CrewName split(const std::string& text);
    void giveTo(Character& character) const;

    std::string first;
    std::string last;
};

}  // namespace halvane
