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

// Places in the frame step that battles, collisions and paths could take; the battle view, the projectiles and the
// walkable grid do that work themselves, so nothing makes these.
class BattleManager : public Object {
public:
    void update(float /*dt*/) {}
};

class CollisionManager : public Object {
public:
    void update(float /*dt*/) {}
};

class PathManager : public Object {
public:
    void update(float /*dt*/) {}
};

}  // namespace halvane
