#pragma once

namespace halvane {

/// A countdown that fires at most once a frame and carries its remainder into the next period.
/// It is due the first time that it is asked.
class Cadence {
public:
    explicit constexpr Cadence(float periodSeconds) : period_(periodSeconds) {}

    constexpr float period() const { return period_; }
    /// Makes it wait a whole period from now.
    constexpr void restart() { remaining_ = period_; }
    constexpr bool due(float dt) {
        remaining_ -= dt;
        if (remaining_ > 0) return false;
        remaining_ += period_;
        return true;
    }

private:
    float period_;
    float remaining_ = 0;
};

}  // namespace halvane
