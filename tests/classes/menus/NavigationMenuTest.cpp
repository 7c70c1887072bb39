/*
 * Opens the navigation map on a small galaxy and checks travelling, scanning and switching between
 * sectors and systems. The galaxy is written to systems.plist before the game starts, and tests
 * that need something different change the game's own data before openMap. Map items are found by
 * location id or system index, and the game's state shows whether a tap or an answer took effect.
 */
#include "classes/menus/NavigationMenu.h"

#include "classes/hud/TokenChestOverlay.h"
#include "classes/managers/TutorialManager.h"
#include "tests/support/ScreenTest.h"

namespace halvane {
namespace {

Value place(const char* id, const char* position, int distance) {
    return Value::dict({{"id", id}, {"title", id}, {"position", position}, {"distance", distance}});
}

Value sector(const char* id, Value::Array locations) {
    return Value::dict(
        {{"id", id}, {"title", id}, {"background", "nav_bg_1.png"}, {"locations", Value::array(std::move(locations))}});
}

Value starSystem(const char* id, const char* position, Value::Array sectors) {
    return Value::dict(
        {{"id", id}, {"title", id}, {"location", position}, {"sectors", Value::array(std::move(sectors))}});
}

class NavigationMenuTest : public ScreenTest {
protected:
    // Sol has an open sector and a locked one that needs a token, while tarsus has a single
    // sector. The entry "unmapped" has an id but no position or distance, so the map is also
    // opened with a location it cannot place.
    NavigationMenuTest() {
        const Value inner = sector("inner", {place("earth", "{100,160}", 0), Value::dict({{"id", "unmapped"}}),
                                             place("moon", "{200,160}", 1), place("mars", "{300,160}", 20)});
        const Value outer = sector("outer", {place("pluto", "{200,160}", 9)});
        outer.set("locked", true);
        outer.set("unlockTokens", Value::array({"token_eng_1"}));
        const Value galaxy =
            Value::array({starSystem("sol", "{150,220}", {inner, outer}),
                          starSystem("tarsus", "{400,100}", {sector("reach", {place("noorfoo", "{200,160}", 40)})})});
        writeAsset("systems.plist", serializePropertyList(galaxy));
        startGame();
    }
    void openMap() { map = open<NavigationMenu>(NavigationMenu::scene()); }

    Ref<NavigationMenu> map;
};

TEST_F(NavigationMenuTest, TravelsToTheLocationThatWasTapped) {
    openMap();
    tap(map->getLocationItem("earth"));
    EXPECT_FALSE(host.findText("travel"));
    tap(map->getLocationItem("moon"));
    EXPECT_TRUE(host.findText("Would you like to travel to moon?\nETA 0:03"));
    press(kKeyBack);
    ASSERT_TRUE(running<NavigationMenu>());
    EXPECT_EQ(game().getCurrentLocationId(), "earth");

    tap(map->getLocationItem("mars"));
    // The time does not grow in step with the distance: 1 gives 3 seconds, but 20 gives 15, not
    // 60.
    EXPECT_TRUE(host.findText("ETA 0:15"));
    accept();
    EXPECT_EQ(game().getCurrentLocationId(), "mars");
    EXPECT_FALSE(running<NavigationMenu>());
}

TEST_F(NavigationMenuTest, EarthIsRedWhileNoMissionOfItsOwnIsLockedOrDone) {
    // Earth with no mission at all, and the home base: its open story outranks the home base's blue.
    game().sectorById("inner")["locations"].at(0).set("homebase", true);
    openMap();
    const auto* earth = dynamic_cast<MenuItemSprite*>(map->getLocationItem("earth"));
    ASSERT_TRUE(earth);
    EXPECT_EQ(dynamic_cast<Sprite*>(earth->getNormalImage())->getPictureName(), "nav-ui-mission-red.png");
}

// The scan waits until the token is dragged from the chest to the recipe panel and confirmed. It
// then unlocks the sector in the game's data, and the chest still holds 12 tokens.
TEST_F(NavigationMenuTest, AScanNeedsItsTokensButSpendsNone) {
    openMap();
    tap("nav-ui-menu-prev.png");
    EXPECT_EQ(map->getLocationItem("pluto"), nullptr);
    tap(map->getScanItem());
    const auto* chest = map->getChildByTag<TokenChestOverlay>(kTagTokenChestOverlay);
    ASSERT_TRUE(chest);
    host.drag(chest->getTokenSprite(0)->getPosition(), chest->getRecipePanel()->getPosition());
    tap(chest->getPurchaseMenuItem());

    EXPECT_TRUE(map->getLocationItem("pluto"));
    EXPECT_FALSE(game().sectorById("outer")["locked"].asBool());
    EXPECT_EQ(game().getTokenChest().size(), 12u);
    tap(map->getNextSectorItem());
    EXPECT_TRUE(map->getLocationItem("earth"));
}

TEST_F(NavigationMenuTest, TheScanSweepSlidesOffTheWindowBeforeItEnds) {
    // Without unlockTokens the scan starts at once, with no chest in between.
    game().sectorById("outer").erase("unlockTokens");
    openMap();
    tap("nav-ui-menu-prev.png");
    tap(map->getScanItem());
    const Node* systemLayer = map->getChildByTag(77);
    ASSERT_GT(systemLayer->getScale(), 1) << "at this size the layer is scaled";
    // Looked up afresh at each call, since the sheet is removed when the sweep ends and a kept
    // pointer would go stale.
    const auto sheet = [systemLayer]() -> const Node* {
        for (const Node* child : systemLayer->getChildren()) {
            if (dynamic_cast<const LayerColor*>(child) && child->getZOrder() == 20) return child;
        }
        return nullptr;
    };
    ASSERT_TRUE(sheet());
    host.wait(0.9f);
    ASSERT_TRUE(sheet()) << "still sliding";
    // The left edge is measured in window coordinates. The sheet sits in a scaled layer, so a
    // distance in the layer's own units would not match the window's width.
    EXPECT_GE(sheet()->worldBoundingBox().minX(), Director::shared().getWinSize().width)
        << "it must not vanish on screen";
    host.wait(0.2f);
    EXPECT_FALSE(sheet());
    EXPECT_TRUE(map->getLocationItem("pluto"));
}

TEST_F(NavigationMenuTest, ASystemIsPickedOnlyInTheGalaxyView) {
    openMap();
    // Ignored here, because the galaxy view is not open. The same tap counts once it is, and
    // picking a system closes that view again.
    tap(map->getSystemItem(1));
    EXPECT_EQ(game().getCurrentSystemIndex(), 0u);

    tap(map->getGalaxyViewItem());
    tap(map->getSystemItem(1));
    EXPECT_FALSE(map->isShowingGalaxy());
    EXPECT_TRUE(map->getLocationItem("noorfoo"));
    EXPECT_FALSE(map->getNextSectorItem()->isVisible()) << "it has one sector";
}

TEST_F(NavigationMenuTest, TheLessonEndsInAJourneyOrLetsAPlayerWithNowhereToGoLeave) {
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->setIsEnabled(true);
    // Stranded comes first: with both places locked, the back key leaves the map. In the second
    // pass they are open again, so the map stays and serves for the journey below.
    for (const bool stranded : {true, false}) {
        game().lockLocation("moon", stranded);
        game().lockLocation("mars", stranded);
        openMap();
        host.tap({480, 630});
        press(kKeyBack);
        EXPECT_EQ(running<NavigationMenu>() == nullptr, stranded);
    }
    tap(map->getLocationItem("moon"));
    accept();
    EXPECT_EQ(game().getCurrentLocationId(), "moon");
    EXPECT_FALSE(running<NavigationMenu>());
    EXPECT_FALSE(tutorial->checkFlagNotAllowed(kAllowFlagCrewSelect));
}

}  // namespace
}  // namespace halvane
