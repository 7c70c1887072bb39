/// The screen behind the title's "Coming Soon".
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

class ContrabandMenu : public HVLayer {
public:
    static ContrabandMenu* create() { return makeInitialised<ContrabandMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void onEnter() override;
    void decline(Node* sender) override;
};

}  // namespace halvane
