/// Pictures and labels placed, scaled and added in one go, and the background that covers a screen.
#pragma once

#include "classes/ScreenMetrics.h"

namespace halvane {

/// The scale at which a picture just covers the window.
float coveringScale(Size picture);
/// Adds "bg.png" at the window's centre, at the smallest whole scale that covers the window. Null without the picture.
Sprite* addCoveringBackground(Node* parent, int zOrder = 0);
/// The same, deep enough to stay behind a tile map.
void addDeepBackground(Node* parent);

// A picture (null when it is missing) or a bitmap label, placed, scaled and added in one go.
Sprite* addPicture(Node* parent, const std::string& name, Point position, float scale);
BitmapLabel* addLabel(Node* parent, const std::string& text, const std::string& font, Point position, float scale,
                      Point anchor = {0.5f, 0.5f});

}  // namespace halvane
