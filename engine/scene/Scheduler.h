/// Lets time pass for the nodes: first every action, then every frame step.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    static Scheduler& shared();

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    /// Stops the actions of every node there is.
    void removeAllActions();
    void update(float dt);

private:
    friend class Node;
    void track(Node& node);
    void advanceActions(Node& node, float dt);

    std::vector<Weak<Node>> nodes_;
    std::vector<Ref<Action>> advancing_;
    std::uint64_t frame_ = 0;
    float timeScale_ = 1;
};

}  // namespace engine
