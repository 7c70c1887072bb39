/// Textures, sprite frames and animations by name. What is removed from a cache lives on while something shows it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    /// Loads the image on first use, in the default pixel format. Null when it is missing or damaged.
    Texture* addImage(const std::string& file);
    /// Null unless it is cached.
    Texture* textureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file) { textures_.erase(file); }
    void removeTexture(const Texture* texture);

private:
    std::unordered_map<std::string, Ref<Texture>> textures_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    /// Adds a sheet's frames; without a texture, the one that the sheet names is loaded. False when either is missing.
    bool addSpriteFramesWithFile(const std::string& sheetFile, Texture* texture = nullptr);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name) { frames_[name] = frame; }
    /// Null unless it is cached.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    /// The cached frame, else a frame of the whole image file (which is not cached), else null.
    SpriteFrame* frameOrImage(const std::string& name) const;
    /// Shows the named picture, caching the frame of an image file. What is missing leaves the sprite as it is.
    void updateSprite(Sprite* sprite, const std::string& name);

    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    void removeSpriteFramesFromFile(const std::string& sheetFile);
    void removeSpriteFramesFromTexture(const Texture* texture);

private:
    std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> namesBySheet_;
};

class AnimationCache {
public:
    static constexpr float kDefaultDelay = 0.1f;
    static AnimationCache& shared();

    Animation* animationByName(const std::string& name) const;
    void addAnimation(Animation* animation, const std::string& name) { animations_[name] = animation; }
    void removeAnimationByName(const std::string& name) { animations_.erase(name); }

    /// Builds an animation from the pictures that `format` names for each frame number, skipping missing ones.
    /// The first registration of a name wins; one that finds no picture registers nothing.
    void addAnimWithName(const std::string& name, const std::string& format,
                         const std::vector<std::string>& frameNumbers, float delay);
    /// The same with the numbers in one text, separated by ",".
    void addAnimWithName(const std::string& name, const std::string& format, const std::string& frameNumbers,
                         float delay = kDefaultDelay);

private:
    std::unordered_map<std::string, Ref<Animation>> animations_;
};

}  // namespace engine
