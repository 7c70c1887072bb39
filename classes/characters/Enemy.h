// A hostile figure that only stands on the map. Those that act are plain characters.
#pragma once

#include "classes/characters/Character.h"

namespace halvane {

class Enemy : public Character {
public:
    void update(float /*dt*/) override {}
};

}  // namespace halvane
