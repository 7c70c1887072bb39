/// What the benchmark's cases share: one game on one headless host that draws through OpenGL ES, as the game's
/// singletons allow, and the calls that register each group of cases on it.
#pragma once

#include "platform/headless/HeadlessHost.h"

namespace halvane {

/// Draws the running scene and waits until the rasteriser has finished it.
void drawFrame();
/// The calls of the last frame drawn.
std::size_t drawCallsOfLastFrame();

void registerFloorBenchmarks();
void registerPathBenchmarks(HeadlessHost& host);
/// Sets up the battle, and registers the battle and saved-game cases, which run on it in that order.
void registerBattleBenchmarks(HeadlessHost& host);

}  // namespace halvane
