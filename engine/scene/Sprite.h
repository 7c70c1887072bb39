/// Nodes that show pictures, and the frames and animations that they show.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// A picture within a texture. A trimmed frame covers only part of its source size.
class SpriteFrame : public Object {
public:
    /// The whole texture, or a rectangle of it in points from the top left.
    static SpriteFrame* create(Texture* texture);
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    SpriteFrame(std::string name, Texture* texture, const Rect& rect, Point offset, Size sourceSize);

    const std::string& getName() const { return name_; }
    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    /// Where the rectangle's lower left corner lies in the source picture.
    Point getOffset() const { return offset_; }
    Size getSourceSize() const { return sourceSize_; }

private:
    std::string name_;
    Ref<Texture> texture_;
    Rect rect_;
    Point offset_;
    Size sourceSize_;
};

/// Frames shown one after another, each for the same time.
class Animation : public Object {
public:
    static Animation* create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame);

    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delayPerFrame_; }
    void setDelayPerFrame(float seconds) { delayPerFrame_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoresOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoresOriginalFrame_ = restore; }
    /// Of one loop.
    float getDuration() const { return delayPerFrame_ * static_cast<float>(frames_.size()); }

    Animation* copy() const;
    Animation* reversed() const;

private:
    std::vector<Ref<SpriteFrame>> frames_;
    float delayPerFrame_ = 0;
    unsigned loops_ = 1;
    bool restoresOriginalFrame_ = false;
};

/// Every `create` gives null when its picture is missing.
class Sprite : public Node {
public:
    /// A sprite without a picture.
    static Sprite* create() { return makeInitialised<Sprite>(); }
    /// The cached frame of that name, else the image file.
    static Sprite* create(const std::string& name);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    Sprite();

    // Every initialiser ends in the last one, the only one that a subclass need override.
    bool init() override;
    /// The cached frame of that name, else the image file.
    virtual bool initWithFile(const std::string& name);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);

    /// The content size becomes the frame's source size. Null is ignored.
    void setDisplayFrame(SpriteFrame* frame);
    /// Null for a sprite without a picture.
    SpriteFrame* getDisplayFrame() const { return frame_; }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    /// Shows another rectangle of the same texture.
    void setTextureRect(const Rect& rect);
    /// The name of the frame or file shown; empty without one.
    const std::string& getPictureName() const;

    bool isFlipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

    /// Draws the part of the picture that lies inside `part` of the content rectangle.
    void drawPart(DrawList& list, const DrawContext& context, const Rect& part) const;

protected:
    void draw(DrawList& list, const DrawContext& context) const override;

private:
    Rect pictureRect() const;

    Ref<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

/// Keeps sprites of one texture together, so that they go out in one draw call, with this node's alpha test.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file);
    SpriteBatchNode() { setCascadeAlphaTestEnabled(true); }

    Texture* getTexture() const { return texture_; }
    void setTexture(Texture* texture) { texture_ = texture; }

private:
    Ref<Texture> texture_;
};

/// A picture stretched to the content size with its corners kept as they are.
class NineSliceSprite : public Node {
public:
    /// One without a picture, which draws nothing.
    static NineSliceSprite* create();
    /// `border` is the width of the edges that keep their size; without it, a third of the picture.
    static NineSliceSprite* create(const std::string& name, float border = -1);

protected:
    void draw(DrawList& list, const DrawContext& context) const override;

private:
    Ref<SpriteFrame> frame_;
    Size border_;
};

/// Shows a percentage of a sprite's picture, in the sprite's colour. It fills from the left unless told otherwise.
class ProgressBar : public Node {
public:
    /// Null for a null sprite.
    static ProgressBar* create(Sprite* sprite);

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    float getPercentage() const { return percentage_; }
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    /// The point, as fractions of the picture, from which the bar grows.
    void setMidpoint(Point midpoint) { midpoint_ = midpoint; }
    /// 1 on the axis that grows with the percentage, 0 on one that is always whole.
    void setBarChangeRate(Point rate) { changeRate_ = rate; }

protected:
    void draw(DrawList& list, const DrawContext& context) const override;

private:
    Ref<Sprite> sprite_;
    float percentage_ = 0;
    Point midpoint_{0, 0};
    Point changeRate_{1, 0};
};

}  // namespace engine
