#include "classes/HVApplication.h"

#include "classes/CrewLooks.h"
#include "classes/HVGlobals.h"
#include "classes/KVDevice.h"
#include "classes/ScreenMetrics.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/GameOptionsMenu.h"
#include "classes/scenes/GameLayer.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

using HVApplicationTest = GameTest;

TEST_F(HVApplicationTest, ScaleFactorsFollowTheWindow) {
    struct Case {
        Size window;
        float large, ui, exact, fullWidth;
        bool hd;
    };
    const Case cases[] = {
        {{480, 320}, 1, 1, 1, 1, false},
        {{800, 480}, 1, 2, 1.5f, 1.667f, false},
        {{1280, 800}, 2, 3, 2.5f, 2.667f, true},
        {{2048, 1536}, 4, 5, 4.5f, 4.267f, true},
        {{400, 240}, 0.75f, 1, 0.75f, 0.833f, false},
        {{320, 480}, 1, 2, 1.5f, 0.667f, false},
    };
    const KVDevice* device = KVDevice::sharedInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width);
        HVApplication::setupScaleFactors(c.window, 1);
        EXPECT_EQ(device->getLargeScaleFactor(), c.large);
        EXPECT_EQ(device->getLargeScaleFactorUI(), c.ui);
        EXPECT_EQ(device->getLargeScaleFactorExact(), c.exact);
        EXPECT_NEAR(device->getFullWidthScaleFactor(), c.fullWidth, 0.001);
        EXPECT_EQ(device->getUseHD(), c.hd);
    }
    HVApplication::setupScaleFactors({480, 320}, 2);
    EXPECT_TRUE(device->getUseHD());
}

TEST_F(HVApplicationTest, BlankLinesAndCarriageReturnsMakeNoNames) {
    writeAsset("names-crew-female.txt", "Ada\r\n\r\n\nIlse\n");
    writeAsset("names-crew-last.txt", "Voss\r\n");
    writeAsset("names-crew-trilax-male.txt", "\n");
    HVApplication::loadNames();

    const auto& names = HVGlobals::humanFemaleNames;
    EXPECT_EQ(std::set(names.begin(), names.end()), (std::set<std::string>{"Ada Voss", "Ilse Voss"}));
    EXPECT_EQ(HVGlobals::trilaxNames, std::vector<std::string>{"TrilaxNames FailedLoad"});
}

TEST_F(HVApplicationTest, SettingsSurviveALoadButDebugModeDoesNot) {
    HVGlobals::SoundEnabled = false;
    HVGlobals::MusicVolume = 0.25f;
    HVGlobals::DebugMode = true;
    HVGlobals::save();
    EXPECT_FALSE(KeyValueStore::shared().get("SfxEnabled").asBool(true));

    HVGlobals::MusicVolume = 1;
    KeyValueStore::shared().set("DebugMode", true);
    HVGlobals::load();
    EXPECT_EQ(HVGlobals::MusicVolume, 0.25f);
    EXPECT_FALSE(HVGlobals::SoundEnabled);
    EXPECT_FALSE(HVGlobals::DebugMode);
    EXPECT_TRUE(HVGlobals::GoreEnabled);
}

TEST_F(HVApplicationTest, TheNewestSlotIsTheLowestWithTheGreatestStamp) {
    const KVDevice* device = KVDevice::sharedInstance();
    const auto save = [&](int slot, double last) {
        ASSERT_TRUE(device->writeDictWithIndex(Value::dict({{"st", Value::dict({{"last", last}})}}), slot));
    };
    save(0, 0);
    ASSERT_TRUE(writeFileAtomically(writablePath() + "game-save-001.hvg", "<plist><dict><key>st"));
    EXPECT_TRUE(device->gameDictWithIndex(1).isNull());
    EXPECT_EQ(device->mostRecentSaveShipIndex(), -1);

    // Stamps this large differ by less than a float can tell.
    save(2, 850000001);
    save(3, 850000001);
    save(0, 850000000);
    EXPECT_EQ(device->mostRecentSaveShipIndex(), 2);
}

TEST_F(HVApplicationTest, LaunchRunsBothSplashesAndLoadsWithinTwoSeconds) {
    host.launch();
    ASSERT_TRUE(host.waitUntil([&] { return host.findText("Brightkeel").has_value(); }, 1));
    ASSERT_TRUE(host.waitUntil([&] { return host.findText("9pebbles").has_value(); }, 3));
    ASSERT_TRUE(host.waitUntil([&] { return host.findPicture("bg.png").has_value(); }, 3));
    EXPECT_TRUE(host.audio().hasPlayed("9pebbles-intro.ogg"));
    ASSERT_TRUE(host.waitUntil([] { return GameManager::sharedManager()->getCurrentScene() != nullptr; }, 2));

    EXPECT_EQ(maleHeadStyles().size(), 30u);
    EXPECT_EQ(femaleHeadStyles().at(18), "midorian");
    const auto& configs = AssetManager::sharedManager()->getAnimationConfigs();
    ASSERT_TRUE(configs.contains("human_head_male_vocar_walk_se"));
    EXPECT_EQ(configs.at("human_head_male_vocar_walk_se")["format"].asString(),
              "human_head_male_vocar_walk_se_%03d.png");
}

TEST_F(HVApplicationTest, TheBackgroundPausesTheMusic) {
    startTitle();
    ASSERT_TRUE(host.waitUntil([&] { return host.audio().isBackgroundMusicPlaying(); }));
    host.background();
    EXPECT_FALSE(host.audio().isBackgroundMusicPlaying());
    host.foreground();
    host.step();
    EXPECT_TRUE(host.audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Director::shared().getSceneCount(), 1u);
}

TEST_F(HVApplicationTest, AGameComesBackFromTheBackgroundPausedBehindItsOptions) {
    ASSERT_TRUE(startGame());
    host.background();
    host.wait(1);
    host.foreground();
    host.wait(1);
    EXPECT_EQ(Director::shared().getSceneCount(), 2u);
    EXPECT_TRUE(screenOf<GameOptionsMenu>(Director::shared().getRunningScene()));
    EXPECT_FALSE(GameManager::gameLayer()->isRunning());
    EXPECT_TRUE(host.audio().isBackgroundMusicPlaying());
}

class PortraitWindowTest : public GameTest {
protected:
    static HeadlessHost::Options portrait() {
        HeadlessHost::Options options;
        options.width = 640;
        options.height = 960;
        return options;
    }
    PortraitWindowTest() : GameTest(portrait()) {}
};

TEST_F(PortraitWindowTest, TheTitleFitsBetweenBarsAndTakesTaps) {
    startTitle();
    EXPECT_EQ(winSize(), Size(640, 426));
    EXPECT_EQ(KVDevice::sharedInstance()->getLargeScaleFactor(), 1);

    host.tap(host.findText("Tap To Begin")->box.center());
    ASSERT_TRUE(host.waitUntil([&] { return host.findText("Load Game").has_value(); }, 2));
    for (const char* item : {"New Game", "Load Game", "Coming Soon", "More..."}) {
        SCOPED_TRACE(item);
        const Rect box = host.findText(item)->box;
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), winSize().width);
    }
    host.tap(host.findText("More...")->box.center());
    EXPECT_TRUE(host.waitUntil([&] { return host.findText("Credits").has_value(); }, 2));
}

}  // namespace
}  // namespace halvane
