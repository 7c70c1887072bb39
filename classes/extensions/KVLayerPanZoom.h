/// The layer that holds the ship: one finger drags it, two pinch it, and short touches go to its delegate as taps.
#pragma once

#include "classes/Common.h"

namespace halvane {

class KVLayerPanZoom;

/// Points are in the layer's space.
class KVLayerPanZoomDelegate {
public:
    virtual ~KVLayerPanZoomDelegate() = default;
    /// True when the tap was consumed, so that it starts no double tap.
    virtual bool layerPanZoomClickedAtPoint(Point point, int tapCount) = 0;
    // For scrolling at the frame's edge, which this layer does not do.
    virtual void layerPanZoomMoveBeganAtPosition(Point /*position*/) {}
    virtual void layerPanZoomTouchPositionUpdated(KVLayerPanZoom* /*sender*/, Point /*position*/) {}
};

class KVLayerPanZoom : public Layer {
public:
    static KVLayerPanZoom* create() { return makeInitialised<KVLayerPanZoom>(); }
    static KVLayerPanZoom* layer() { return create(); }
    bool init() override;

    /// Ignored while zoom or pan is disabled; kept within the limits.
    void setScale(float scale) override;
    /// Ignored while pan is disabled; the window's centre stays within the world bounds.
    void setPosition(Point position) override;
    float maxScale() const { return maxScale_; }
    void setMaxScale(float scale);
    float minScale() const { return minScale_; }
    void setMinScale(float scale);
    /// The zero rectangle means none.
    void setWorldBounds(const Rect& bounds) { worldBounds_ = bounds; }
    /// Forgets the fingers that are down and the taps counted so far.
    void resetTouches();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override { dropTouches(touches); }

    KVLayerPanZoomDelegate* getDelegate() const { return delegate_; }
    void setDelegate(KVLayerPanZoomDelegate* delegate) { delegate_ = delegate; }
    bool getIsDoubleTapAllowed() const { return isDoubleTapAllowed_; }
    void setIsDoubleTapAllowed(bool allowed) { isDoubleTapAllowed_ = allowed; }
    /// A mark for callers; the layer does not read it.
    bool getIsDisabled() const { return isDisabled_; }
    void setIsDisabled(bool disabled) { isDisabled_ = disabled; }
    bool getIsTouchDisabled() const { return isTouchDisabled_; }
    void setIsTouchDisabled(bool disabled) { isTouchDisabled_ = disabled; }
    bool getIsZoomDisabled() const { return isZoomDisabled_; }
    void setIsZoomDisabled(bool disabled) { isZoomDisabled_ = disabled; }
    bool getIsPanDisabled() const { return isPanDisabled_; }
    void setIsPanDisabled(bool disabled) { isPanDisabled_ = disabled; }
    float getMaxTouchDistanceToClick() const { return maxTouchDistanceToClick_; }
    void setMaxTouchDistanceToClick(float points) { maxTouchDistanceToClick_ = points; }
    const std::vector<Ref<Touch>>& getTouches() const { return touches_; }
    void setTouches(std::vector<Ref<Touch>> touches) { touches_ = std::move(touches); }
    float getTouchDistance() const { return touchDistance_; }
    void setTouchDistance(float points) { touchDistance_ = points; }

private:
    /// Something to do when the time for a further tap is over. The camera stops the layer's actions at will, so
    /// these are counted down in the frame step instead.
    struct TapWait {
        float remaining = 0;
        void (KVLayerPanZoom::*then)() = nullptr;
    };

    void pinch();
    void snapZoom();
    void countTap(Point windowPoint);
    void firstTap(Point windowPoint);
    void endTapSequence();
    void finishTapWait();
    void reportMultipleTap();
    void dropTouches(const Touches& touches);

    Weak<KVLayerPanZoomDelegate> delegate_;
    bool isDoubleTapAllowed_ = false;
    bool isDisabled_ = false;
    bool isTouchDisabled_ = false;
    bool isZoomDisabled_ = false;
    bool isPanDisabled_ = false;
    float maxScale_ = 3;
    float minScale_ = 0.5f;
    Rect worldBounds_;

    std::vector<Ref<Touch>> touches_;  // in the order they went down
    float maxTouchDistanceToClick_ = 15;
    float touchDistance_ = 0;  // the single finger's whole path; infinite after a pinch
    Point touchStartPosition_;

    int tapCount_ = 0;
    bool tapWaitFinished_ = true;
    Point tapPosition_;
    std::vector<TapWait> tapWaits_;
};

}  // namespace halvane
