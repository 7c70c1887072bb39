/*
 * Goes through the screens that lead into a new game, from difficulty and captain to ship and
 * tooltips, and checks the state the game ends up with. Accepting one screen leads on to the next,
 * so the taps in a test have to follow the order of the screens.
 */
#include <set>

#include "classes/menus/CrewCreatorMenu.h"
#include "classes/menus/DifficultyMenu.h"
#include "classes/menus/ShipBuilderMenu.h"
#include "classes/menus/TutorialSkipMenu.h"
#include "classes/scenes/GameScene.h"
#include "tests/support/ScreenTest.h"

namespace halvane {
namespace {

class NewGameMenusTest : public ScreenTest {
protected:
    NewGameMenusTest() { startTitle(); }
    static bool inGame() { return Director::shared().getRunningScene() == GameManager::gameScene(); }
};

TEST_F(NewGameMenusTest, BlackHoleHasToBeEarnedAndSkipsTheTooltips) {
    KeyValueStore::shared().set(GameManager::kMaxDifficultyKey, 2);
    open<DifficultyMenu>(DifficultyMenu::scene());
    tap("Black Hole");
    EXPECT_TRUE(running<DifficultyMenu>());

    // Black Hole opens when the stored level reaches 3; the screen is opened anew after the
    // change.
    KeyValueStore::shared().set(GameManager::kMaxDifficultyKey, 3);
    open<DifficultyMenu>(DifficultyMenu::scene());
    tap("Black Hole");
    accept();
    EXPECT_NE(game().getCaptainName().find(' '), std::string::npos) << "an empty box takes a random name";
    tap("step_left_off.png");
    EXPECT_TRUE(host.findText("MEDIUM LUMMOR CLASS"));
    tap("arrow_left_off.png");
    accept();

    EXPECT_TRUE(inGame());
    EXPECT_EQ(game().getDifficultyLevel(), kDifficultyHard);
    // A new game, not the tutorial: this difficulty goes straight in without asking about
    // tooltips.
    EXPECT_EQ(game().getLoadState(), kLoadStateNewGame);
    EXPECT_EQ(game().getShipModel(), 4);
    EXPECT_EQ(game().getShipType(), 11);
}

TEST_F(NewGameMenusTest, ABeginnerGetsASmallShipAndIsAskedTwiceBeforeSkippingTooltips) {
    open<DifficultyMenu>(DifficultyMenu::scene());
    tap("Beginner");
    accept();
    tap("step_right_off.png");
    EXPECT_TRUE(host.findText("SMALL CORVEL CLASS"));
    tap("step_right_off.png");
    EXPECT_TRUE(host.findText("SMALL VEXLAND CLASS"));
    accept();

    // The first press brings up the question and the second leaves it standing. Back withdraws it,
    // so the game can start with tooltips on.
    press(kKeyButtonA);
    EXPECT_TRUE(host.findText("Are you sure you want to skip tooltips?"));
    press(kKeyButtonA);
    EXPECT_FALSE(inGame()) << "the button only asks again";
    EXPECT_TRUE(running<TutorialSkipMenu>()->isConfirming());
    press(kKeyBack);
    tap("Tooltips On");
    EXPECT_TRUE(inGame());
    EXPECT_EQ(game().getLoadState(), kLoadStateTutorial);
}

TEST_F(NewGameMenusTest, EveryCaptainThatTheArrowsReachHasAHead) {
    auto* creator = open<CrewCreatorMenu>(CrewCreatorMenu::scene());
    // This node is there to carry a tag from 1 to 4, which tells the creator whose arrow was
    // pressed.
    const Ref<Node> arrow = Node::create();
    std::set<std::string> heads;
    // Random presses reach many combinations of gender and look. The set keeps each head once, and
    // asking for more than 50 guards against arrows that change nothing.
    for (int press = 0; press < 3000; ++press) {
        arrow->setTag(1 + static_cast<int>(randomBelow(4)));
        randomBelow(2) ? creator->nextItem(arrow) : creator->prevItem(arrow);
        heads.insert(formatText("human_head_%s_%s_stand_se_001.png", creator->getGender(), creator->getLook()));
    }
    EXPECT_GT(heads.size(), 50u);
    for (const std::string& head : heads) EXPECT_TRUE(SpriteFrameCache::shared().spriteFrameByName(head)) << head;
    EXPECT_TRUE(host.findText(creator->getGender() == "male" ? "Facial Hair" : "Hair Style"));
}

TEST_F(NewGameMenusTest, TheNextLevelsBuilderStartsFromTheOldShipAndHasNoWayBack) {
    startGame(kShipSizeSmall, 2);
    game().setShipName("Kettle");
    game().endGameTransferToNextLevel();
    settle();
    EXPECT_TRUE(host.findText("MEDIUM BRISKA CLASS"));

    // Back does nothing here, so the accept that follows still finds the builder.
    press(kKeyBack);
    accept();
    EXPECT_TRUE(inGame());
    EXPECT_EQ(game().getLoadState(), kLoadStateNextLevel);
    EXPECT_EQ(game().getShipName(), "Kettle");
}

}  // namespace
}  // namespace halvane
