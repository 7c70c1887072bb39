/*
 * Builds the lists of head names, the female ones by combining parts and the male ones from a
 * written list. The two head-style functions take the human lists and splice the alien heads in,
 * which works because both human lists put their dark skins before their white ones.
 */
#include "classes/CrewLooks.h"

namespace halvane {

namespace {

/// The alien heads are listed between the dark skins and the white ones.
std::vector<std::string> withAlienHeads(std::vector<std::string> looks, std::initializer_list<std::string> aliens) {
    const auto isWhite = [](const std::string& look) { return look.starts_with("white"); };
    // The search stops at the first white look, so the female list runs 18 brown looks, midorian,
    // then 18 white ones, and the male aliens take indexes 5 to 8. Without a white look they would
    // go to the end.
    looks.insert(std::find_if(looks.begin(), looks.end(), isWhite), aliens);
    return looks;
}

}  // namespace

std::vector<std::string> humanFemaleLooks() {
    std::vector<std::string> looks;
    for (const char* skin : {"brown", "white"}) {
        for (const char* style : {"afro", "long", "short"}) {
            for (const char* hair : {"black", "blonde", "brown", "grey", "pink", "red"}) {
                looks.push_back(formatText("%s_%s_%s", skin, style, hair));
            }
        }
    }
    return looks;
}

std::vector<std::string> humanMaleLooks() {
    // Spelled out because the parts do not combine freely: on black_bald a goatee comes in black
    // only, a beard in black and white.
    return {"black_bald_beard_black",
            "black_bald_beard_white",
            "black_bald_goatee_black",
            "black_bald",
            "black_black",
            "white_bald_beard_black",
            "white_bald_beard_blonde",
            "white_bald_beard_brown",
            "white_bald_beard_white",
            "white_bald_goatee_black",
            "white_bald_goatee_blonde",
            "white_bald_goatee_brown",
            "white_bald_goatee_white",
            "white_bald",
            "white_black_beard_black",
            "white_black_goatee_black",
            "white_black",
            "white_blonde_beard_blonde",
            "white_blonde_goatee_blonde",
            "white_blonde",
            "white_brown_beard_brown",
            "white_brown_goatee_brown",
            "white_brown",
            "white_white",
            "white_white_beard_white",
            "white_white_goatee_white"};
}

std::vector<std::string> femaleHeadStyles() {
    return withAlienHeads(humanFemaleLooks(), {"midorian"});
}

std::vector<std::string> maleHeadStyles() {
    return withAlienHeads(humanMaleLooks(), {"midorian", "trilaxian", "vocar", "antorian"});
}

}  // namespace halvane
