/*
 * Drives a pan and zoom layer with simulated touches and checks what it reports and where its view
 * ends up. The fixture is the layer's own delegate: reports land in taps, and consumes is the
 * answer given back. The camera manager gets the layer before its scene is pushed, and one step
 * then runs the scene. Double taps and zoom snaps take time to finish, so tests that depend on
 * them wait half a second before they look.
 */
#include "classes/extensions/KVLayerPanZoom.h"

#include "classes/HVApplication.h"
#include "classes/HVGlobals.h"
#include "classes/layers/HVLayer.h"
#include "classes/managers/CameraManager.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

class KVLayerPanZoomTest : public GameTest, public KVLayerPanZoomDelegate {
protected:
    // The layer exists already, since members are made before the constructor's body runs. At
    // scale 2, with the anchor in the corner, window point (100, 100) is (50, 50) in the layer.
    KVLayerPanZoomTest() {
        HVApplication::setupScaleFactors({960, 640}, 1);
        layer->setAnchorPoint({0, 0});
        layer->setMaxScale(6);
        layer->setScale(2);
        layer->setDelegate(this);
        layer->setIsDoubleTapAllowed(true);
        CameraManager::sharedManager()->setupWithPanZoomLayer(layer);
        Director::shared().pushScene(sceneWithScreen(layer));
        host.step();
    }

    // With double taps enabled, true keeps the next tap a single one, while false lets it become
    // the second half of a double tap.
    bool layerPanZoomClickedAtPoint(Point point, int tapCount) override {
        taps.emplace_back(point, tapCount);
        return consumes;
    }

    void quickTap(Point point) {
        host.touch(TouchPhase::Began, point);
        host.touch(TouchPhase::Ended, point);
    }

    using Taps = std::vector<std::pair<Point, int>>;
    // The taps lie 4 points apart, near enough to pair. The wait gives a delayed report time to
    // arrive before the list is copied out.
    Taps tapTwice() {
        taps.clear();
        quickTap({100, 100});
        quickTap({104, 100});
        host.wait(0.5f);
        return taps;
    }

    Ref<KVLayerPanZoom> layer = KVLayerPanZoom::create();
    Taps taps;
    bool consumes = false;
};

TEST_F(KVLayerPanZoomTest, OnlyAnUnconsumedTapStartsADoubleTapAndOnlyWithTheSetting) {
    const Taps singles{{{50, 50}, 1}, {{52, 50}, 1}};
    EXPECT_EQ(tapTwice(), singles);
    HVGlobals::DoubleTapZoomEnabled = true;
    // The second report carries the first tap's place, (50, 50), and not its own, (52, 50).
    EXPECT_EQ(tapTwice(), (Taps{{{50, 50}, 1}, {{50, 50}, 2}}));
    consumes = true;
    EXPECT_EQ(tapTwice(), singles);

    // At scale 1, a finger that slides 12 points over a view that stays put still taps, but ends too far from where
    // it went down to tap twice.
    consumes = false;
    // The double tap setting is still on from above, so the two counts of 1 below come from the
    // distance alone.
    layer->setScale(1);
    layer->setIsPanDisabled(true);
    taps.clear();
    host.touch(TouchPhase::Began, {100, 100});
    host.touch(TouchPhase::Moved, {112, 100});
    host.touch(TouchPhase::Ended, {112, 100});
    quickTap({112, 100});
    host.wait(0.5f);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].second, 1);
    EXPECT_EQ(taps[1].second, 1);
}

TEST_F(KVLayerPanZoomTest, TapsGoOnAfterTheCameraStopsTheLayersActions) {
    consumes = true;
    quickTap({100, 100});
    // This also ends any action the layer started for the tap, so later taps must not depend on
    // such an action finishing.
    layer->stopAllActions();
    host.wait(0.5f);
    consumes = false;
    EXPECT_EQ(tapTwice().size(), 2u);
}

TEST_F(KVLayerPanZoomTest, ADoubleTapWhoseDelegateWentIsToldToNobody) {
    HVGlobals::DoubleTapZoomEnabled = true;
    quickTap({100, 100});
    quickTap({100, 100});
    // The first tap was told at once; the double one is still due when the delegate goes, so the
    // count stays at 1.
    layer->setDelegate(nullptr);
    host.wait(0.5f);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(KVLayerPanZoomTest, ADragMovesTheViewUpToTheBoundsAndIsNoTap) {
    layer->setWorldBounds({200, 0, 1000, 1000});
    // At scale 2 the 700 points to the right ask for 350 world units to the left, from 240 to
    // -110, so the bounds hold the centre at 200. The 50 points down stay within bounds and apply
    // in full.
    host.drag({100, 300}, {800, 250});
    EXPECT_EQ(CameraManager::sharedManager()->currentWorldCoord().x, 200);
    EXPECT_NEAR(layer->getPosition().y, -50, 0.01);
    EXPECT_TRUE(taps.empty());
}

TEST_F(KVLayerPanZoomTest, ADragThatEndsInACutsceneCostsNoLaterTap) {
    host.touch(TouchPhase::Began, {100, 100});
    host.touch(TouchPhase::Moved, {300, 100});
    layer->setIsTouchDisabled(true);
    // The finger lifts while touches are off. The layer must forget it all the same, or the next
    // tap would be taken for part of the old drag.
    host.touch(TouchPhase::Ended, {300, 100});
    layer->setIsTouchDisabled(false);
    quickTap({100, 100});
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(KVLayerPanZoomTest, APinchSnapsToTheNearestStep) {
    const auto pinchBy = [&](float factor) {
        host.pinch(factor);
        host.wait(0.5f);
        return layer->getScale();
    };
    // The steps met here are 1, 2 and 4: 2 x 1.2 = 2.4 falls back to 2, 2 x 1.9 = 3.8 goes up to
    // 4, and 4 x 0.25 lands on 1.
    EXPECT_FLOAT_EQ(pinchBy(1.2f), 2);
    EXPECT_FLOAT_EQ(pinchBy(1.9f), 4);
    EXPECT_FLOAT_EQ(pinchBy(0.25f), 1);
    layer->setIsZoomDisabled(true);
    EXPECT_FLOAT_EQ(pinchBy(2), 1);
    EXPECT_TRUE(taps.empty());
}

TEST_F(KVLayerPanZoomTest, APinchThatSnapsPastTheLimitStopsThereAboutTheSameCentre) {
    // From 2 past 3, the limit, which snaps to 4.
    layer->setMaxScale(3);
    const Point centre = CameraManager::sharedManager()->currentWorldCoord();
    host.pinch(1.6f);
    host.wait(0.5f);
    EXPECT_FLOAT_EQ(layer->getScale(), 3);
    // The camera nudges its aim by a point or two; an aim at 4 would put the centre a third further out.
    EXPECT_NEAR(CameraManager::sharedManager()->currentWorldCoord().distanceTo(centre), 0, 5);
}

TEST_F(KVLayerPanZoomTest, APinchFromOnePointKeepsTheScale) {
    host.touch(TouchPhase::Began, {400, 300}, 0);
    host.touch(TouchPhase::Began, {400, 300}, 1);
    // The span grows from 0 to 40, and a start of 0 gives no ratio to scale by, so this move only
    // sets the span for the next one.
    host.touch(TouchPhase::Moved, {440, 300}, 1);
    EXPECT_EQ(layer->getScale(), 2);

    // The other finger's move alone counts now: the span goes from 40 to 60.
    host.touch(TouchPhase::Moved, {380, 300}, 0);
    // 60 / 40 = 1.5, times the scale of 2.
    EXPECT_FLOAT_EQ(layer->getScale(), 3);
}

}  // namespace
}  // namespace halvane
