// The ship's place in the frame step. The hull and the shield keep their own time, so it has nothing to do.
#pragma once

#include "classes/Common.h"

namespace halvane {

class ShipManager : public Object {
public:
    static ShipManager* sharedManager() {
        static ShipManager manager;
        return &manager;
    }

    void update(float /*dt*/) {}
};

}  // namespace halvane
