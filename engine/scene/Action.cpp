/*
 * Runs what changes a node over time: tweens, frame animations, blinks, callbacks, and the groups
 * that combine them. The functions at the end build these objects; start() has to come before
 * advance(), because it resets the run and reads from the node where a tween begins. advance()
 * takes the frame's seconds and returns the part it had no use for, which sequences and repeats
 * hand to what comes next. The Run passed down the tree carries a stopped flag, checked after a
 * child has advanced because a callback may stop the run.
 */
#include "engine/scene/Action.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();

using Step = std::function<void(Node& target, float progress)>;
/// Reads where the node starts from, and gives the step for this run.
using Begin = std::function<Step(Node& target)>;

class Tween : public TimedAction {
public:
    Tween(float seconds, Begin begin) : TimedAction(seconds), begin_(std::move(begin)) {}

    void start(Node& target) override {
        TimedAction::start(target);
        // Asked anew at each start, so a repeated moveBy of 10 sets out from where the last round
        // ended: three rounds make 30. Before the first start step_ is empty, and calling it would
        // throw.
        step_ = begin_(target);
    }

private:
    void update(Node& target, float progress) override { step_(target, progress); }

    // Must stay unchanged while step_ is in use, since the step that tween() makes refers to the
    // callback stored in here.
    Begin begin_;
    Step step_;
};

class Delay : public TimedAction {
public:
    using TimedAction::TimedAction;

private:
    void update(Node& /*target*/, float /*progress*/) override {}
};

class Blink : public TimedAction {
public:
    Blink(float seconds, int times) : TimedAction(seconds), times_(static_cast<float>(times)) {}

    void start(Node& target) override {
        TimedAction::start(target);
        wasVisible_ = target.isVisible();
    }
    void interrupt(Node& target) override { target.setVisible(wasVisible_); }

private:
    void update(Node& target, float progress) override {
        // Each period hides the node in its first half and shows it in its second: with 2 times,
        // progress 0.1 is hidden and 0.3 visible. At the end the remainder is 0, which would leave
        // the node hidden.
        target.setVisible(progress >= 1 ? wasVisible_ : std::fmod(progress * times_, 1.0f) > 0.5f);
    }

    float times_;
    bool wasVisible_ = true;
};

class Instant : public Action {
public:
    using Effect = std::function<void(Node& target, Run& run)>;

    explicit Instant(Effect effect) : effect_(std::move(effect)) {}
    float getDuration() const override { return 0; }

    float advance(Run& run, float dt) override {
        done_ = true;
        if (run.target) effect_(*run.target, run);
        return dt;
    }

private:
    Effect effect_;
};

/// An action made of others.
class Group : public Action {
public:
    explicit Group(const std::vector<Action*>& actions) {
        // Nulls are dropped here once, so the groups below use their actions without a check.
        std::copy_if(actions.begin(), actions.end(), std::back_inserter(actions_), [](Action* a) { return a; });
    }

protected:
    std::vector<Ref<Action>> actions_;
};

class Sequence : public Group {
public:
    using Group::Group;

    float getDuration() const override {
        float total = 0;
        for (const Action* step : actions_) total += step->getDuration();
        return total;
    }

    void start(Node& target) override {
        Action::start(target);
        index_ = 0;
        // Only the first step starts now. The others start when their turn comes, so that they
        // read the node as the steps before left it.
        if (!actions_.empty()) actions_.front()->start(target);
    }

    float advance(Run& run, float dt) override {
        while (index_ < actions_.size()) {
            Action& step = *actions_[index_];
            // When a frame of 0.02 s meets a delay with 0.015 s to go, the next step starts at
            // once and gets the other 0.005 s.
            dt = step.advance(run, dt);
            if (!step.isDone() || run.stopped) return 0;
            if (++index_ < actions_.size()) actions_[index_]->start(*run.target);
        }
        done_ = true;
        return dt;
    }

    void interrupt(Node& target) override {
        // Earlier steps have finished and keep their effect, later ones have not started; only the
        // current one can need an undo.
        if (index_ < actions_.size() && !actions_[index_]->isDone()) actions_[index_]->interrupt(target);
    }

private:
    std::size_t index_ = 0;
};

class Spawn : public Group {
public:
    using Group::Group;

    float getDuration() const override {
        float longest = 0;
        for (const Action* part : actions_) longest = std::max(longest, part->getDuration());
        return longest;
    }

    void start(Node& target) override {
        Action::start(target);
        for (Action* part : actions_) part->start(target);
    }

    float advance(Run& run, float dt) override {
        // The smallest rest counts, as the group ends with its slowest part: if two parts end in
        // this frame with 0.01 s and 0.004 s to spare, 0.004 s is handed on.
        float unused = dt;
        for (Action* part : actions_) {
            if (!part->isDone()) unused = std::min(unused, part->advance(run, dt));
            if (run.stopped) return 0;
        }
        done_ = std::all_of(actions_.begin(), actions_.end(), [](const Action* part) { return part->isDone(); });
        return unused;
    }

    void interrupt(Node& target) override {
        for (Action* part : actions_) {
            if (!part->isDone()) part->interrupt(target);
        }
    }
};

class Repeat : public Action {
public:
    Repeat(Action* action, std::optional<unsigned> times) : action_(action), times_(times) {}

    float getDuration() const override {
        return times_ ? action_->getDuration() * static_cast<float>(*times_) : kForever;
    }

    void start(Node& target) override {
        Action::start(target);
        rounds_ = 0;
        action_->start(target);
    }

    float advance(Run& run, float dt) override {
        // Short rounds may all fit in one frame: a callback repeated 3 times is called 3 times at
        // once. With 0 times the loop is not entered and dt goes back whole.
        while (!times_ || rounds_ < *times_) {
            const float before = std::exchange(dt, action_->advance(run, dt));
            if (!action_->isDone() || run.stopped) return 0;
            // Leaves before the restart, so that the last round is not followed by another start.
            // An empty times_ equals no number.
            if (++rounds_ == times_) break;
            action_->start(*run.target);
            // What takes no time and never ends happens once a frame.
            if (!times_ && dt >= before) return 0;
        }
        done_ = true;
        return dt;
    }

    void interrupt(Node& target) override {
        if (!action_->isDone()) action_->interrupt(target);
    }

private:
    Ref<Action> action_;
    std::optional<unsigned> times_;
    unsigned rounds_ = 0;
};

float mix(float from, float to, float progress) {
    // The end is returned as it is, since the sum could round to a neighbouring value.
    return progress >= 1 ? to : from + (to - from) * progress;
}

int mix(int from, int to, float progress) {
    // Cuts off the fraction: halfway from 0 to 255 is 127.
    return static_cast<int>(mix(static_cast<float>(from), static_cast<float>(to), progress));
}

TimedAction* timed(float seconds, Begin begin) {
    return make<Tween>(seconds, std::move(begin));
}

Action* instant(Instant::Effect effect) {
    return make<Instant>(std::move(effect));
}

/// Goes from where the node stands to `end`, hopping on the way, and is carried along by whatever else moves it.
Step travel(const Node& node, Point end, float height, int jumps) {
    Point start = node.getPosition();
    return [=, last = start](Node& target, float progress) mutable {
        // Whatever moved the node since the last step shifts the whole path. Halfway from 0 to 100
        // it stands at 50; pushed to 60, the path becomes 10 to 110, and progress 0.6 gives 70.
        const Point drift = target.getPosition() - last;
        start += drift;
        end += drift;
        // How far the current hop has come. The factor 4 lifts the parabola to the full height at
        // 0.5, so two jumps peak at progress 0.25 and 0.75. With 0 jumps the path is straight, as
        // moveTo and moveBy need it.
        const float phase = std::fmod(progress * static_cast<float>(jumps), 1.0f);
        last = {mix(start.x, end.x, progress), mix(start.y, end.y, progress) + height * 4 * phase * (1 - phase)};
        target.setPosition(last);
        // Read back, so that a value which the node stored differently does not count as drift in
        // the next step.
        last = target.getPosition();
    };
}

Step rescale(const Node& node, float toX, float toY) {
    return [=, fromX = node.getScaleX(), fromY = node.getScaleY()](Node& target, float progress) {
        const float x = mix(fromX, toX, progress);
        const float y = mix(fromY, toY, progress);
        if (x == y) return target.setScale(x);
        target.setScaleX(x);
        target.setScaleY(y);
    };
}

Step turn(const Node& node, float degrees) {
    return [=, from = node.getRotation()](Node& target, float t) { target.setRotation(from + degrees * t); };
}

Step fade(int from, int to) {
    return [=](Node& target, float progress) { target.setOpacity(mix(from, to, progress)); };
}

TimedAction* eased(TimedAction* action, TimedAction::Easing easing) {
    if (action) action->setEasing(std::move(easing));
    return action;
}

}  // namespace

void TimedAction::start(Node& target) {
    Action::start(target);
    elapsed_ = 0;
}

float TimedAction::advance(Run& run, float dt) {
    // Sixty steps of 1/60 s make a second, whatever their rounding.
    constexpr float kSlack = 1e-5f;
    elapsed_ += dt;
    // Decided before the easing, which the end bypasses. A duration of 0 is done on the first
    // call, which keeps it away from the division.
    done_ = elapsed_ >= duration_ - kSlack;
    float progress = 1;
    if (!done_) progress = easing_ ? easing_(elapsed_ / duration_) : elapsed_ / duration_;
    if (run.target) update(*run.target, progress);
    // When the slack ended it slightly early the difference is negative, hence the clamp. A 0.2 s
    // action that stands at 0.22 s gives back 0.02 s.
    return done_ ? std::max(elapsed_ - duration_, 0.0f) : 0;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    setDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    return true;
}

void Animate::start(Node& target) {
    TimedAction::start(target);
    framesShown_ = 0;
    const auto* sprite = dynamic_cast<Sprite*>(&target);
    originalFrame_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->getDisplayFrame() : nullptr;
}

void Animate::interrupt(Node& target) {
    if (auto* sprite = dynamic_cast<Sprite*>(&target)) sprite->setDisplayFrame(originalFrame_);
}

void Animate::update(Node& target, float progress) {
    const std::size_t frames = animation_->getFrames().size();
    const std::size_t total = frames * animation_->getLoops();
    // The + 1 shows the first frame at progress 0, and min holds the count at the end. With 4
    // frames and 2 loops, progress 0.5 makes 5 due, and progress 1 makes 8, not 9.
    const std::size_t due = std::min(static_cast<std::size_t>(progress * static_cast<float>(total)) + 1, total);
    auto* sprite = framesShown_ < due ? dynamic_cast<Sprite*>(&target) : nullptr;
    // After a slow frame the pictures in between still go to showFrame in order, so an override
    // misses none. With 4 frames the sixth showing is index 5 % 4 = 1. Without frames nothing is
    // due, and the modulo is not reached.
    for (; sprite && framesShown_ < due; ++framesShown_) showFrame(*sprite, framesShown_ % frames);
    if (progress >= 1 && originalFrame_) interrupt(target);
}

void Animate::showFrame(Sprite& sprite, std::size_t index) {
    sprite.setDisplayFrame(animation_->getFrames()[index]);
}

TimedAction* delay(float seconds) {
    return make<Delay>(seconds);
}

TimedAction* moveTo(float seconds, Point position) {
    return jumpTo(seconds, position, 0, 0);
}

TimedAction* moveBy(float seconds, Point offset) {
    return jumpBy(seconds, offset, 0, 0);
}

TimedAction* jumpTo(float seconds, Point position, float height, int jumps) {
    return timed(seconds, [=](Node& node) { return travel(node, position, height, jumps); });
}

TimedAction* jumpBy(float seconds, Point offset, float height, int jumps) {
    return timed(seconds, [=](Node& node) { return travel(node, node.getPosition() + offset, height, jumps); });
}

TimedAction* scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

TimedAction* scaleTo(float seconds, float scaleX, float scaleY) {
    return timed(seconds, [=](Node& node) { return rescale(node, scaleX, scaleY); });
}

TimedAction* scaleBy(float seconds, float factor) {
    return timed(seconds,
                 [=](Node& node) { return rescale(node, node.getScaleX() * factor, node.getScaleY() * factor); });
}

TimedAction* rotateTo(float seconds, float degrees) {
    // The remainder lies between -180 and 180, so the node takes the shorter way. From 350 to 10
    // the difference of -340 becomes 20, and the node ends at 370.
    return timed(seconds, [=](Node& node) { return turn(node, std::remainder(degrees - node.getRotation(), 360.0f)); });
}

TimedAction* rotateBy(float seconds, float degrees) {
    return timed(seconds, [=](Node& node) { return turn(node, degrees); });
}

TimedAction* fadeIn(float seconds) {
    return timed(seconds, [](Node&) { return fade(0, 255); });
}

TimedAction* fadeOut(float seconds) {
    return timed(seconds, [](Node&) { return fade(255, 0); });
}

TimedAction* fadeTo(float seconds, int opacity) {
    return timed(seconds, [=](Node& node) { return fade(node.getOpacity(), opacity); });
}

TimedAction* tintTo(float seconds, Color to) {
    return timed(seconds, [=](Node& node) -> Step {
        return [=, from = node.getColor()](Node& target, float t) {
            target.setColor({mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t)});
        };
    });
}

TimedAction* blink(float seconds, int times) {
    return make<Blink>(seconds, times);
}

TimedAction* progressTo(float seconds, float percentage) {
    return timed(seconds, [=](Node& node) -> Step {
        auto* bar = dynamic_cast<ProgressBar*>(&node);
        return [=, from = bar ? bar->getPercentage() : 0](Node&, float progress) {
            if (bar) bar->setPercentage(mix(from, percentage, progress));
        };
    });
}

Animate* animate(Animation* animation) {
    auto* action = make<Animate>();
    return action->initWithAnimation(animation) ? action : nullptr;
}

TimedAction* tween(float seconds, std::function<void(float)> apply) {
    return timed(seconds, [apply = std::move(apply)](Node&) -> Step { return [&](Node&, float t) { apply(t); }; });
}

TimedAction* easeIn(TimedAction* action, float rate) {
    return eased(action, [rate](float t) { return std::pow(t, rate); });
}

TimedAction* easeOut(TimedAction* action, float rate) {
    // The inverse power: at rate 2, half the time already gives about 0.71 of the way, where
    // easeIn gives 0.25.
    return easeIn(action, 1 / rate);
}

TimedAction* easeInOut(TimedAction* action, float rate) {
    // Two halves that meet at 0.5: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return eased(action,
                 [rate](float t) { return t < 0.5f ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 - 2 * t, rate) / 2; });
}

TimedAction* easeExponentialIn(TimedAction* action) {
    // 1023 is 2^10 - 1, which brings the curve to 1 at t = 1; at 0.5 it stands at 31 / 1023, about
    // 0.03.
    return eased(action, [](float t) { return (std::exp2(10 * t) - 1) / 1023; });
}

TimedAction* easeExponentialOut(TimedAction* action) {
    return eased(action, [](float t) { return 1 - (std::exp2(10 * (1 - t)) - 1) / 1023; });
}

TimedAction* easeSineInOut(TimedAction* action) {
    return eased(action, [](float t) { return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2; });
}

Action* call(std::function<void()> callback) {
    return instant([callback = std::move(callback)](Node&, Action::Run&) { callback(); });
}

Action* callWithNode(std::function<void(Node*)> callback) {
    return instant([callback = std::move(callback)](Node& target, Action::Run&) { callback(&target); });
}

Action* place(Point position) {
    return instant([=](Node& target, Action::Run&) { target.setPosition(position); });
}

Action* setVisibility(bool visible) {
    return instant([=](Node& target, Action::Run&) { target.setVisible(visible); });
}

Action* removeSelf() {
    return instant([](Node& target, Action::Run& run) {
        // Removal stops this very run. Let it finish the frame, so that a callback which follows is not lost.
        const Action::Run before = run;
        target.removeFromParent();
        // Puts back target and stopped together: with stopped set, Sequence would return before
        // its next step, and it needs the target to start that step.
        run = before;
    });
}

Action* sequence(const std::vector<Action*>& steps) {
    return make<Sequence>(steps);
}

Action* spawn(const std::vector<Action*>& parts) {
    return make<Spawn>(parts);
}

Action* repeat(Action* action, unsigned times) {
    return action ? make<Repeat>(action, times) : nullptr;
}

Action* repeatForever(Action* action) {
    return action ? make<Repeat>(action, std::nullopt) : nullptr;
}

Action* callAfter(float seconds, std::function<void()> callback) {
    return sequence(delay(seconds), call(std::move(callback)));
}

Action* tagged(int tag, Action* action) {
    if (action) action->setTag(tag);
    return action;
}

}  // namespace engine
