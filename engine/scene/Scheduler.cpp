/*
 * Holds weak references to the nodes that have something to run, and moves their actions, the
 * waits and the frame steps on by one scaled step per update. Nodes join through track and leave
 * the list only at the start of a frame, so indices hold while callbacks run. Actions and waits
 * that carry the current frame number as their start are passed over until the next update.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Action.h"

namespace engine {

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::track(Node& node) {
    if (std::exchange(node.knownToScheduler_, true)) return;
    nodes_.emplace_back(&node);
}

void Scheduler::removeAllActions() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (Node* node = nodes_[i]) node->Node::stopAllActions();
    }
    waits_.clear();
}

void Scheduler::callAfter(Object& owner, int tag, float seconds, std::function<void()> callback) {
    // While a wait of this owner and tag is pending, a second call changes neither its time nor
    // its callback.
    if (isWaiting(owner, tag)) return;
    waits_.push_back({&owner, tag, delay(seconds), {nullptr, false, frame_}, std::move(callback)});
}

bool Scheduler::isWaiting(const Object& owner, int tag) const {
    return std::any_of(waits_.begin(), waits_.end(),
                       [&](const Wait& wait) { return wait.owner.get() == &owner && wait.tag == tag; });
}

void Scheduler::advanceWaits(float dt) {
    // By index: a callback may start another wait. The frame in which a wait was started does not count.
    for (std::size_t i = 0; i < waits_.size();) {
        Wait& wait = waits_[i];
        if (!wait.owner) {
            waits_.erase(waits_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (wait.run.startFrame == frame_) {
            ++i;
            continue;
        }
        wait.delay->advance(wait.run, dt);
        if (!wait.delay->isDone()) {
            ++i;
            continue;
        }
        // The callback is moved out and its wait erased before the call, so that the callback may
        // start the same wait again and may grow the list without destroying the function being
        // run.
        const std::function<void()> callback = std::move(wait.callback);
        waits_.erase(waits_.begin() + static_cast<std::ptrdiff_t>(i));
        callback();
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    ++frame_;
    // A node with neither actions nor a frame step is dropped and its flag cleared in the same
    // pass, so that track can list it again later.
    std::erase_if(nodes_, [](Node* node) {
        if (node) node->knownToScheduler_ = node->updateScheduled_ || !node->actions_.empty();
        return !node || !node->knownToScheduler_;
    });

    // By index: callbacks add to the list. Nothing is destroyed before the frame ends.
    const std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Node* node = nodes_[i]) advanceActions(*node, dt);
    }
    advanceWaits(dt);
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = nodes_[i];
        if (node && node->updateScheduled_ && node->running_ && !node->paused_) node->update(dt);
    }
}

void Scheduler::advanceActions(Node& node, float dt) {
    if (!node.running_ || node.paused_) return;
    // Walks a copy that holds references, since an action may stop itself or others while it
    // advances.
    advancing_ = node.actions_;
    for (Action* action : advancing_) {
        if (!node.running_ || node.paused_) break;
        if (action->run_.target != &node || action->run_.startFrame == frame_) continue;
        action->advance(action->run_, dt);
        // An action that removed its own node has had its last frame, done or not.
        const bool dropped = std::find(node.actions_.begin(), node.actions_.end(), action) == node.actions_.end();
        if (dropped || action->isDone()) node.stopAction(action);
    }
    advancing_.clear();
}

}  // namespace engine
