/*
 * Makes sprite batches for the map; both ways of creating one end in initWithTexture(), which sets
 * the texture and the map's alpha test.
 */
#include "classes/characters/GameObjectBatch.h"

#include "classes/characters/GameObject.h"

namespace halvane {

GameObjectBatch* GameObjectBatch::create(const std::string& file, unsigned capacity) {
    auto* batch = make<GameObjectBatch>();
    // The answer needs no check, as initWithTexture() always gives true, and the batch is returned
    // in any case.
    batch->initWithFile(file, capacity);
    return batch;
}

GameObjectBatch* GameObjectBatch::createWithTexture(Texture* texture, unsigned capacity) {
    auto* batch = make<GameObjectBatch>();
    batch->initWithTexture(texture, capacity);
    return batch;
}

bool GameObjectBatch::initWithTexture(Texture* texture, unsigned /*capacity*/) {
    setTexture(texture);
    setAlphaTest(kMapAlphaTest);
    return true;
}

bool GameObjectBatch::initWithFile(const std::string& file, unsigned capacity) {
    return initWithTexture(TextureCache::shared().addImage(file), capacity);
}

}  // namespace halvane
