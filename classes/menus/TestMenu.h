/// A developer's launcher for single screens. No screen opens it.
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

class TestMenu : public Layer {
public:
    static TestMenu* create() { return makeInitialised<TestMenu>(); }
    static Scene* scene() { return sceneWithScreen(create(), kNoTag); }
    bool init() override;
};

}  // namespace halvane
