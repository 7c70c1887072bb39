/// Random play: taps, drags, pinches, keys, typing, waits, trips to the background and lost contexts.
/// It never presses the quit button, and its own dice leave the game's alone.
#pragma once

#include <random>
#include <string>

#include "platform/headless/HeadlessHost.h"

namespace halvane {

class Monkey {
public:
    Monkey(HeadlessHost& host, std::uint32_t seed) : host_(host), dice_(seed) {}

    /// Plays that many inputs, then makes sure that a player can still leave what is on screen.
    /// Throws std::runtime_error when the back key and the screen's own way back lead nowhere known.
    void play(int inputs);
    void playOnly(int inputs) {
        for (int i = 0; i < inputs; ++i) act();
    }

    /// Presses back, and taps the screen's decline button when back does nothing, until the title or the battle
    /// view is in front; false when a few of these reach neither, unless a tutorial step holds the screen.
    bool leave();
    /// The title screen, or the battle view on stage.
    static std::string knownScreen(const HeadlessHost& host);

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
