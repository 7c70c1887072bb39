// The base of every sprite on the ship's map. It cuts out its transparent texels, so that it sorts by depth among
// the walls, and it knows the battle view that it stands in.
#pragma once

#include "classes/Common.h"

namespace halvane {

class GameLayer;
class GameManager;
class KVTMXTiledMap;
class WalkableGrid;

/// The alpha-test reference of everything on the map.
inline constexpr float kMapAlphaTest = 0.3f;

/// Gives the sprite class T the usual ways of being created. Each answers null when its picture is missing.
template <class T, class Base>
class CreatableSprite : public Base {
public:
    /// One without a picture.
    static T* create() { return makeInitialised<T>(); }
    /// The cached frame of that name, else the image file.
    static T* create(const std::string& name) {
        return made([&](Sprite& sprite) { return sprite.initWithFile(name); });
    }
    static T* create(const std::string& file, const Rect& rect) {
        return made([&](Sprite& sprite) { return sprite.initWithFile(file, rect); });
    }
    static T* createWithTexture(Texture* texture) {
        return made([&](Sprite& sprite) { return sprite.initWithTexture(texture); });
    }
    static T* createWithTexture(Texture* texture, const Rect& rect) {
        return made([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect); });
    }
    static T* createWithSpriteFrame(SpriteFrame* frame) {
        return made([&](Sprite& sprite) { return frame && sprite.initWithSpriteFrame(frame); });
    }
    static T* createWithSpriteFrameName(const std::string& name) {
        return made([&](Sprite& sprite) { return sprite.initWithSpriteFrameName(name); });
    }

private:
    template <class Initialise>
    static T* made(Initialise initialise) {
        T* sprite = make<T>();
        return initialise(*sprite) ? sprite : nullptr;
    }
};

class GameObject : public CreatableSprite<GameObject, Sprite> {
public:
    GameObject();

    /// A sprite without a picture that stands on this layer's map.
    bool initWithGameLayer(GameLayer* layer, KVTMXTiledMap* map);

    GameManager* getGameManager() const { return gameManager_; }
    void setGameManager(GameManager* manager) { gameManager_ = manager; }
    GameLayer* getGameLayer() const { return gameLayer_; }
    void setGameLayer(GameLayer* layer);
    WalkableGrid* getWalkableGrid() const { return walkableGrid_; }
    void setWalkableGrid(WalkableGrid* grid);
    KVTMXTiledMap* getTileMap() const { return tileMap_; }
    void setTileMap(KVTMXTiledMap* map);

    const std::string& getObjectID() const { return objectID_; }
    void setObjectID(const std::string& id) { objectID_ = id; }
    bool getNeedZDepthTest() const { return needZDepthTest_; }
    void setNeedZDepthTest(bool needed) { needZDepthTest_ = needed; }

    // What an animated object is playing.
    Animation* getCurrentAnimationBody() const { return currentAnimationBody_; }
    void setCurrentAnimationBody(Animation* animation) { currentAnimationBody_ = animation; }
    int getCurFrameIndex() const { return curFrameIndex_; }
    void setCurFrameIndex(int index) { curFrameIndex_ = index; }
    const std::string& getCurActionName() const { return curActionName_; }
    void setCurActionName(const std::string& name) { curActionName_ = name; }
    const std::vector<Ref<Sprite>>& getLayerSprites() const { return layerSprites_; }
    void setLayerSprites(std::vector<Ref<Sprite>> sprites) { layerSprites_ = std::move(sprites); }
    const std::vector<Ref<Animation>>& getLayerAnimations() const { return layerAnimations_; }
    void setLayerAnimations(std::vector<Ref<Animation>> animations) { layerAnimations_ = std::move(animations); }

private:
    GameManager* gameManager_;
    Weak<GameLayer> gameLayer_;
    Weak<WalkableGrid> walkableGrid_;
    Weak<KVTMXTiledMap> tileMap_;
    std::string objectID_;
    bool needZDepthTest_ = false;

    Ref<Animation> currentAnimationBody_;
    int curFrameIndex_ = 0;
    std::string curActionName_;
    std::vector<Ref<Sprite>> layerSprites_;
    std::vector<Ref<Animation>> layerAnimations_;
};

}  // namespace halvane
