/*
 * Runs the whole game on a headless host and checks what the application does around play:
 * launching, scaling to the window, loading names and settings, choosing a save, and going to the
 * background and back. The fixture supplies the host, which tests drive by steps, waits and taps,
 * and whose texts, pictures and audio they inspect. Much of the state is global, in KVDevice,
 * HVGlobals, the key-value store and the Director, so tests set what they depend on before the
 * call under test.
 */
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

// A window and the factors expected of it, reckoned from 480 x 320. In the table below, large is
// the height's ratio rounded down to a whole number, ui rounds it up, exact rounds it down to a
// half, and fullWidth is the width's ratio. For 2048 x 1536 the height gives 4.8, hence 4, 5 and
// 4.5, and the width 4.267. The window of 400 x 240 keeps 0.75 for both large and exact.
struct LaunchCase {
    Size frame;
    float large, ui, exact, fullWidth;
    bool hd;
};

// GoogleTest finds this by its name and shows the size in a failure, where it would otherwise
// print the raw bytes of the case.
void PrintTo(const LaunchCase& c, std::ostream* out) {
    *out << c.frame.width << 'x' << c.frame.height;
}

class LaunchTest : public GameTest, public ::testing::WithParamInterface<LaunchCase> {
protected:
    // GoogleTest sets the parameter before it constructs the test, so it can already shape the
    // window here.
    LaunchTest() : GameTest(windowOfSize(GetParam().frame)) {}
};

TEST_P(LaunchTest, TheWindowIsTheFrameAndTheScaleFactorsFollowIt) {
    // Whatever the fixture set up by hand is forgotten, so that only the launch can set them.
    KVDevice* device = KVDevice::sharedInstance();
    device->setLargeScaleFactor(0);
    device->setLargeScaleFactorUI(0);
    device->setLargeScaleFactorExact(0);
    device->setFullWidthScaleFactor(0);
    // Starts as the opposite of what is expected, so that a launch which leaves it alone fails.
    device->setUseHD(!GetParam().hd);
    Director::shared().setDesignResolutionSize({480, 320});

    host.launch();
    const LaunchCase& c = GetParam();
    EXPECT_EQ(winSize(), c.frame);
    EXPECT_EQ(device->getLargeScaleFactor(), c.large);
    EXPECT_EQ(device->getLargeScaleFactorUI(), c.ui);
    EXPECT_EQ(device->getLargeScaleFactorExact(), c.exact);
    // The table gives this ratio to three decimals, while the other factors are exact in binary
    // and can be compared as they are.
    EXPECT_NEAR(device->getFullWidthScaleFactor(), c.fullWidth, 0.001);
    EXPECT_EQ(device->getUseHD(), c.hd);
}

INSTANTIATE_TEST_SUITE_P(Frames, LaunchTest,
                         ::testing::Values(LaunchCase{{480, 320}, 1, 1, 1, 1, false},
                                           LaunchCase{{800, 480}, 1, 2, 1.5f, 1.667f, false},
                                           LaunchCase{{1024, 600}, 1, 2, 1.5f, 2.133f, false},
                                           LaunchCase{{960, 640}, 2, 2, 2, 2, true},
                                           LaunchCase{{1280, 800}, 2, 3, 2.5f, 2.667f, true},
                                           LaunchCase{{2048, 1536}, 4, 5, 4.5f, 4.267f, true},
                                           LaunchCase{{400, 240}, 0.75f, 1, 0.75f, 0.833f, false},
                                           LaunchCase{{320, 480}, 1, 2, 1.5f, 0.667f, false}),
                         [](const ::testing::TestParamInfo<LaunchCase>& info) {
                             // Names each case after its window, such as 800x480, so sizes in the
                             // table must not repeat.
                             return formatText("%.0fx%.0f", info.param.frame.width, info.param.frame.height);
                         });

TEST_F(HVApplicationTest, AContentScaleOfTwoMakesTheDeviceHD) {
    // Every host here draws one to one, so only the factors' own reckoning can be given another content scale.
    HVApplication::setupScaleFactors({480, 320}, 2);
    // The content scale alone turns HD on; the large factor still follows the frame.
    EXPECT_EQ(KVDevice::sharedInstance()->getLargeScaleFactor(), 1);
    EXPECT_TRUE(KVDevice::sharedInstance()->getUseHD());
}

TEST_F(HVApplicationTest, BlankLinesAndCarriageReturnsMakeNoNames) {
    // Mixes both kinds of line ending with blank lines. A carriage return left on a name would
    // show up in the joined "Ada Voss".
    writeAsset("names-crew-female.txt", "Ada\r\n\r\n\nIlse\n");
    writeAsset("names-crew-last.txt", "Voss\r\n");
    writeAsset("names-crew-trilax-male.txt", "\n");
    HVApplication::loadNames();

    const auto& names = HVGlobals::humanFemaleNames;
    // Compared as sets, so neither the order of the names nor a repeated one matters.
    EXPECT_EQ(std::set(names.begin(), names.end()), (std::set<std::string>{"Ada Voss", "Ilse Voss"}));
    // A file without a single name yields one stand-by entry, so the list is not left empty.
    EXPECT_EQ(HVGlobals::trilaxNames, std::vector<std::string>{"TrilaxNames FailedLoad"});
}

TEST_F(HVApplicationTest, SettingsSurviveALoadButDebugModeDoesNot) {
    HVGlobals::SoundEnabled = false;
    HVGlobals::MusicVolume = 0.25f;
    HVGlobals::DebugMode = true;
    HVGlobals::save();
    // The fallback is true, so a setting that was never written would fail here.
    EXPECT_FALSE(KeyValueStore::shared().get("SfxEnabled").asBool(true));

    // Changed after saving, so the 0.25 found below can only have come from the store.
    HVGlobals::MusicVolume = 1;
    KeyValueStore::shared().set("DebugMode", true);
    KeyValueStore::shared().set("SfxVolume", 7);  // no slider gives it: a store that was tampered with
    HVGlobals::load();
    EXPECT_EQ(HVGlobals::MusicVolume, 0.25f);
    // A volume beyond the range is brought back to its upper end, 1.
    EXPECT_EQ(HVGlobals::SoundVolume, 1);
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
    // A save that breaks off in the middle must read as null and be passed over.
    ASSERT_TRUE(writeFileAtomically(writablePath() + "game-save-001.hvg", "<plist><dict><key>st"));
    EXPECT_TRUE(device->gameDictWithIndex(1).isNull());
    // A stamp of 0 does not count as a save either, so there is no newest slot yet.
    EXPECT_EQ(device->mostRecentSaveShipIndex(), -1);

    // Stamps this large differ by less than a float can tell.
    save(2, 850000001);
    save(3, 850000001);
    save(0, 850000000);
    EXPECT_EQ(device->mostRecentSaveShipIndex(), 2);
}

TEST_F(HVApplicationTest, LaunchRunsBothSplashesAndLoadsWithinTwoSeconds) {
    host.launch();
    // Each wait is an upper limit in seconds and starts where the last one ended, so the screens
    // must also come in this order.
    ASSERT_TRUE(host.waitUntil([&] { return host.findText("Brightkeel").has_value(); }, 1));
    ASSERT_TRUE(host.waitUntil([&] { return host.findText("9pebbles").has_value(); }, 3));
    ASSERT_TRUE(host.waitUntil([&] { return host.findPicture("bg.png").has_value(); }, 3));
    EXPECT_TRUE(host.audio().hasPlayed("9pebbles-intro.ogg"));
    ASSERT_TRUE(host.waitUntil([] { return GameManager::sharedManager()->getCurrentScene() != nullptr; }, 2));

    EXPECT_EQ(maleHeadStyles().size(), 30u);
    EXPECT_EQ(femaleHeadStyles().at(18), "midorian");
    const auto& configs = AssetManager::sharedManager()->getAnimationConfigs();
    ASSERT_TRUE(configs.contains("human_head_male_vocar_walk_se"));
    // The format takes the frame number padded to three digits: frame 1 is the picture ending in
    // _001.png.
    EXPECT_EQ(configs.at("human_head_male_vocar_walk_se")["format"].asString(),
              "human_head_male_vocar_walk_se_%03d.png");
}

TEST_F(HVApplicationTest, TheBackgroundPausesTheMusic) {
    startTitle();
    ASSERT_TRUE(host.waitUntil([&] { return host.audio().isBackgroundMusicPlaying(); }));
    host.background();
    EXPECT_FALSE(host.audio().isBackgroundMusicPlaying());
    host.foreground();
    // One step lets the game act on its return before the music is checked.
    host.step();
    EXPECT_TRUE(host.audio().isBackgroundMusicPlaying());
    // Coming back to the title lays nothing over it, unlike coming back to a game.
    EXPECT_EQ(Director::shared().getSceneCount(), 1u);
}

TEST_F(HVApplicationTest, AGameComesBackFromTheBackgroundPausedBehindItsOptions) {
    ASSERT_TRUE(startGame());
    host.background();
    host.wait(1);
    host.foreground();
    host.wait(1);
    // The options are pushed on top of the game's scene, which stays below them with its layer
    // stopped.
    EXPECT_EQ(Director::shared().getSceneCount(), 2u);
    EXPECT_TRUE(screenOf<GameOptionsMenu>(Director::shared().getRunningScene()));
    EXPECT_FALSE(GameManager::gameLayer()->isRunning());
    EXPECT_TRUE(host.audio().isBackgroundMusicPlaying());
}

/// A host whose window is taller than wide, and which hands the game a landscape frame, as the desktop program does.
TEST_F(HVApplicationTest, AGameLeftDuringAFadeComesBackWithoutItsOptions) {
    ASSERT_TRUE(startGame());
    GameManager::sharedManager()->runSceneWithID(kSceneMainMenu);
    host.step();
    // Makes sure that the interruption falls within the fade; after it, the test would show
    // nothing about leaving a game.
    ASSERT_TRUE(Director::shared().isChangingScene());
    host.background();
    host.foreground();
    host.wait(1);
    // The game was already on its way out, so the menu must be alone, with no options pushed over
    // it.
    EXPECT_EQ(Director::shared().getSceneCount(), 1u);
    EXPECT_FALSE(screenOf<GameOptionsMenu>(Director::shared().getRunningScene()));
}

class PortraitWindowTest : public GameTest {
protected:
    // Static, because it is called to build the base class, before the fixture itself exists.
    static HeadlessHost::Options portrait() {
        HeadlessHost::Options options = windowOfSize({640, 960});
        options.landscapeFrame = true;
        return options;
    }
    PortraitWindowTest() : GameTest(portrait()) {}
};

TEST_F(PortraitWindowTest, TheTitleFitsBetweenBarsAndTakesTaps) {
    startTitle();
    // The frame is the window turned on its side, 960 x 640, shrunk to the width of 640: 640 / 1.5
    // is 426 in whole pixels. The bars share the rest, (960 - 426) / 2 = 267 each.
    EXPECT_EQ(winSize(), Size(640, 426));
    EXPECT_EQ(Director::shared().getViewport(), Rect(0, 267, 640, 426));
    EXPECT_EQ(KVDevice::sharedInstance()->getLargeScaleFactor(), 1);

    // The text's box is in the game's coordinates, so this also shows that taps are mapped past
    // the bars.
    host.tap(host.findText("Tap To Begin")->box.center());
    ASSERT_TRUE(host.waitUntil([&] { return host.findText("Load Game").has_value(); }, 2));
    for (const char* item : {"New Game", "Load Game", "Coming Soon", "More..."}) {
        SCOPED_TRACE(item);
        const Rect box = host.findText(item)->box;
        // Checks that no item of the menu runs over the sides of the narrow frame.
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), winSize().width);
    }
    host.tap(host.findText("More...")->box.center());
    EXPECT_TRUE(host.waitUntil([&] { return host.findText("Credits").has_value(); }, 2));
}

}  // namespace
}  // namespace halvane
