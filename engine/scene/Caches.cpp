/*
 * Keeps textures, sprite frames and animations under their names, so that they can be shared
 * instead of loaded again. The layers build on each other: an animation collects its frames
 * through the frame cache, which turns to the texture cache when it has to load a picture. A
 * lookup that finds nothing gives null, and a removal drops entries from that one cache only.
 */
#include "engine/scene/Caches.h"

#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {

template <class T>
T* lookUp(const std::unordered_map<std::string, Ref<T>>& cache, const std::string& name) {
    const auto found = cache.find(name);
    return found == cache.end() ? nullptr : found->second.get();
}

/// A sheet gives "frame" (in the texture), "trim" (in the source picture) and "sourceSize", all from the top left.
SpriteFrame* readFrame(const std::string& name, const Value& description, Texture* texture) {
    const Rect rect = rectValue(description["frame"].asString());
    const Point trim = description["trim"].asPoint();
    const Point source = description.has("sourceSize") ? description["sourceSize"].asPoint() : rect.size.at(1, 1);
    // Turns the trim from the top left into an offset from the bottom left: in a source 100 high,
    // a frame 60 high with 10 trimmed above has 100 - 10 - 60 = 30 below it.
    return make<SpriteFrame>(name, texture, rect, Point{trim.x, source.y - trim.y - rect.size.height},
                             Size{source.x, source.y});
}

}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = textureForKey(file)) return cached;
    Texture* texture = Texture::createFromAsset(file);
    // A failure is not stored, so the next request tries the file again.
    if (texture) textures_[file] = texture;
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& file) const {
    return lookUp(textures_, file);
}

void TextureCache::removeTexture(const Texture* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second == texture; });
}

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile, Texture* texture) {
    const Value sheet = loadPropertyList(sheetFile);
    if (!texture) texture = TextureCache::shared().addImage(sheet["metadata"]["textureFileName"].asString());
    // Checked before the loop, so that false leaves the frames as they were.
    if (!texture || !sheet["frames"].isDict()) return false;
    for (const auto& [name, description] : sheet["frames"].entries()) {
        frames_[name] = readFrame(name, description, texture);
    }
    namesBySheet_[sheetFile] = sheet["frames"].keys();
    return true;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    return lookUp(frames_, name);
}

SpriteFrame* SpriteFrameCache::frameOrImage(const std::string& name) const {
    SpriteFrame* cached = spriteFrameByName(name);
    // A cached frame without a texture does not count; the name is then taken for that of a whole
    // picture.
    return cached && cached->getTexture() ? cached : SpriteFrame::create(TextureCache::shared().addImage(name));
}

void SpriteFrameCache::updateSprite(Sprite* sprite, const std::string& name) {
    SpriteFrame* frame = sprite ? frameOrImage(name) : nullptr;
    if (!frame) return;
    sprite->setDisplayFrame(frame);
    addSpriteFrame(frame, name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile) {
    // For an unknown sheet [] adds an empty list, which the erase below takes out again.
    for (const std::string& name : namesBySheet_[sheetFile]) frames_.erase(name);
    namesBySheet_.erase(sheetFile);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture* texture) {
    // namesBySheet_ keeps the erased names; erasing them again with their sheet does nothing.
    std::erase_if(frames_,
                  [texture](const auto& entry) { return entry.second && entry.second->getTexture() == texture; });
}

AnimationCache& AnimationCache::shared() {
    static AnimationCache cache;
    return cache;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    return lookUp(animations_, name);
}

void AnimationCache::addAnimWithName(const std::string& name, const std::string& format,
                                     const std::vector<std::string>& frameNumbers, float delay) {
    // The first animation under a name stays; later ones are ignored.
    if (animationByName(name)) return;
    std::vector<Ref<SpriteFrame>> frames;
    for (const std::string& number : frameNumbers) {
        // A number that gives no frame is left out, which makes the animation shorter; a repeated
        // one, as in 1,2,1, shows its frame again.
        if (SpriteFrame* frame = SpriteFrameCache::shared().frameOrImage(formatText(format, intValue(number)))) {
            frames.emplace_back(frame);
        }
    }
    // With no frame at all nothing is stored, so a later call can still add the name.
    if (!frames.empty()) addAnimation(Animation::create(std::move(frames), delay), name);
}

void AnimationCache::addAnimWithName(const std::string& name, const std::string& format,
                                     const std::string& frameNumbers, float delay) {
    addAnimWithName(name, format, componentsSeparatedByString(frameNumbers, ","), delay);
}

}  // namespace engine
