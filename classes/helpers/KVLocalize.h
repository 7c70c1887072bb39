/// Turns a text into the player's language. English is the only one.
#pragma once

#include <string>

namespace halvane {

inline std::string curLang = "en";

class KVLocalize {
public:
    static KVLocalize* getInstance() {
        static KVLocalize instance;
        return &instance;
    }

    bool init() { return true; }
    const char* cstrForLocalization(const char* text) const { return curLang == "en" ? text : "[NOT LOCALIZED]"; }
};

}  // namespace halvane
