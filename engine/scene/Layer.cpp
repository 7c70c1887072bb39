/*
 * Sizes scenes and layers to the window and ties a layer's input to its time on stage. The setters
 * store a flag and go to the dispatchers only while the layer runs; onEnter registers what is
 * turned on, and onExit takes the layer off both dispatchers. The colour layers fill their content
 * rectangle with one quad, and the clipping node puts a clip around its normal drawing.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {
namespace {

// The position then places the bottom left corner, while scaling and rotation still work about the
// centre. The window size is read once, at construction, so the design resolution should be set
// before.
void coverWindow(Node& node) {
    node.setContentSize(Director::shared().getWinSize());
    node.setAnchorPoint({0.5f, 0.5f});
    node.setIgnoreAnchorPointForPosition(true);
}

void fill(DrawList& list, const DrawContext& context, Size size, Color top, Color bottom) {
    // Corners run from bottom left round to top left, so the bottom colour comes first.
    list.addColoredQuad(context, {{{}, size.at(1, 0), size.at(1, 1), size.at(0, 1)}}, {bottom, bottom, top, top});
}

}  // namespace

Scene::Scene() {
    coverWindow(*this);
}

Layer::Layer() {
    coverWindow(*this);
}

void Layer::setTouchEnabled(bool enabled) {
    // Off stage the flag is only remembered, and onEnter acts on it.
    if (std::exchange(touchEnabled_, enabled) == enabled || !isRunning()) return;
    enabled ? registerWithTouchDispatcher() : TouchDispatcher::shared().removeDelegate(this);
}

void Layer::setTouchPriority(int priority) {
    if (std::exchange(touchPriority_, priority) != priority && touchEnabled_ && isRunning()) {
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (std::exchange(keypadEnabled_, enabled) == enabled || !isRunning()) return;
    enabled ? KeypadDispatcher::shared().addDelegate(this) : KeypadDispatcher::shared().removeDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::shared().addStandardDelegate(this, touchPriority_);
}

void Layer::registerTargeted(int priority, bool swallowsTouches) {
    TouchDispatcher::shared().addTargetedDelegate(this, priority, swallowsTouches);
}

void Layer::onEnter() {
    // Among equals the latest registered hears a touch first, and the earliest a key: the children, both times.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
    // A child's entry may have taken this layer off the stage again, in which case it must not be
    // registered.
    if (keypadEnabled_ && isRunning()) KeypadDispatcher::shared().addDelegate(this);
}

void Layer::onExit() {
    TouchDispatcher::shared().removeDelegate(this);
    KeypadDispatcher::shared().removeDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create(Color color) {
    return create(color, Director::shared().getWinSize());
}

LayerColor* LayerColor::create(Color color, Size size) {
    auto* layer = make<LayerColor>();
    layer->setColor(color);
    layer->setOpacity(color.a);
    layer->setContentSize(size);
    return layer;
}

void LayerColor::draw(DrawList& list, const DrawContext& context) const {
    // White, because the layer's own colour and opacity arrive through the context.
    fill(list, context, getContentSize(), kWhite, kWhite);
}

void LayerGradient::draw(DrawList& list, const DrawContext& context) const {
    fill(list, context, getContentSize(), top_, bottom_);
}

ClippingNode* ClippingNode::create(Size size) {
    auto* node = make<ClippingNode>();
    node->setContentSize(size);
    return node;
}

void ClippingNode::drawContents(DrawList& list, const DrawContext& own, const DrawContext& inherited) const {
    // The clip covers the node's own drawing and all its children, and must be popped once they
    // are done so that later siblings are not cut.
    list.pushClip(own.transform.apply(Rect({}, getContentSize())));
    Node::drawContents(list, own, inherited);
    list.popClip();
}

}  // namespace engine
