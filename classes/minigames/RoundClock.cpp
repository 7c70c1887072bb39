/*
 * Counts down in float seconds, where tick() redraws and pulses the label only when their floor
 * drops; attach() must come first.
 */
#include "classes/minigames/RoundClock.h"

#include "classes/ScreenMetrics.h"

namespace halvane {
namespace {

constexpr int kTagClock = 142;
constexpr float kPulseSeconds = 0.2f;

}  // namespace

void RoundClock::attach(BitmapLabel* label) {
    label_ = label;
    label_->setTag(kTagClock);
}

void RoundClock::set(float seconds) {
    timeLeft_ = seconds;
    wholeSeconds_ = static_cast<int>(std::floor(seconds));
    label_->setString(formatText("%d", wholeSeconds_));
}

bool RoundClock::tick(float dt) {
    timeLeft_ -= dt;
    if (timeLeft_ >= static_cast<float>(wholeSeconds_)) return false;
    set(timeLeft_);
    // Ends a pulse still running, so that two never drive the scale at once.
    label_->stopAllActions();
    label_->runAction(sequence(scaleTo(kPulseSeconds, 2 * contentScale()), scaleTo(kPulseSeconds, contentScale())));
    if (!hasRunOut()) return false;
    // A long step can take the floor to -1, which set() has just written.
    label_->setString("0");
    return true;
}

void RoundClock::stopWithSuccess() {
    set(0);
    label_->setString("OK");
}

}  // namespace halvane
