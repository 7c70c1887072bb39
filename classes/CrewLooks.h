/// The names of the crew's heads and uniforms, as they stand in frame and animation names.
#pragma once

#include "classes/Common.h"

namespace halvane {

/// The looks that a human hire can have.
std::vector<std::string> humanFemaleLooks();
std::vector<std::string> humanMaleLooks();
/// The same with the alien heads among them: every head there is.
std::vector<std::string> femaleHeadStyles();
std::vector<std::string> maleHeadStyles();

inline constexpr std::array kBodyColors{"captain",    "white",    "red",       "blue",       "yellow",
                                        "white_tech", "red_tech", "blue_tech", "yellow_tech"};

}  // namespace halvane
