// The countdown of a mini-game: a label of whole seconds that pulses as each one passes.
#pragma once

#include "classes/Common.h"

namespace halvane {

class RoundClock {
public:
    void attach(BitmapLabel* label);
    void set(float seconds);
    /// True in the step in which the last whole second goes.
    bool tick(float dt);
    /// The player was done in time.
    void stopWithSuccess();

    bool hasRunOut() const { return wholeSeconds_ < 1; }
    int getWholeSeconds() const { return wholeSeconds_; }
    BitmapLabel* getLabel() const { return label_; }

private:
    Ref<BitmapLabel> label_;
    float timeLeft_ = 0;
    int wholeSeconds_ = 0;
};

}  // namespace halvane
