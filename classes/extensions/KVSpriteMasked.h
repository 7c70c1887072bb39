/// A sprite drawn through the gradient-mask shader, with its own picture as the mask.
#pragma once

#include "classes/Common.h"

namespace halvane {

class KVSpriteMasked : public Sprite {
public:
    /// False without the picture; without the shader it is a plain sprite.
    bool initWithFile(const std::string& name) override;
};

}  // namespace halvane
