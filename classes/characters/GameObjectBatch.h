// A batch of map sprites from one texture, cut out just as a single GameObject is.
#pragma once

#include "classes/Common.h"

namespace halvane {

class GameObjectBatch : public SpriteBatchNode {
public:
    /// Never null, even without the picture. The capacity is only a hint: a batch grows as it must.
    static GameObjectBatch* create(const std::string& file, unsigned capacity = 0);
    static GameObjectBatch* createWithTexture(Texture* texture, unsigned capacity = 0);

    bool init() override { return initWithTexture(nullptr, 0); }
    bool initWithTexture(Texture* texture, unsigned capacity);
    bool initWithFile(const std::string& file, unsigned capacity);
};

}  // namespace halvane
