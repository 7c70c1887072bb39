/*
 * Puts a top bar on a running game's layer, hands it enemy ships built from small dictionaries and
 * reads back the texts, boxes and pictures that appear. The bar takes its values when
 * setInfoWithEnemyShip is called, so each change to a ship is followed by that call and a short
 * wait before anything is looked up. The first tests cover rounding, tutorial points and names;
 * the last repeats a check of line heights in four window sizes.
 */
#include "classes/hud/TopBarOverlay.h"

#include "classes/KVDevice.h"
#include "classes/objects/HVShip.h"
#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

using TopBarOverlayTest = ScriptTest;

TEST_F(TopBarOverlayTest, ShowsTheEnemyAndTellsTheTutorialWhereItsPartsAre) {
    TopBarOverlay* bar = TopBarOverlay::create();
    layer->addChild(bar);
    const Ref<HVShip> ship = HVShip::shipWithDict(Value::dict({{"race", "Drone"}}));
    ship->setShipHpMax(70);
    // A hull of 41.2 is shown rounded up, as 42, but 0.5 is shown as 0 and not as 1.
    for (const auto& [hull, text] : {std::pair{0.5f, "0/70"}, {41.2f, "42/70"}}) {
        ship->setShipHp(hull);
        bar->setInfoWithEnemyShip(ship);
        host.wait(0.2f);
        ASSERT_TRUE(shows(text)) << host.dump();
        // Comparing the whole text of the label rules out anything extra around the figures.
        EXPECT_EQ(host.findText(text)->text, text);
    }

    const Point onScreen = host.findPicture("hull_empty.png").value().box.center();
    // The offset stands for the hull picture, and the answer is in a frame half the size of the
    // window: a picture centred at x 340 must come back as 170. An offset that names no part, as
    // in the last check, is returned as it is.
    const Point named = bar->tutorialPointFromOffset({170, 290});
    EXPECT_NEAR(named.x * 2, onScreen.x, 0.01);
    EXPECT_NEAR(named.y * 2, onScreen.y, 0.01);
    EXPECT_EQ(bar->tutorialPointFromOffset({25, 271}), Point(25, 271));
}

TEST_F(TopBarOverlayTest, TheEnemyIsNamedByItsRaceAndClass) {
    TopBarOverlay* bar = TopBarOverlay::create();
    layer->addChild(bar);
    const struct {
        const char* race;
        const char* shipClass;
        const char* shown;
    } cases[] = {
        {"Drone", "", "Drone"},
        {"Raider", "Skiff", "Raider Skiff"},
        // The campaign's longest.
        {"Vocar", "Dreadnought", "Vocar Dreadnought"},
        {"Cortexian", "Seminar", "Cortexian Seminar"},
        // However long the class, the race stays.
        {"Human", "Capital Ship Olympus", "Human Capital Ship Olympus"},
    };
    // One bar serves all the cases, so each name must fully replace the one before. An empty class
    // leaves the race alone, with no space after it.
    for (const auto& [race, shipClass, shown] : cases) {
        bar->setInfoWithEnemyShip(HVShip::shipWithDict(Value::dict({{"race", race}, {"class", shipClass}})));
        host.wait(0.2f);
        const auto label = host.findText(shown);
        ASSERT_TRUE(label) << host.dump();
        EXPECT_EQ(label->text, shown);
        // The string_view compares characters; == on two const char pointers would compare
        // addresses. The Human name is exempt because it is long enough to need more than two
        // lines.
        if (std::string_view(race) != "Human") {
            EXPECT_LE(label->box.size.height, 2 * 10 * 2) << shown;  // two lines of the small face, at twice the size
        }
    }
}

/// The bar on a window of some size, with an enemy whose hull and shield are as long as the campaign's.
class TopBarOnWindowTest : public GameTest, public testing::WithParamInterface<Size> {
protected:
    TopBarOnWindowTest() : GameTest(windowOfSize(GetParam())) {}
};

TEST_P(TopBarOnWindowTest, EachCaptionAndValueStaysOnOneLine) {
    GameLayer* layer = startGame();
    ASSERT_NE(layer, nullptr);
    TopBarOverlay* bar = TopBarOverlay::create();
    layer->addChild(bar);
    const Ref<HVShip> ship = HVShip::shipWithDict(Value::dict({{"race", "Vocar"}, {"class", "Dreadnought"}}));
    ship->setShipHpMax(420);
    ship->setShipHp(420);
    ship->setShipArmorMax(120);
    ship->setShipArmor(120);
    bar->setInfoWithEnemyShip(ship);
    host.wait(0.2f);
    // The height of one line at this window's scale. At a factor of 2 the limit is 20.5, which a
    // caption wrapped onto a second line would clearly exceed.
    const float line = 10 * KVDevice::sharedInstance()->getLargeScaleFactorExact();
    for (const char* text : {"HULL", "SHLD", "W", "I", "420/420", "120/120"}) {
        const auto label = host.findText(text);
        ASSERT_TRUE(label) << text << "\n" << host.dump();
        EXPECT_LE(label->box.size.height, line + 0.5f) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TopBarOnWindowTest,
                         testing::Values(Size{480, 320}, Size{960, 640}, Size{1280, 720}, Size{1920, 1080}),
                         [](const testing::TestParamInfo<Size>& info) {
                             // The casts are needed because passing a floating-point value for %d
                             // is undefined.
                             return formatText("%dx%d", static_cast<int>(info.param.width),
                                               static_cast<int>(info.param.height));
                         });

}  // namespace
}  // namespace halvane
