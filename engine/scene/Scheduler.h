/// Lets time pass for the nodes: first every action, then the waits that no node carries, then every frame step.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

class Scheduler {
public:
    static Scheduler& shared();

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    /// Stops the actions of every node there is, and drops every wait.
    void removeAllActions();
    void update(float dt);

    /// Calls `callback` once `seconds` have passed, whatever is on stage: the time that a delay action takes on a
    /// node that stays on it, from the next frame on. `owner` and `tag` name the wait; it is dropped with its owner.
    void callAfter(Object& owner, int tag, float seconds, std::function<void()> callback);
    bool isWaiting(const Object& owner, int tag) const;

private:
    friend class Node;
    struct Wait {
        Weak<Object> owner;
        int tag;
        Ref<Action> delay;
        Action::Run run;
        std::function<void()> callback;
    };

    void track(Node& node);
    void advanceActions(Node& node, float dt);
    void advanceWaits(float dt);

    std::vector<Wait> waits_;
    std::vector<Weak<Node>> nodes_;
    std::vector<Ref<Action>> advancing_;
    std::uint64_t frame_ = 0;
    float timeScale_ = 1;
};

}  // namespace engine
