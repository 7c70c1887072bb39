/*
 * Builds sprites from files, textures or cached frames and turns their frames into pictures on a
 * draw list. A frame pairs a rectangle in the texture, measured down from the top left, with an
 * offset in the untrimmed source picture, measured up from the bottom left. A plain sprite draws
 * its whole frame at once, while nine-slice sprites and progress bars go through drawRegion, which
 * cuts out a part and converts between the two directions.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/io/Files.h"
#include "engine/scene/Caches.h"

namespace engine {
namespace {

/// Draws the part `from` of the frame's source picture (y up) over `to`. What was trimmed away stays clear.
void drawRegion(DrawList& list, const DrawContext& context, const SpriteFrame& frame, const Rect& from,
                const Rect& to) {
    // With a 100x100 source trimmed to 60x60 at offset (20, 20), asking for (0, 0, 50, 50) leaves
    // the part (20, 20, 30, 30). Drawn over a 100x100 target it is stretched by 2 and lands at
    // (40, 40) with size 60x60.
    const Rect stored(frame.getOffset(), frame.getRect().size);
    const Rect part = stored.intersection(from);
    // An empty `from` gives an empty part, so this return also keeps the divisions below from
    // dividing by zero.
    if (part.size.width <= 0 || part.size.height <= 0) return;
    const float stretchX = to.size.width / from.size.width;
    const float stretchY = to.size.height / from.size.height;
    // Texture rows run downwards, so the distance is taken between the upper edges: in the example
    // above 80 - 50 = 30 rows below the top of the frame's rectangle.
    const Point texel = frame.getRect().origin + Point{part.minX() - stored.minX(), stored.maxY() - part.maxY()};
    const Rect target(to.minX() + (part.minX() - from.minX()) * stretchX,
                      to.minY() + (part.minY() - from.minY()) * stretchY, part.size.width * stretchX,
                      part.size.height * stretchY);
    list.addPicture(context, *frame.getTexture(), {texel, part.size}, target, {});
}

// Turns a failed initialiser into a null result, which is how the factories below report a missing
// picture.
template <class Initialise>
Sprite* makeSprite(Initialise initialise) {
    auto* sprite = make<Sprite>();
    return initialise(*sprite) ? sprite : nullptr;
}

}  // namespace

SpriteFrame* SpriteFrame::create(Texture* texture) {
    return texture ? create(texture, {{}, texture->getContentSize()}) : nullptr;
}

// The offset is zero and the source size is that of the rectangle, so such a frame counts as
// untrimmed. It is named after its texture.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return texture ? make<SpriteFrame>(texture->getName(), texture, rect, Point(), rect.size) : nullptr;
}

SpriteFrame::SpriteFrame(std::string name, Texture* texture, const Rect& rect, Point offset, Size sourceSize)
    : name_(std::move(name)), texture_(texture), rect_(rect), offset_(offset), sourceSize_(sourceSize) {}

Animation* Animation::create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame) {
    auto* animation = make<Animation>();
    animation->frames_ = std::move(frames);
    animation->delayPerFrame_ = delayPerFrame;
    return animation;
}

// The copy has its own list but shares the frame objects with the original; reversed builds on
// this so that only the copy's order changes.
Animation* Animation::copy() const {
    Animation* animation = create(frames_, delayPerFrame_);
    animation->loops_ = loops_;
    animation->restoresOriginalFrame_ = restoresOriginalFrame_;
    return animation;
}

Animation* Animation::reversed() const {
    Animation* animation = copy();
    std::reverse(animation->frames_.begin(), animation->frames_.end());
    return animation;
}

Sprite* Sprite::create(const std::string& name) {
    return makeSprite([&](Sprite& sprite) { return sprite.initWithFile(name); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return makeSprite([&](Sprite& sprite) { return sprite.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithSpriteFrame(SpriteFrame::create(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createWithSpriteFrame(SpriteFrame::create(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return makeSprite([&](Sprite& sprite) { return sprite.initWithSpriteFrameName(name); });
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

// The null texture gives a null frame and an empty content size, and still counts as success: a
// sprite may exist without a picture.
bool Sprite::init() {
    return initWithTexture(nullptr, {});
}

bool Sprite::initWithFile(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::shared().frameOrImage(name));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::shared().addImage(file);
    // The texture is checked here because the two-argument initWithTexture accepts null and would
    // report success.
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Goes through the virtual initialiser first, so that a subclass's override runs for sprites
    // made from frames too. That step sets up an untrimmed frame; setDisplayFrame then puts in the
    // given one with its name, offset and source size.
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect())) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) reportMissingAsset(name);
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture* texture) {
    return texture && initWithTexture(texture, {{}, texture->getContentSize()});
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    frame_ = SpriteFrame::create(texture, rect);
    setContentSize(rect.size);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    setContentSize(frame->getSourceSize());
}

void Sprite::setTextureRect(const Rect& rect) {
    // Without a texture the new frame is null and setDisplayFrame leaves the sprite as it was.
    // Otherwise the content size becomes that of the rectangle, and any trimming of the former
    // frame is gone.
    setDisplayFrame(SpriteFrame::create(getTexture(), rect));
}

const std::string& Sprite::getPictureName() const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return frame_ ? frame_->getName() : none;
}

// Needs a frame. Flipping mirrors the trimmed rectangle within the source size: at offset 10 and
// width 60 in a source 100 wide, the right edge is at 70, so the flipped rectangle starts at 30.
// The texels themselves are mirrored by the flags that draw passes on.
Rect Sprite::pictureRect() const {
    const Size source = frame_->getSourceSize();
    Rect rect(frame_->getOffset(), frame_->getRect().size);
    if (flipX_) rect.origin.x = source.width - rect.maxX();
    if (flipY_) rect.origin.y = source.height - rect.maxY();
    return rect;
}

void Sprite::draw(DrawList& list, const DrawContext& context) const {
    if (!getTexture() || frame_->getRect().size.width <= 0) return;
    list.addPicture(context, *frame_->getTexture(), frame_->getRect(), pictureRect(), {flipX_, flipY_, false});
}

void Sprite::drawPart(DrawList& list, const DrawContext& context, const Rect& part) const {
    if (getTexture()) drawRegion(list, context, *frame_, part, part);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file) {
    auto* batch = make<SpriteBatchNode>();
    batch->setTexture(TextureCache::shared().addImage(file));
    return batch;
}

NineSliceSprite* NineSliceSprite::create() {
    auto* sprite = make<NineSliceSprite>();
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

NineSliceSprite* NineSliceSprite::create(const std::string& name, float border) {
    SpriteFrame* frame = SpriteFrameCache::shared().frameOrImage(name);
    if (!frame) return nullptr;
    const Size size = frame->getSourceSize();
    NineSliceSprite* sprite = create();
    sprite->frame_ = frame;
    // The thirds are rounded down to whole units: a 50x32 picture gets borders of 16 and 10.
    sprite->border_ = border < 0 ? Size(std::floor(size.width / 3), std::floor(size.height / 3)) : Size(border, border);
    sprite->setContentSize(size);
    return sprite;
}

void NineSliceSprite::draw(DrawList& list, const DrawContext& context) const {
    if (!frame_) return;
    // Cuts a rectangle of the given size at the borders. With a border of 10, a source 30 wide is
    // cut at 10 and 20 and a content 100 wide at 10 and 90, so the outer columns keep their width
    // and the middle one grows from 10 to 80. When the content is narrower than both borders
    // together, the middle would turn negative and is held at zero.
    const auto cell = [this](Size size, std::size_t column, std::size_t row) {
        const std::array x{0.0f, border_.width, size.width - border_.width, size.width};
        const std::array y{0.0f, border_.height, size.height - border_.height, size.height};
        return Rect(x[column], y[row], std::max(x[column + 1] - x[column], 0.0f), std::max(y[row + 1] - y[row], 0.0f));
    };
    for (std::size_t i = 0; i < 9; ++i) {
        drawRegion(list, context, *frame_, cell(frame_->getSourceSize(), i % 3, i / 3),
                   cell(getContentSize(), i % 3, i / 3));
    }
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* bar = make<ProgressBar>();
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setSprite(sprite);
    return bar;
}

void ProgressBar::setSprite(Sprite* sprite) {
    if (!sprite) return;
    // Null never gets this far, and create refuses a null sprite, so a bar from create has a
    // sprite whenever draw uses it.
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressBar::setPercentage(float percentage) {
    // Not-a-number fails the comparison and so becomes 0.
    percentage_ = percentage > 0 ? std::min(percentage, 100.0f) : 0;
}

void ProgressBar::draw(DrawList& list, const DrawContext& context) const {
    // A 200x20 picture at 25 percent with change rate (1, 0) shows 50x20. The hidden 150 are
    // shared out by the midpoint: at x 0 the corner stays at 0, at 0.5 it moves to 75, and at 1 to
    // 150, which fills from the right.
    const float empty = 1 - percentage_ / 100;
    const Size whole = sprite_->getContentSize();
    const Size shown{whole.width * (1 - changeRate_.x * empty), whole.height * (1 - changeRate_.y * empty)};
    const Point corner{(whole.width - shown.width) * midpoint_.x, (whole.height - shown.height) * midpoint_.y};
    // The sprite's drawPart is called directly with the bar's context, so the sprite's own colour
    // has to be multiplied in here. getColor reports full alpha, hence the separate opacity.
    DrawContext tinted = context;
    tinted.color = context.color * sprite_->getColor().withAlpha(sprite_->getOpacity());
    sprite_->drawPart(list, tinted, {corner, shown});
}

}  // namespace engine
