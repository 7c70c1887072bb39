// A row of the mission runner's table of event types.
#pragma once

#include "classes/managers/MissionManager.h"

namespace halvane {

/// When the event after this one starts. A handler that jumps or moves the script on itself overrules it.
enum class EventEnding {
    AtOnce,
    NextStep,
    AfterTimer,
    WhenPosted,   ///< the rule's condition is in the queue
    WhenItHolds,  ///< the rule's test passes
    Elsewhere,    ///< a cutscene or an explosion calls `nextEvent`
};

struct MissionManager::EventRule {
    using Handler = void (MissionManager::*)(const Value& event);
    using Test = bool (MissionManager::*)(const Value& event);

    EventRule(Handler handler, EventEnding how = EventEnding::NextStep) : start(handler), ending(how) {}
    EventRule(Handler handler, const char* posted)
        : start(handler), ending(EventEnding::WhenPosted), condition(posted) {}
    EventRule(Handler handler, Test holds) : start(handler), ending(EventEnding::WhenItHolds), test(holds) {}

    Handler start;
    EventEnding ending;
    std::string condition;
    Test test = nullptr;
};

}  // namespace halvane
