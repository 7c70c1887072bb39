/// A bare layer for head-up displays.
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

class HUDLayer : public Layer {
public:
    static HUDLayer* create() { return makeInitialised<HUDLayer>(); }
    static Scene* scene() { return sceneWithScreen(create(), kNoTag); }
};

}  // namespace halvane
