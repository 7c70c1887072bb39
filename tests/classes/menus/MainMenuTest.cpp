/*
 * Walks the title screen's pages with taps and keys, and checks which saved game it offers to
 * resume. The tests write their saves before startTitle, so that the menu finds them when it
 * starts. They go by the text on screen and wait for it, so that scene changes can finish before
 * the next input.
 */
#include "classes/menus/MainMenu.h"

#include "classes/KVDevice.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/CreditsMenu.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

class MainMenuTest : public GameTest {
protected:
    bool shows(const std::string& text) {
        return host.waitUntil([&] { return host.findText(text) && !Director::shared().isChangingScene(); }, 1);
    }
    // A failed assertion here leaves this helper but not the test, which goes on with its next
    // step.
    void tap(const std::string& text) {
        ASSERT_TRUE(shows(text)) << text << " is not among\n" << host.dump();
        host.tap(host.findText(text)->box.center());
    }
    // The saves share one stamp, 100, so the ship size is what decides between them.
    static void save(int slot, const std::string& ship, int size) {
        const Value state = Value::dict({{"v", 3}, {"shsz", size}, {"shmd", 1}, {"shnm", ship}, {"last", 100}});
        KVDevice::sharedInstance()->writeDictWithIndex(Value::dict({{"st", state}}), slot);
    }
};

TEST_F(MainMenuTest, TheBackKeyWalksThePagesAndOnlyTheButtonQuits) {
    startTitle();
    ASSERT_TRUE(shows("Tap To Begin"));
    host.key(kKeyBack);
    EXPECT_TRUE(shows("ver. 1.1.8"));
    EXPECT_FALSE(host.findText("Resume"));
    tap("More...");
    EXPECT_TRUE(shows("Credits"));
    host.key(kKeyBack);
    EXPECT_TRUE(shows("New Game"));
    host.key(kKeyBack);
    ASSERT_TRUE(shows("Are you sure you want to quit?"));
    // The controller button must not answer the quit question; the tap on the screen's own button
    // does.
    host.key(kKeyButtonA);
    EXPECT_FALSE(host.hasTerminated());
    tap("Yes, Quit App");
    EXPECT_TRUE(host.hasTerminated());
}

TEST_F(MainMenuTest, InputBeforeTheSetUpIsIgnored) {
    startTitle();
    Director::shared().replaceScene(MainMenu::scene());
    // A single step leaves the new scene's set-up still pending, which is the gap the input below
    // has to fall into. Waiting longer here would close it.
    host.step();
    ASSERT_FALSE(host.findText("Tap To Begin")) << "the set-up has not run yet";
    host.key(kKeyBack);
    host.key(kKeyButtonB);
    host.tap({480, 320});
    host.wait(0.5f);

    // Still at the first page, as if nothing had been pressed.
    EXPECT_TRUE(shows("Tap To Begin"));
    EXPECT_FALSE(host.findText("ver. "));
    EXPECT_FALSE(host.findText("New Game"));
    EXPECT_FALSE(host.findText("Are you sure you want to quit?"));
    tap("Tap To Begin");
    EXPECT_TRUE(shows("New Game"));
}

TEST_F(MainMenuTest, RunningTheTitleAgainChangesNothing) {
    startTitle();
    GameManager::sharedManager()->runSceneWithID(kSceneMainMenu);
    EXPECT_FALSE(Director::shared().isChangingScene());
}

TEST_F(MainMenuTest, ResumeOffersTheNewestGameThatCanBePlayed) {
    // Slot 1 wins the tie on its stamp, but a ship size without floor plans cannot be set up.
    save(1, "Wanderer", kShipSizeNone);
    save(2, "Latecomer", kShipSizeSmall);
    startTitle();
    tap("Tap To Begin");
    ASSERT_TRUE(shows("Resume Latecomer"));
    EXPECT_FALSE(host.findText("Wanderer"));
    tap("Resume Latecomer");
    EXPECT_NE(GameManager::gameScene(), nullptr);
    EXPECT_EQ(GameManager::sharedManager()->getShipName(), "Latecomer");

    // The file that cannot be played is kept as it was.
    EXPECT_EQ(KVDevice::sharedInstance()->gameDictWithIndex(1)["st"]["shnm"].asString(), "Wanderer");
}

// Neither size, none or 7, can be played, so the index is -1 and the name empty instead of
// pointing at a save that would fail.
TEST_F(MainMenuTest, WithOnlyUnplayableSavesThereIsNothingToResume) {
    save(0, "Wanderer", kShipSizeNone);
    save(3, "Stray", 7);
    startTitle();
    tap("Tap To Begin");
    ASSERT_TRUE(shows("New Game"));
    EXPECT_FALSE(host.findText("Resume"));
    EXPECT_EQ(MainMenu::getRecentSaveShipIndex(), -1);
    EXPECT_EQ(MainMenu::getRecentSaveShipName(), "");
}

TEST_F(MainMenuTest, TheCreditsRollATenthOfTheWindowASecondAndStartOver) {
    startTitle();
    Scene* scene = CreditsMenu::scene();
    Director::shared().pushScene(scene);
    host.step();
    const ScrollView* view = nullptr;
    for (Node* child : scene->getChildren().at(0)->getChildren()) {
        if (auto* found = dynamic_cast<ScrollView*>(child)) view = found;
    }
    ASSERT_NE(view, nullptr);

    const float top = view->getContentOffset().y;
    host.wait(5);
    // The window is 640 high, so a tenth of it a second is 64, and five seconds make 320.
    EXPECT_NEAR(view->getContentOffset().y - top, 320, 2);
    // The offset has to climb above 300 and then fall back to where it began, which shows that the
    // roll started over.
    EXPECT_TRUE(host.waitUntil([&] { return view->getContentOffset().y > 300; }, 120));
    EXPECT_TRUE(host.waitUntil([&] { return view->getContentOffset().y <= top; }, 1));
}

}  // namespace
}  // namespace halvane
