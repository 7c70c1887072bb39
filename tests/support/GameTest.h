/// The fixture of the game's tests: the real game on the headless host, with a fresh data folder.
/// The game's singletons last for the process, so CTest runs each test in a process of its own.
#pragma once

#include <gtest/gtest.h>

#include "classes/Common.h"
#include "platform/headless/HeadlessHost.h"

namespace halvane {

class GameLayer;

class GameTest : public ::testing::Test {
protected:
    /// The engine is ready at 960 x 640, or the size of the options, but the game has not been launched.
    GameTest();
    explicit GameTest(const HeadlessHost::Options& options);
    /// The host's options for a window of that size.
    static HeadlessHost::Options windowOfSize(Size size);

    /// Launches, and runs through the loading screen to the title.
    void startTitle();
    /// From the title into a new game on that ship, with its opening script dropped.
    GameLayer* startGame(int shipSize = 1, int shipModel = 1);
    /// Writes a file that hides any baked asset of that name.
    void writeAsset(const std::string& name, const std::string& content);

    HeadlessHost host;
};

}  // namespace halvane
