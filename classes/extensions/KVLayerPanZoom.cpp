#include "classes/extensions/KVLayerPanZoom.h"

#include "classes/HVGlobals.h"
#include "classes/ScreenMetrics.h"
#include "classes/managers/CameraManager.h"

namespace halvane {

namespace {

constexpr float kTapWindowSeconds = 0.2f;
constexpr int kMaxTapCount = 4;
/// A finger that ends this far from where it went down, in the layer's units, starts no double tap.
constexpr float kDoubleTapSlop = 10;
/// Fingers closer than this, in points, give no ratio to zoom by.
constexpr float kMinimumPinchSpan = 0.1f;
constexpr float kSnapSeconds = 0.2f;
constexpr float kPinched = std::numeric_limits<float>::infinity();

/// In multiples of the large scale.
struct ZoomStep {
    float below;
    float target;
};
constexpr ZoomStep kZoomSteps[] = {{0.15f, 0.1f}, {0.25f, 0.2f}, {0.4f, 0.3f}, {0.75f, 0.5f},
                                   {1.5f, 1},     {2.5f, 2},     {3.5f, 3}};

/// The scale that the two fingers' last move makes of `scale`.
float pinchedScale(float scale, const Touch& first, const Touch& second) {
    const double before = first.getPreviousLocation().distanceTo(second.getPreviousLocation());
    const double now = first.getLocation().distanceTo(second.getLocation());
    return before > kMinimumPinchSpan ? static_cast<float>(scale * now / before) : scale;
}

float snappedScale(float scale) {
    for (const ZoomStep& step : kZoomSteps) {
        if (scale < step.below * largeScale()) return step.target * largeScale();
    }
    return scale;
}

/// Unlike std::clamp it takes limits that cross, as they do between setting one and setting the other.
float limited(float value, float minimum, float maximum) {
    return std::min(std::max(value, minimum), maximum);
}

}  // namespace

bool KVLayerPanZoom::init() {
    setTouchEnabled(true);
    return Layer::init();
}

void KVLayerPanZoom::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void KVLayerPanZoom::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void KVLayerPanZoom::setScale(float scale) {
    if (!isZoomDisabled_ && !isPanDisabled_) Layer::setScale(limited(scale, minScale_, maxScale_));
}

void KVLayerPanZoom::setMaxScale(float scale) {
    maxScale_ = scale;
    setScale(getScale());
}

void KVLayerPanZoom::setMinScale(float scale) {
    minScale_ = scale;
    setScale(getScale());
}

void KVLayerPanZoom::setPosition(Point position) {
    if (isPanDisabled_) return;
    if (worldBounds_ == Rect()) return Layer::setPosition({std::ceil(position.x), std::ceil(position.y)});

    // The positions at which the window's centre meets the bounds.
    const Point lowest = winCenter() - Point(worldBounds_.maxX(), worldBounds_.maxY()) * getScale();
    const Point highest = winCenter() - worldBounds_.origin * getScale();
    Layer::setPosition({limited(position.x, lowest.x, highest.x), limited(position.y, lowest.y, highest.y)});
}

void KVLayerPanZoom::resetTouches() {
    touches_.clear();
    tapCount_ = 0;
}

void KVLayerPanZoom::touchesBegan(const Touches& touches) {
    if (isTouchDisabled_) return;
    touches_.insert(touches_.end(), touches.begin(), touches.end());
    if (touches_.size() == 1) touchStartPosition_ = convertToNodeSpace(touches_.front()->getLocation());
}

void KVLayerPanZoom::touchesMoved(const Touches& touches) {
    if (isTouchDisabled_) return;
    // A finger that rests still remembers its last move, which must not count again.
    for (Touch* touch : touches_) {
        if (std::find(touches.begin(), touches.end(), touch) == touches.end()) touch->moveTo(touch->getLocation());
    }
    if (touches_.size() == 2) {
        pinch();
    } else if (touches_.size() == 1) {
        const Point movement = touches_.front()->getDelta();
        setPosition(getPosition() + movement);
        touchDistance_ += movement.length();
    }
}

void KVLayerPanZoom::pinch() {
    const Touch& first = *touches_[0];
    const Touch& second = *touches_[1];
    const float scale = limited(pinchedScale(getScale(), first, second), minScale_, maxScale_);
    const Point middleMovement = (first.getDelta() + second.getDelta()) / 2;
    CameraManager::sharedManager()->moveBy(-middleMovement * (scale / getScale()), false, 0, scale);
    touchDistance_ = kPinched;
}

void KVLayerPanZoom::touchesEnded(const Touches& touches) {
    if (!isTouchDisabled_) {
        if (touchDistance_ < maxTouchDistanceToClick_ && delegate_) {
            if (touches_.size() == 1) countTap(touches_.front()->getLocation());
            touches_.clear();
        } else if (!isPanDisabled_ && touches_.size() >= 2) {
            snapZoom();
        }
    }
    dropTouches(touches);
}

void KVLayerPanZoom::snapZoom() {
    // A step beyond the limits is fine: the camera aims with the scale that the layer can take.
    const float scale = snappedScale(pinchedScale(getScale(), *touches_[0], *touches_[1]));
    CameraManager::sharedManager()->moveBy({0, 0}, true, kSnapSeconds, scale);
    touchDistance_ = kPinched;
}

void KVLayerPanZoom::dropTouches(const Touches& touches) {
    for (Touch* touch : touches) std::erase(touches_, touch);
    if (touches_.empty()) touchDistance_ = 0;
}

void KVLayerPanZoom::countTap(Point windowPoint) {
    if (tapCount_ == 0) {
        firstTap(windowPoint);
    } else if (tapCount_ < kMaxTapCount) {
        ++tapCount_;
    } else {
        endTapSequence();
    }
}

void KVLayerPanZoom::firstTap(Point windowPoint) {
    tapPosition_ = convertToNodeSpace(windowPoint);
    if (delegate_->layerPanZoomClickedAtPoint(tapPosition_, 1)) return endTapSequence();

    const bool stayedPut = tapPosition_.distanceTo(touchStartPosition_) < kDoubleTapSlop;
    if (!tapWaitFinished_) {
        tapCount_ = 1;
    } else if (HVGlobals::DoubleTapZoomEnabled && isDoubleTapAllowed_ && stayedPut) {
        tapWaits_.push_back({kTapWindowSeconds, &KVLayerPanZoom::reportMultipleTap});
        tapCount_ = 1;
    }
}

void KVLayerPanZoom::endTapSequence() {
    tapWaitFinished_ = false;
    tapWaits_.push_back({kTapWindowSeconds, &KVLayerPanZoom::finishTapWait});
    tapCount_ = 0;
}

void KVLayerPanZoom::finishTapWait() {
    tapWaitFinished_ = true;
    resetTouches();
}

void KVLayerPanZoom::reportMultipleTap() {
    if (tapCount_ > 1 && delegate_) delegate_->layerPanZoomClickedAtPoint(tapPosition_, tapCount_);
    tapCount_ = 0;
}

void KVLayerPanZoom::update(float dt) {
    for (TapWait& wait : tapWaits_) wait.remaining -= dt;
    // All waits are equally long, so the oldest ends first.
    while (!tapWaits_.empty() && tapWaits_.front().remaining <= 0) {
        const auto then = tapWaits_.front().then;
        tapWaits_.erase(tapWaits_.begin());
        (this->*then)();
    }
}

}  // namespace halvane
