/// One token of the chest. Tokens of one name are told apart by their id, so that a purchase or the trash takes the
/// very ones that the player moved.
#pragma once

#include <string>

namespace halvane {

struct Token {
    std::string name;  // "token_eng_1"
    unsigned id = 0;   // given by the chest; 0 for a token that never lay in it

    bool operator==(const Token&) const = default;
};

}  // namespace halvane
