/// What a node does over time: `band->runAction(sequence(fadeIn(0.2f), delay(3), fadeOut(0.2f), removeSelf()))`.
///
/// An action first advances in the frame after it is run. It runs on one node at a time; once finished or stopped it
/// may be run again. Null actions are skipped wherever they are passed. Stopping a sequence from one of its own
/// callbacks drops the rest of it; only what directly follows `removeSelf` still happens.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

class Action : public Object {
public:
    /// One run of an action tree on a node.
    struct Run {
        Node* target = nullptr;
        bool stopped = false;
        std::uint64_t startFrame = 0;
    };

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isDone() const { return done_; }
    /// In seconds; infinite for what repeats for ever.
    virtual float getDuration() const = 0;

    virtual void start(Node& /*target*/) { done_ = false; }
    /// Lets up to `dt` seconds pass, and answers what it did not need.
    virtual float advance(Run& run, float dt) = 0;
    /// Called when it is stopped before its end.
    virtual void interrupt(Node& /*target*/) {}

protected:
    bool done_ = false;

private:
    friend class Node;
    friend class Scheduler;

    int tag_ = kNoTag;
    Run run_;
};

/// An action of fixed length, told how far along it is.
class TimedAction : public Action {
public:
    using Easing = std::function<float(float)>;

    explicit TimedAction(float duration = 0) { setDuration(duration); }
    float getDuration() const override { return duration_; }
    void setEasing(Easing easing) { easing_ = std::move(easing); }

    void start(Node& target) override;
    float advance(Run& run, float dt) override;

protected:
    void setDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
    /// `progress` runs from 0 to 1; the last call has exactly 1.
    virtual void update(Node& target, float progress) = 0;

private:
    float duration_ = 0;
    float elapsed_ = 0;
    Easing easing_;
};

/// Plays an animation on a sprite.
class Animate : public TimedAction {
public:
    /// False for a null animation.
    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return animation_; }

    void start(Node& target) override;
    void interrupt(Node& target) override;

protected:
    void update(Node& target, float progress) override;
    /// Called whenever another frame is due.
    virtual void showFrame(Sprite& sprite, std::size_t index);

private:
    Ref<Animation> animation_;
    Ref<SpriteFrame> originalFrame_;
    std::size_t framesShown_ = 0;
};

// Over time. Moves by an offset add up with whatever else moves the node.
TimedAction* delay(float seconds);
TimedAction* moveTo(float seconds, Point position);
TimedAction* moveBy(float seconds, Point offset);
TimedAction* jumpTo(float seconds, Point position, float height, int jumps);
TimedAction* jumpBy(float seconds, Point offset, float height, int jumps);
TimedAction* scaleTo(float seconds, float scale);
TimedAction* scaleTo(float seconds, float scaleX, float scaleY);
TimedAction* scaleBy(float seconds, float factor);
TimedAction* rotateTo(float seconds, float degrees);
TimedAction* rotateBy(float seconds, float degrees);
/// From transparent to opaque, and the other way, whatever the opacity was.
TimedAction* fadeIn(float seconds);
TimedAction* fadeOut(float seconds);
TimedAction* fadeTo(float seconds, int opacity);
TimedAction* tintTo(float seconds, Color color);
/// Leaves the node as visible as it was.
TimedAction* blink(float seconds, int times);
/// For a ProgressBar.
TimedAction* progressTo(float seconds, float percentage);
/// Null for a null animation.
Animate* animate(Animation* animation);
/// Anything else: `apply` gets the progress from 0 to 1.
TimedAction* tween(float seconds, std::function<void(float)> apply);

// Easing. Each changes the action and hands it back.
TimedAction* easeIn(TimedAction* action, float rate);
TimedAction* easeOut(TimedAction* action, float rate);
TimedAction* easeInOut(TimedAction* action, float rate);
TimedAction* easeExponentialIn(TimedAction* action);
TimedAction* easeExponentialOut(TimedAction* action);
TimedAction* easeSineInOut(TimedAction* action);

// At once. A callback on another object's node should hold that object by a Weak, unless it surely lives longer.
Action* call(std::function<void()> callback);
Action* callWithNode(std::function<void(Node*)> callback);
Action* place(Point position);
Action* setVisibility(bool visible);
Action* removeSelf();

// Combined.
Action* sequence(const std::vector<Action*>& steps);
Action* spawn(const std::vector<Action*>& parts);
Action* repeat(Action* action, unsigned times);
Action* repeatForever(Action* action);
/// `sequence(delay(seconds), call(callback))`.
Action* callAfter(float seconds, std::function<void()> callback);
/// Gives the action a tag and hands it back.
Action* tagged(int tag, Action* action);

template <class... Rest>
Action* sequence(Action* first, Rest... rest) {
    return sequence(std::vector<Action*>{first, rest...});
}

template <class... Rest>
Action* spawn(Action* first, Rest... rest) {
    return spawn(std::vector<Action*>{first, rest...});
}

}  // namespace engine
