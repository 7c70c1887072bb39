#include "classes/hud/TopBarOverlay.h"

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
    for (const auto& [hull, text] : {std::pair{0.5f, "0/70"}, {41.2f, "42/70"}}) {
        ship->setShipHp(hull);
        bar->setInfoWithEnemyShip(ship);
        host.wait(0.2f);
        ASSERT_TRUE(shows(text)) << host.dump();
        EXPECT_EQ(host.findText(text)->text, text);
    }

    const Point onScreen = host.findPicture("hull_empty.png").value().box.center();
    const Point named = bar->tutorialPointFromOffset({170, 290});
    EXPECT_NEAR(named.x * 2, onScreen.x, 0.01);
    EXPECT_NEAR(named.y * 2, onScreen.y, 0.01);
    EXPECT_EQ(bar->tutorialPointFromOffset({25, 271}), Point(25, 271));
}

TEST_F(TopBarOverlayTest, TheEnemysNameKeepsToTwoLines) {
    TopBarOverlay* bar = TopBarOverlay::create();
    layer->addChild(bar);
    const struct {
        const char* race;
        const char* shipClass;
        const char* shown;
    } cases[] = {
        {"Drone", "", "Drone"},
        {"Raider", "Skiff", "Raider Skiff"},
        {"Human", "Capital Ship Olympus", "Capital Ship Olympus"},
    };
    for (const auto& [race, shipClass, shown] : cases) {
        bar->setInfoWithEnemyShip(HVShip::shipWithDict(Value::dict({{"race", race}, {"class", shipClass}})));
        host.wait(0.2f);
        const auto label = host.findText(shown);
        ASSERT_TRUE(label) << host.dump();
        EXPECT_EQ(label->text, shown);
        EXPECT_LE(label->box.size.height, 2 * 10 * 2) << shown;  // two lines of the small face, at twice the size
    }
}

}  // namespace
}  // namespace halvane
