/*
 * Turns world points into positions of the pan-and-zoom layer, on the rule that a screen point is
 * the layer's position plus the world point times the scale. The moves all end in the longer
 * setViewpointCenter, and currentWorldCoord applies the rule backwards. pushState and
 * popStateWithAction use the two to save a view and return to it. The layer is held weakly, so
 * each use checks that it still exists.
 */
#include "classes/managers/CameraManager.h"

#include "classes/ScreenMetrics.h"
#include "classes/extensions/KVLayerPanZoom.h"

namespace halvane {
namespace {

constexpr float kNudge = 0.1f;  // keeps the edges of texels off the centres of pixels
constexpr float kDefaultMoveSeconds = 0.5f;
constexpr float kReturnSeconds = 0.4f;

}  // namespace

CameraManager* CameraManager::sharedManager() {
    static CameraManager manager;
    return &manager;
}

// Saved views are kept when the layer changes.
void CameraManager::setPanZoomLayer(KVLayerPanZoom* layer) {
    panZoomLayer_ = layer;
}

Point CameraManager::currentWorldCoord() const {
    const KVLayerPanZoom* layer = panZoomLayer_;
    // With the screen's centre at (240, 160), the layer at (40, 60) and a scale of 2, the result
    // is (100, 50).
    return layer ? (winCenter() - layer->getPosition()) / layer->getScale() : Point();
}

void CameraManager::setViewpointCenter(Point point, bool animated, float duration, float scale, float delaySeconds,
                                       Action* endAction) {
    KVLayerPanZoom* layer = panZoomLayer_;
    if (!layer) return;
    // Aim with the scale that the layer will really take, or the point would miss the centre.
    scale = layer->getIsZoomDisabled() ? layer->getScale()
                                       : std::min(std::max(scale, layer->minScale()), layer->maxScale());
    const float nudge = kNudge * largeFactor();
    // The same numbers the other way: the point (100, 50) at scale 2 gives (40, 60), less the
    // nudge, so (39.9, 59.9) when largeFactor() is 1.
    const Point target = winCenter() - (point * scale + Point(nudge, nudge));

    // The scale comes first, because the layer checks a position against its bounds at its current scale.
    if (animated) {
        // The `engine::` is needed, because inside this class the plain name finds the member
        // moveTo.
        Action* move = spawn(scaleTo(duration, scale), engine::moveTo(duration, target));
        layer->runAction(sequence(delay(delaySeconds), move, endAction));
    } else {
        layer->setScale(scale);
        layer->setPosition(target);
    }
}

void CameraManager::setViewpointCenter(Point point, bool animated, float duration) {
    if (panZoomLayer_) setViewpointCenter(point, animated, duration, panZoomLayer_->getScale());
}

void CameraManager::moveBy(Point offset, bool animated, float duration, float scale) {
    if (!panZoomLayer_) return;
    // The offset is in world units: at scale 2, an offset of 10 shifts the picture by 20 on the
    // screen.
    setViewpointCenter(currentWorldCoord() + offset, animated, duration,
                       scale == 0 ? panZoomLayer_->getScale() : scale);
}

void CameraManager::moveBy(Point offset, bool animated) {
    moveBy(offset, animated, animated ? kDefaultMoveSeconds : 0);
}

void CameraManager::pushState() {
    // The world point is saved rather than the layer's position, which would mean another place at
    // another scale.
    if (panZoomLayer_) stateStack_.push_back({currentWorldCoord(), panZoomLayer_->getScale()});
}

void CameraManager::popStateWithAction(Action* endAction) {
    KVLayerPanZoom* layer = panZoomLayer_;
    // With nothing to return to, the end action does not run, so a caller must not wait for it
    // without a matching pushState.
    if (!layer || stateStack_.empty()) return;
    const ViewState state = stateStack_.back();
    stateStack_.pop_back();

    // This has to come before the return move starts, or it would stop that move too.
    layer->stopAllActions();
    setViewpointCenter(state.position, true, kReturnSeconds, state.scale, 0, endAction);
    layer->setIsTouchDisabled(false);
    layer->resetTouches();
}

}  // namespace halvane
