/// Random play: taps, drags, pinches, keys, typing, waits, trips to the background and lost contexts.
/// It never presses the quit button, and its own dice leave the game's alone.
#pragma once

#include <random>

#include "platform/headless/HeadlessHost.h"

namespace halvane {

class Monkey {
public:
    Monkey(HeadlessHost& host, std::uint32_t seed) : host_(host), dice_(seed) {}

    void play(int inputs);

private:
    void act();
    unsigned roll(std::size_t sides) { return static_cast<unsigned>(dice_() % sides); }
    float fraction() { return static_cast<float>(roll(1000)) / 1000; }
    /// Anywhere, or with `aimed` on a button or picture that is on screen.
    engine::Point pickPoint(bool aimed);

    HeadlessHost& host_;
    std::mt19937 dice_;
};

}  // namespace halvane
