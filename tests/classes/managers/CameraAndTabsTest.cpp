/*
 * Tests the camera's saved views and the tabs that announce events on the ship's screen. The
 * camera test saves a view, changes position, zoom and touch state, and expects one restore to
 * bring them all back. The tab test follows three tabs from their stacking through a tap, which
 * moves the camera, to their expiry.
 */
#include "classes/ScreenMetrics.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/EventManager.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

using CameraAndTabsTest = ShipTest;

TEST_F(CameraAndTabsTest, TheCameraCentresAtAnyZoomAndReturnsToASavedView) {
    CameraManager* camera = CameraManager::sharedManager();
    KVLayerPanZoom* view = layer->getPanZoomLayer();
    const Point home = camera->currentWorldCoord();
    const float zoom = view->getScale();
    camera->pushState();

    view->setIsTouchDisabled(true);
    // Half the least zoom is asked for on purpose: the tile must still end up in the centre.
    camera->moveTo({900, 400}, false, 0, view->minScale() / 2);
    EXPECT_LT(camera->currentWorldCoord().distanceTo({900, 400}), 2);

    camera->popState();
    host.wait(0.5f);
    EXPECT_LT(camera->currentWorldCoord().distanceTo(home), 1);
    EXPECT_FLOAT_EQ(view->getScale(), zoom);
    EXPECT_FALSE(view->getIsTouchDisabled());
}

TEST_F(CameraAndTabsTest, TabsStackLeadToTheirEventAndExpire) {
    EventManager* events = EventManager::sharedManager();
    events->spawnTabType("vacuum", Point(700, 300));
    events->spawnTabType("death", Point(100, 100));
    events->spawnHailTab(Value::dict());
    host.wait(1);
    // This copy keeps the tabs and their order at hand after the manager has dropped some of them.
    const auto tabs = events->getActiveTabs();
    EXPECT_FLOAT_EQ(tabs[2]->getPosition().y, 0.2f * winSize().height + 72 * uiFactor());

    host.tap(tabs[0].get());
    EXPECT_EQ(tabs[0]->getParent(), nullptr);  // gone at once, not after its slide
    host.wait(1);
    EXPECT_LT(CameraManager::sharedManager()->currentWorldCoord().distanceTo({700, 300}), 1);
    EXPECT_EQ(tabs[0]->getParent(), nullptr);
    // With the first tab gone, the second has sunk to the lowest place in the stack.
    EXPECT_FLOAT_EQ(tabs[1]->getPosition().y, 0.2f * winSize().height);

    // The "death" tab runs out in this time, while the hail tab stays.
    host.wait(15);
    ASSERT_EQ(events->getActiveTabs().size(), 1u);
    EXPECT_EQ(events->getActiveTabs().front().get(), tabs[2].get());
}

}  // namespace
}  // namespace halvane
