/// A plain title card with a drifting planet. No screen opens it.
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

class IntroLayer : public Layer {
public:
    static IntroLayer* create() { return makeInitialised<IntroLayer>(); }
    static Scene* scene() { return sceneWithScreen(create(), kNoTag); }
    bool init() override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* /*touch*/) override { return true; }
    void touchEnded(Touch* touch) override;

private:
    Sprite* addSmoothPicture(const std::string& name, Point position, int zOrder, int tag);
};

}  // namespace halvane
