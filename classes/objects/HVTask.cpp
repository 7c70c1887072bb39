/*
 * Builds a crew menu entry: create passes its arguments on to init, which stores them all.
 */
#include "classes/objects/HVTask.h"

namespace halvane {

HVTask* HVTask::create(const std::string& name, bool isEnabled, CrewCommandType commandType, ResourceType resourceType,
                       Object* target, Callback sel) {
    return makeInitialised<HVTask>(name, isEnabled, commandType, resourceType, target, std::move(sel));
}

bool HVTask::init(const std::string& name, bool isEnabled, CrewCommandType commandType, ResourceType resourceType,
                  Object* target, Callback sel) {
    name_ = name;
    isEnabled_ = isEnabled;
    commandType_ = commandType;
    resourceType_ = resourceType;
    target_ = target;
    // The callback arrives by value, so moving it avoids a second copy of whatever it has
    // captured.
    sel_ = std::move(sel);
    return true;
}

}  // namespace halvane
