/// Gestures that need to know the game a little: a tap on the ship map, which first drags the view as a player would
/// when the spot lies off the screen. Shared by drive scripts and the autoplayer.
#pragma once

#include <functional>

#include "platform/headless/HeadlessHost.h"

namespace halvane {

/// Drags the battle view until the point, given in window points and asked for again after every drag, lies well
/// inside the window. False when it cannot be brought there.
bool bringIntoView(HeadlessHost& host, const std::function<engine::Point()>& windowPoint);

/// The window point of a spot of the ship map (in the map's own space); none while no battle view is on stage.
std::optional<engine::Point> windowPointOnMap(engine::Point mapPoint);

/// Taps the middle of a tile of the ship; false when there is no such tile or it cannot be brought into view.
bool tapTile(HeadlessHost& host, engine::Point tile);

/// Taps a spot of the ship map; false when it cannot be brought into view.
bool tapMapPoint(HeadlessHost& host, engine::Point mapPoint);

}  // namespace halvane
