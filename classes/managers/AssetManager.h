/// The registry of animations, each described by name and built on first request, and of one batch node per texture.
#pragma once

#include "classes/Common.h"

namespace halvane {

class GameObjectBatch;

class AssetManager : public Object {
public:
    using AnimationConfigs = std::unordered_map<std::string, Value>;
    using BatchNodes = std::map<std::string, Ref<GameObjectBatch>>;

    static AssetManager* sharedManager();

    /// `format` turns a frame number into a frame name; `frames` are numbers separated by ",".
    /// The first description of a name stays.
    void addAnimationWithName(const std::string& name, const std::string& format, const std::string& frames,
                              float delay = AnimationCache::kDefaultDelay);
    /// The same from a dictionary of "name", "format", "frames" and, optionally, "delay".
    void addAnimationWithDict(const Value& config);
    /// Null for an unknown name, or when none of its frames exists.
    Animation* animationByName(const std::string& name);

    GameObjectBatch* batchNodeWithFile(const std::string& file);
    /// Drops the batch nodes; the animations stay.
    void resetManager();
    void removeTextureAndSpriteFramesForKey(const std::string& file);

    const AnimationConfigs& getAnimationConfigs() const { return animationConfigs_; }
    void setAnimationConfigs(AnimationConfigs configs) { animationConfigs_ = std::move(configs); }
    const BatchNodes& getBatchNodes() const { return batchNodes_; }
    void setBatchNodes(BatchNodes nodes) { batchNodes_ = std::move(nodes); }

private:
    AnimationConfigs animationConfigs_;
    std::set<std::string> unknownNames_;  // asked for, and logged
    BatchNodes batchNodes_;
};

}  // namespace halvane
