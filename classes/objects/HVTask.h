// One entry of the crew command menu.
#pragma once

#include "classes/Common.h"
#include "classes/characters/CharacterTypes.h"

namespace halvane {

// Bundles what an entry shows with what it does: a command, a resource, and an optional target and
// callback. It only stores them; running the callback is up to the code that holds the task.
class HVTask : public Object {
public:
    using Callback = std::function<void(Object*)>;

    // Without the last two arguments the entry has no target and an empty callback. Calling an
    // empty std::function throws, so test getSel() first.
    static HVTask* create(const std::string& name, bool isEnabled, CrewCommandType commandType,
                          ResourceType resourceType, Object* target = nullptr, Callback sel = {});
    bool init(const std::string& name, bool isEnabled, CrewCommandType commandType, ResourceType resourceType,
              Object* target, Callback sel);
    // The new task refers to the same target, but has its own copy of the callback.
    HVTask* copy() const { return create(name_, isEnabled_, commandType_, resourceType_, target_, sel_); }

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    bool getIsEnabled() const { return isEnabled_; }
    void setIsEnabled(bool enabled) { isEnabled_ = enabled; }
    CrewCommandType getCommandType() const { return commandType_; }
    void setCommandType(CrewCommandType type) { commandType_ = type; }
    ResourceType getResourceType() const { return resourceType_; }
    void setResourceType(ResourceType type) { resourceType_ = type; }
    Object* getTarget() const { return target_; }
    void setTarget(Object* target) { target_ = target; }
    const Callback& getSel() const { return sel_; }
    void setSel(Callback sel) { sel_ = std::move(sel); }

private:
    std::string name_;
    bool isEnabled_ = false;
    CrewCommandType commandType_ = kCrewCommandNone;
    ResourceType resourceType_ = kResourceNone;
    // Does not own the target, so a task does not keep it alive.
    Weak<Object> target_;
    Callback sel_;
};

}  // namespace halvane
