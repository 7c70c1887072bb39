/// The doors through which every host starts and runs the game.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace halvane {

/// The host's drawing surface has been made, with this size in pixels. The first call starts the game;
/// a later one means that the graphics context was lost, and only restores graphics.
void nativeInit(int width, int height);
/// Lets time pass for the game and its sound.
void nativeStep(float dt);
void nativePause();
void nativeResume();
/// Ends the scenes and lets go of the sound and the renderer, before the host takes its surface away.
void nativeShutDown();

/// The frame that a host with a window taller than wide may hand the game: the largest one of the design's landscape
/// shape that fits, so that every screen shows whole between bars above and below. Any other window is its own frame.
engine::Size landscapeFrameWithin(engine::Size window);

/// The baked assets that belong to the running program, wherever it was started from.
std::string bundledAssetsDirectory();
/// Whether the folder holds a finished bake.
bool holdsAssets(const std::string& directory);

}  // namespace halvane
