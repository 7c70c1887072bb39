/*
 * Keeps descriptions of animations apart from the built ones: a description waits in
 * animationConfigs_ until animationByName first needs it, and the built animation then lives in
 * the shared AnimationCache. Batch nodes are likewise made on request, but are held here until
 * resetManager. The last method clears a picture out of the engine's shared caches and touches
 * neither registry.
 */
#include "classes/managers/AssetManager.h"

#include "classes/characters/GameObjectBatch.h"

namespace halvane {

namespace {
constexpr unsigned kBatchCapacity = 29;
}

AssetManager* AssetManager::sharedManager() {
    static const Ref<AssetManager> manager = make<AssetManager>();
    return manager;
}

void AssetManager::addAnimationWithName(const std::string& name, const std::string& format, const std::string& frames,
                                        float delay) {
    addAnimationWithDict(Value::dict({{"name", name}, {"format", format}, {"frames", frames}, {"delay", delay}}));
}

void AssetManager::addAnimationWithDict(const Value& config) {
    const std::string name = config["name"].asString();
    // A description without a name is dropped, and try_emplace leaves an existing entry untouched,
    // so adding the same set twice does no harm.
    if (!name.empty()) animationConfigs_.try_emplace(name, config);
}

Animation* AssetManager::animationByName(const std::string& name) {
    AnimationCache& cache = AnimationCache::shared();
    // The cache is asked first, so replacing a description has no effect on an animation that is
    // already built under its name.
    if (Animation* built = cache.animationByName(name)) return built;

    const auto found = animationConfigs_.find(name);
    if (found == animationConfigs_.end()) {
        // Logged once a name, as a missing file is: an unknown name is a picture that never shows.
        if (!name.empty() && unknownNames_.insert(name).second) logError("no animation is named %s", name);
        return nullptr;
    }
    const Value& config = found->second;
    cache.addAnimWithName(name, config["format"].asString(), config["frames"].asString(),
                          config["delay"].asFloat(AnimationCache::kDefaultDelay));
    // Read back from the cache, because that is where the build puts its result; a build that
    // yields nothing gives null here, and the next request tries again.
    return cache.animationByName(name);
}

GameObjectBatch* AssetManager::batchNodeWithFile(const std::string& file) {
    // A reference to the map's own slot, so the assignment below stores the new batch. The caller
    // adds the batch to a parent.
    Ref<GameObjectBatch>& batch = batchNodes_[file];
    if (!batch) batch = GameObjectBatch::create(file, kBatchCapacity);
    return batch;
}

void AssetManager::resetManager() {
    // Clearing the map gives up only the manager's references; a batch still in the scene would
    // stay there and go on drawing.
    for (const auto& [file, batch] : batchNodes_) batch->removeFromParent();
    batchNodes_.clear();
}

void AssetManager::removeTextureAndSpriteFramesForKey(const std::string& file) {
    SpriteFrameCache::shared().removeSpriteFrameByName(file);
    if (const Texture* texture = TextureCache::shared().textureForKey(file)) {
        // The frames go first, because they are found through the texture, which can no longer be
        // looked up once its key is removed.
        SpriteFrameCache::shared().removeSpriteFramesFromTexture(texture);
        TextureCache::shared().removeTextureForKey(file);
    }
}

}  // namespace halvane
