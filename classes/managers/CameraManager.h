// Moves and zooms the battle view, and keeps a stack of views so that a cutscene can return to where the player was.
// World points are in the pan-and-zoom layer's own space. Without a layer, nothing happens.
#pragma once

#include "classes/Common.h"

namespace halvane {

class KVLayerPanZoom;

class CameraManager : public Object {
public:
    struct ViewState {
        Point position;
        float scale = 1;
    };

    static CameraManager* sharedManager();

    void setupWithPanZoomLayer(KVLayerPanZoom* layer) { setPanZoomLayer(layer); }
    KVLayerPanZoom* getPanZoomLayer() const { return panZoomLayer_; }
    void setPanZoomLayer(KVLayerPanZoom* layer);
    const std::vector<ViewState>& getStateStack() const { return stateStack_; }
    void setStateStack(std::vector<ViewState> stack) { stateStack_ = std::move(stack); }

    /// The world point at the centre of the screen.
    Point currentWorldCoord() const;

    /// Only an animated move waits for the delay and runs the end action.
    void setViewpointCenter(Point point, bool animated, float duration, float scale, float delaySeconds = 0,
                            Action* endAction = nullptr);
    /// At the current scale.
    void setViewpointCenter(Point point, bool animated, float duration);
    void moveTo(Point point, bool animated, float duration, float scale) {
        setViewpointCenter(point, animated, duration, scale);
    }
    void moveTo(Point point, bool animated, float duration) { setViewpointCenter(point, animated, duration); }
    /// At once, whatever the flag.
    void moveTo(Point point, bool /*animated*/) { setViewpointCenter(point, false, 0); }
    /// A scale of 0 keeps the current one.
    void moveBy(Point offset, bool animated, float duration, float scale = 0);
    void moveBy(Point offset, bool animated = false);

    void pushState();
    /// Returns to the view saved last. It stops all that the layer was doing and gives it its touches back.
    void popStateWithAction(Action* endAction);
    void popState() { popStateWithAction(nullptr); }

private:
    Weak<KVLayerPanZoom> panZoomLayer_;
    std::vector<ViewState> stateStack_;
};

}  // namespace halvane
