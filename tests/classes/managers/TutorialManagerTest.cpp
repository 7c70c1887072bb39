#include "classes/ScreenMetrics.h"
#include "classes/hud/TutorialOverlay.h"
#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

class TutorialManagerTest : public ScriptTest {
protected:
    static Value hint(const char* text) { return Value::dict({{"image", "bg.png"}, {"text", text}}); }
    Node* piece(int tag) const { return layer->getChildByTag(tag); }
};

TEST_F(TutorialManagerTest, TheGateLetsOnlyTheAwaitedActionThrough) {
    tutorial->setIsEnabled(true);
    run({event("enable_tutorial"), event("tutorial_allow", {{"allow_flag", "crew_select"}}), waitFor("done"),
         event("disable_tutorial")});
    ASSERT_TRUE(reaches("done"));
    EXPECT_TRUE(tutorial->checkFlagAllowed(kAllowFlagCrewSelect));
    EXPECT_FALSE(tutorial->checkFlagNotAllowed(kAllowFlagCrewSelect));
    EXPECT_TRUE(tutorial->checkFlagNotAllowed(kAllowFlagCrewAssign));

    missions->triggerCondition("done");
    EXPECT_FALSE(tutorial->checkFlagAllowed(kAllowFlagCrewSelect));
    EXPECT_FALSE(tutorial->checkFlagNotAllowed(kAllowFlagCrewAssign));
    EXPECT_TRUE(tutorial->firstTime(kFirstTimeFire));
}

TEST_F(TutorialManagerTest, HintsComeOnceAndTheGameWaitsForTheLastCard) {
    tutorial->setFirstTimeDialogs(Value::dict({{"Fire", hint("Put it out")}, {"Vacuum", hint("Seal it")}}));
    tutorial->firstTimeDialog(kFirstTimeFire);
    EXPECT_FALSE(host.waitUntil([&] { return game->getIsGamePaused(); }, 4)) << "the tutorial is off";

    tutorial->setIsEnabled(true);
    for (const auto flag : {kFirstTimeFire, kFirstTimeFire, kFirstTimeVacuum, kFirstTimeCombatMenu}) {
        tutorial->firstTimeDialog(flag);
    }
    host.wait(3.1f);
    const auto acceptButton = host.findPicture("accept_button_off.png");
    ASSERT_TRUE(acceptButton);
    host.tap(acceptButton->box.center());
    EXPECT_FALSE(shows("Put it out"));
    EXPECT_TRUE(shows("Seal it"));
    EXPECT_TRUE(game->getIsGamePaused());
    host.tap(acceptButton->box.center());
    EXPECT_FALSE(game->getIsGamePaused());

    std::string flags(64, '1');
    flags[11] = flags[16] = flags[22] = '0';
    EXPECT_EQ(tutorial->dataDict()["first_time_flags"].asString(), flags);
}

TEST_F(TutorialManagerTest, EveryHintCardFitsTheScreenAndItsTextFitsTheCard) {
    const float lineHeight = BitmapLabel::create("A", fonts::kSmall)->getContentSize().height;
    constexpr float kMargin = 4;
    int cards = 0;
    for (int flag = 0; flag < kFirstTimeFlagCount; ++flag) {
        const Ref<TutorialOverlay> card = tutorial->createHintCard(static_cast<FirstTimeFlag>(flag), true);
        if (!card) continue;
        ++cards;
        Sprite* box = nullptr;
        for (Node* child : card->getChildren()) {
            if (auto* sprite = dynamic_cast<Sprite*>(child);
                sprite && sprite->getPictureName() == "detail_box_bg.png") {
                box = sprite;
            }
        }
        ASSERT_TRUE(box) << flag;
        const Rect frame = box->boundingBox();
        EXPECT_GE(frame.minY(), kMargin) << flag << " reaches the edge of the screen";
        EXPECT_LE(frame.maxY(), winSize().height - kMargin) << flag;
        EXPECT_GE(frame.minX(), kMargin) << flag;
        for (Node* part : box->getChildren()) {
            const auto* text = dynamic_cast<BitmapLabel*>(part);
            if (!text) continue;
            EXPECT_LE(text->getContentSize().height, 2 * lineHeight + 0.5f) << flag << " has more than two lines";
            EXPECT_LE(text->boundingBox().maxY(), box->getContentSize().height - 2) << flag;
        }
    }
    EXPECT_EQ(cards, 14);
}

TEST_F(TutorialManagerTest, TheArrowsBoxStaysOnScreenAndTheMessageKeepsOutOfItsWay) {
    const auto highlight = [&](const char* offset, std::size_t length) {
        run({event("highlight_ui", {{"offset", offset}, {"text", "Here"}, {"message", std::string(length, 'x')}}),
             event("waitfor", {{"condition", "touch"}, {"remove_arrows", true}})});
        return dynamic_cast<Sprite*>(piece(kTagTutorialMessageBox));
    };
    const Sprite* message = highlight("{480,320}", 41);
    ASSERT_TRUE(message);
    EXPECT_EQ(piece(kTagTutorialUIArrow)->getPosition(), Point(960, 640));
    EXPECT_FLOAT_EQ(piece(kTagTutorialUIBox)->boundingBox().maxX(), 950);
    EXPECT_FLOAT_EQ(piece(kTagTutorialUIBox)->boundingBox().maxY(), 630);
    EXPECT_EQ(message->getPosition(), Point(480, 180));
    EXPECT_EQ(message->getPictureName(), "tutorial_dialog_1_line.png");
    EXPECT_EQ(highlight("{10,100}", 83)->getPictureName(), "tutorial_dialog_3_line.png");
    EXPECT_EQ(message->getPosition(), Point(480, 480));

    missions->triggerCondition("touch");
    EXPECT_FALSE(piece(kTagTutorialUIArrow)->isVisible());
    EXPECT_TRUE(message->isVisible());
}

}  // namespace
}  // namespace halvane
