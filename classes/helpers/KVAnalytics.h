/// Where the game reports notable events. This platform has no back end, so nothing is kept or sent.
#pragma once

#include "classes/Common.h"

namespace halvane {

class KVAnalytics {
public:
    KVAnalytics() = delete;

    static void setup() {}
    static void logEvent(const std::string& /*name*/, const Value& /*parameters*/ = {}) {}
};

}  // namespace halvane
