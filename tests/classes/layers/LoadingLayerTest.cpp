/*
 * Checks what the loading screen plans to load and how it spreads the work over frames until the
 * title appears. The tests mostly skip the stage: they call preload() to build the lists, then
 * update() by hand, one call for each frame. The fixture replaces the animation files, so the
 * number of animations is known exactly.
 */
#include "classes/layers/LoadingLayer.h"

#include "classes/KVDevice.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/GameManager.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

// Enough for two full batches of 149 and a rest of 2, which shows both the limit and the short
// last batch.
constexpr int kAnimations = 300;

class LoadingLayerTest : public GameTest {
protected:
    LoadingLayerTest() {
        Value animations = Value::array();
        for (int i = 0; i < kAnimations; ++i) {
            animations.push(Value::dict({{"name", formatText("probe_%d", i)}, {"format", "probe_%03d.png"}}));
        }
        writeAsset("animations.plist", serializePropertyList(Value::dict({{"animations", animations}})));
        // Without the action lists the sentry and the crew add no animations.
        for (const char* file : {"actions_sentry.plist", "actions_crew_female.plist", "actions_crew_male.plist"}) {
            writeAsset(file, serializePropertyList(Value::dict()));
        }
    }

    // Reads the shared asset manager, so the count covers what has been registered so far and not
    // what one layer has planned.
    static std::size_t registered() { return AssetManager::sharedManager()->getAnimationConfigs().size(); }
};

TEST_F(LoadingLayerTest, OnlyARoomyDeviceOrTheSwitchLoadsTheRooms) {
    KVDevice::sharedInstance()->setIsHighMem(false);
    Ref<LoadingLayer> small = LoadingLayer::create();
    small->preload();
    EXPECT_EQ(small->getTextures().size(), 14u);
    EXPECT_EQ(small->getTextures().back(), "tileset-walls-med-damage.png");
    EXPECT_EQ(small->getSpriteFrames().size(), 9u);
    EXPECT_EQ(small->getAnimations().size(), std::size_t(kAnimations));

    // The device still counts as short of memory here, so the switch alone adds the rooms: 11 more
    // textures and 11 more sheets than before.
    KeyValueStore::shared().set("ForceLoadRoomAnimations", true);
    Ref<LoadingLayer> forced = LoadingLayer::create();
    forced->preload();
    EXPECT_EQ(forced->getTextures().size(), 25u);
    EXPECT_EQ(forced->getTextures().back(), "room_torpedo.png");
    EXPECT_EQ(forced->getSpriteFrames().size(), 20u);
}

// The order is fixed: textures and sheets one to a frame, then animations in batches, then sounds,
// music and the title.
TEST_F(LoadingLayerTest, EachFrameLoadsOnePictureOrSheetOrUpTo149AnimationsThenTheTitleFollows) {
    Ref<LoadingLayer> loading = LoadingLayer::create();
    loading->preload();
    const std::size_t pictures = loading->getTextures().size() + loading->getSpriteFrames().size();
    for (std::size_t frame = 0; frame < pictures; ++frame) loading->update(HeadlessHost::kStep);
    // Animations wait until the last picture and sheet are in, so none is registered yet.
    EXPECT_EQ(registered(), 0u);
    for (const std::size_t expected : {149u, 298u, 300u}) {
        loading->update(HeadlessHost::kStep);
        EXPECT_EQ(registered(), expected);
    }
    // A frame for the sound effects, one for the music, and the next switches to the title.
    loading->update(HeadlessHost::kStep);
    loading->update(HeadlessHost::kStep);
    // All the loading is done at this point, but the switch to the title needs a frame of its own.
    EXPECT_EQ(GameManager::sharedManager()->getCurrentScene(), nullptr);
    loading->update(HeadlessHost::kStep);
    EXPECT_NE(GameManager::sharedManager()->getCurrentScene(), nullptr);
    EXPECT_EQ(GameManager::sharedManager()->getLoadState(), kLoadStateNewGame);
}

TEST_F(LoadingLayerTest, TheStudiosSplashShowsItsShortFade) {
    Ref<LoadingLayer> loading = LoadingLayer::create();
    Director::shared().pushScene(sceneWithScreen(loading));
    host.step();
    loading->startMorvathPresents();
    // After 0.2 s the 0.25 s fade stands at 204 of 255, while the 0.5 s one would give 102, so a
    // tolerance of 8 tells them apart.
    host.wait(0.2f);
    // Both fades run, and the 0.25 s one, started after the 0.5 s one, has the last word in each frame.
    EXPECT_NEAR(loading->getChildByTag(1)->getOpacity(), 255 * 0.2 / 0.25, 8);
}

}  // namespace
}  // namespace halvane
