// An overlay that shows nothing, not even the two corner buttons.
#pragma once

#include "classes/Common.h"
#include "classes/layers/HVLayer.h"

namespace halvane {

class PauseOverlay : public HVLayer {
public:
    static PauseOverlay* create() { return makeInitialised<PauseOverlay>(); }

    bool init() override {
        if (!HVLayer::init()) return false;
        setTouchEnabled(true);
        showAccept(false);
        showDecline(false);
        return true;
    }
};

}  // namespace halvane
