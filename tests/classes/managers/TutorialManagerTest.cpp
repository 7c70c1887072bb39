/*
 * Drives the tutorial through short event scripts and direct calls, then checks what the player
 * sees and which actions the gate lets through. Scripts stop at named conditions, which the tests
 * raise with triggerCondition; the arrows, labels and boxes they leave behind are looked up by
 * tag. Hint cards take another route: asking for a first-time flag spends it and may queue a card
 * that pauses the game until it is accepted.
 */
#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/hud/TutorialOverlay.h"
#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

class TutorialManagerTest : public ScriptTest {
protected:
    static Value hint(const char* text) { return Value::dict({{"image", "bg.png"}, {"text", text}}); }
    // Finds direct children of the layer, such as the UI arrow and the message box. The tile arrow
    // and tile label hang under the tile map and have to be looked up there.
    Node* piece(int tag) const { return layer->getChildByTag(tag); }
};

// The two checks are not opposites. While the script waits, crew_select is allowed and crew_assign
// is not allowed; once the tutorial is switched off, both checks answer false, because no action
// is awaited and none is held back.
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

// Four requests lead to two cards: the second Fire finds its flag spent, and the combat menu has
// no entry in the dialogs. The game stays paused across the change from one card to the next and
// resumes when the last is accepted.
TEST_F(TutorialManagerTest, HintsComeOnceAndTheGameWaitsForTheLastCard) {
    tutorial->setFirstTimeDialogs(Value::dict({{"Fire", hint("Put it out")}, {"Vacuum", hint("Seal it")}}));
    // A request made while the tutorial is off must not use up the hint, since the same flag has
    // to bring its card below.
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

    // The flags are a string of 64 digits in which '1' means still to come. Three turn to '0':
    // fire, vacuum and also the combat menu, which is spent although it had no card to show.
    std::string flags(64, '1');
    flags[11] = flags[16] = flags[22] = '0';
    EXPECT_EQ(tutorial->dataDict()["first_time_flags"].asString(), flags);
}

// The manager serves both games, so a card still open when the first ends must not leave it
// waiting for an accept that can no longer come. The second game has to show its own card and
// resume after one tap.
TEST_F(TutorialManagerTest, ACardLeftOpenWhenAGameEndsDoesNotHoldUpTheNext) {
    tutorial->setFirstTimeDialogs(Value::dict({{"Fire", hint("Put it out")}, {"Vacuum", hint("Seal it")}}));
    tutorial->setIsEnabled(true);
    tutorial->firstTimeDialog(kFirstTimeFire);
    host.wait(3.1f);
    ASSERT_TRUE(shows("Put it out"));

    // The layer has to be replaced with the new game's, as piece() reads it.
    layer = startGame();
    ASSERT_TRUE(host.waitUntil([] { return !Director::shared().isChangingScene(); }));
    ASSERT_FALSE(shows("Put it out"));
    tutorial->setIsEnabled(true);
    tutorial->firstTimeDialog(kFirstTimeVacuum);
    host.wait(3.1f);
    const auto acceptButton = host.findPicture("accept_button_off.png");
    ASSERT_TRUE(acceptButton);
    host.tap(acceptButton->box.center());
    EXPECT_FALSE(shows("Seal it"));
    EXPECT_FALSE(game->getIsGamePaused()) << "the card of the game before is no longer open";
}

// Builds the card for each first-time flag and skips the flags that have none. The count of 14
// keeps the test from passing when cards are missing, so adding or removing a hint means changing
// it.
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
            // The text is a child of the box, so its bounds are in the box's coordinates and are
            // held against the box's content size, not against frame.
            EXPECT_LE(text->boundingBox().maxY(), box->getContentSize().height - 2) << flag;
        }
    }
    EXPECT_EQ(cards, 14);
}

// Offsets are doubled into window points: {480,320} puts the arrow at (960, 640), the top right
// corner. The label has to stay 10 inside it, with its right and top edges at 950 and 630. The
// message keeps to the other half, at height 180 for this high arrow and at 480 for {10,100},
// whose arrow is at height 200.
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
    // The second call reuses the message sprite, so the pointer from the first call shows the new
    // position.
    EXPECT_EQ(highlight("{10,100}", 83)->getPictureName(), "tutorial_dialog_3_line.png");
    EXPECT_EQ(message->getPosition(), Point(480, 480));

    missions->triggerCondition("touch");
    EXPECT_FALSE(piece(kTagTutorialUIArrow)->isVisible());
    EXPECT_TRUE(message->isVisible());
}

// Names must match letter for letter, including case. An unknown or empty name gives
// kAllowFlagNone rather than an error.
TEST_F(TutorialManagerTest, ScriptsNameTheGatesActionsExactly) {
    const struct {
        const char* name;
        AllowFlag flag;
    } cases[] = {{"menu_touched", kAllowFlagMenuTouched},
                 {"crew_select", kAllowFlagCrewSelect},
                 {"nav_location_select", kAllowFlagNavLocationSelect},
                 {"Menu_Touched", kAllowFlagNone},
                 {"", kAllowFlagNone},
                 {"command_menu", kAllowFlagNone}};
    for (const auto& each : cases) EXPECT_EQ(TutorialManager::allowFlagName(each.name), each.flag) << each.name;
}

// UI arrows sit on the layer and tile arrows on the map, so showing one has to hide the other. The
// script stops twice at "next" to allow a look in between.
TEST_F(TutorialManagerTest, OneArrowAtATimeAndRemovingHidesWhateverTheFlagSays) {
    const auto crew = [](const char* id) {
        return event("crew_spawn", {{"character_id", id}, {"lastname", id}, {"skin", "white_long_red"}});
    };
    run({crew("second"), crew("third"), event("delay", {{"duration", 0.1}}),
         event("highlight_ui", {{"offset", "{240,160}"}, {"text", "Here"}}), waitFor("next"),
         event("highlight_character", {{"character_id", "crew_02"}, {"text", "Them"}}), waitFor("next"),
         event("highlight_ui", {{"text", "Again"}}), event("tutorial_remove", {{"remove_arrows", false}}),
         stopAt("end")});
    ASSERT_TRUE(reaches("next"));
    ASSERT_EQ(game->getCharacters().size(), 3u);
    // The number in crew_02 counts the character list from zero, so it means the third entry. It
    // is not a character id; that one is "third".
    const Character* third = game->getCharacters()[2].get();
    EXPECT_EQ(third->getCharacterId(), "third");
    EXPECT_TRUE(piece(kTagTutorialUIArrow)->isVisible());
    missions->triggerCondition("next");
    const Node* tileArrow = layer->getTileMap()->getChildByTag(kTagTutorialTileArrow);
    ASSERT_TRUE(tileArrow);
    EXPECT_TRUE(tileArrow->isVisible());
    EXPECT_FALSE(piece(kTagTutorialUIArrow)->isVisible()) << "the tile arrow takes the UI arrow's place";
    EXPECT_NEAR(tileArrow->getPosition().x, third->getPosition().x, 0.01f) << "crew_02 is the third character";
    EXPECT_TRUE(shows("Them"));

    missions->triggerCondition("next");
    EXPECT_EQ(stop(), "end");
    EXPECT_FALSE(tileArrow->isVisible());
    EXPECT_FALSE(piece(kTagTutorialUIArrow)->isVisible());
    EXPECT_EQ(tutorial->getAllowedAction(), kAllowFlagNone) << "an arrow without a flag opens the gate";
}

// A line holds 41 characters, so 82 still fit on two lines and 83 need three. The lengths sit on
// both sides of each limit, which catches a count that is off by one.
TEST_F(TutorialManagerTest, MessagesTakeABoxOfOneTwoOrThreeLines) {
    for (const auto& [length, picture] : {std::pair<std::size_t, const char*>{41, "tutorial_dialog_1_line.png"},
                                          {42, "tutorial_dialog_2_line.png"},
                                          {82, "tutorial_dialog_2_line.png"},
                                          {83, "tutorial_dialog_3_line.png"}}) {
        missions->showTutorialMessage(std::string(length, 'm'), false);
        const auto* box = dynamic_cast<Sprite*>(piece(kTagTutorialMessageBox));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->getPictureName(), picture) << length;
    }
}

// Shows the messages of both sequences one by one. The label's height is held against the box, its
// width against the window. The count at the end keeps the test from passing on empty sequences.
TEST_F(TutorialManagerTest, EveryMessageOfTheTutorialFitsItsBox) {
    std::vector<Value> events = tutorial->tutorialSequence().items();
    const std::vector<Value> battle = tutorial->tutorialSequenceBattle().items();
    events.insert(events.end(), battle.begin(), battle.end());
    int messages = 0;
    for (const Value& step : events) {
        if (!step.has("message")) continue;
        ++messages;
        const std::string text = step["message"].asString();
        missions->showTutorialMessage(text, true);
        const Node* box = piece(kTagTutorialMessageBox);
        const Node* label = piece(kTagTutorialMessageLabel);
        ASSERT_TRUE(box && label);
        EXPECT_LE(label->boundingBox().size.height, box->boundingBox().size.height) << text;
        EXPECT_LE(label->boundingBox().size.width, winSize().width) << text;
    }
    EXPECT_GT(messages, 10);
}

TEST_F(TutorialManagerTest, NoArrowsLabelOfTheTutorialHidesUnderItsMessage) {
    std::vector<Value> events = tutorial->tutorialSequence().items();
    const std::vector<Value> battle = tutorial->tutorialSequenceBattle().items();
    events.insert(events.end(), battle.begin(), battle.end());
    int arrows = 0;
    for (const Value& step : events) {
        if (step["type"].asString() != "highlight_ui") continue;
        ++arrows;
        // Hidden first, because a step without a message would otherwise be compared with the one
        // left by the step before.
        missions->hideTutorialMessage();
        missions->highlightUIWithEvent(step);
        const Node* label = piece(kTagTutorialUIBox);
        const Node* message = piece(kTagTutorialMessageBox);
        ASSERT_TRUE(label && message);
        if (!message->isVisible()) continue;
        EXPECT_FALSE(label->boundingBox().intersects(message->boundingBox()))
            << step["offset"].asString() << " " << step["message"].asString();
    }
    EXPECT_GT(arrows, 5);
}

// The two labels have different parents: the first hangs on the tile map, the second on the layer.
// Both are turned into window coordinates before they are compared with the captain's figure.
TEST_F(TutorialManagerTest, TheCaptainsLessonsLeaveTheCaptainInView) {
    constexpr Size kFigure{24, 44};  // a person's drawn width and height on the map, feet at the middle of the foot
    const auto onScreen = [](const Node* node) {
        const Rect box = node->boundingBox();
        const Point from = node->getParent()->convertToWorldSpace(box.origin);
        const Point to = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
        return Rect(from, Size(to.x - from.x, to.y - from.y));
    };
    Character* captain = game->characterById(CrewMember::kCaptainId);
    ASSERT_TRUE(captain);
    // Worked out anew at each call, since the captain or the map may have moved between the
    // lessons. With the feet at x = 100 the figure spans 88 to 112 on the map; converting both
    // corners carries the map's scale along.
    const auto figure = [&] {
        const KVTMXTiledMap* map = layer->getTileMap();
        const Point feet = map->convertToWorldSpace(captain->getPosition() - Point(kFigure.width / 2, 0));
        const Point head = map->convertToWorldSpace(captain->getPosition() + Point(kFigure.width / 2, kFigure.height));
        return Rect(feet, Size(head.x - feet.x, head.y - feet.y));
    };

    run({event("character_moveto", {{"character_id", CrewMember::kCaptainId}, {"tile_id", "teleporter"}})});
    missions->loadEvents(loadPropertyList("tutorial-captain.plist"));
    host.wait(1);
    ASSERT_EQ(stop(), "character_selected");
    const Node* tapLabel = layer->getTileMap()->getChildByTag(kTagTutorialTileBox);
    ASSERT_TRUE(tapLabel && tapLabel->isVisible());
    EXPECT_FALSE(onScreen(tapLabel).intersects(figure()));

    missions->triggerCondition("character_selected", CrewMember::kCaptainId);
    host.wait(1);
    ASSERT_EQ(stop(), "action_assign");
    const Node* assignLabel = piece(kTagTutorialUIBox);
    ASSERT_TRUE(assignLabel && assignLabel->isVisible());
    EXPECT_FALSE(onScreen(assignLabel).intersects(figure()));
}

class TutorialCardTest : public TutorialManagerTest, public TutorialOverlayDelegate {
protected:
    void overlayDidClose(TutorialOverlay* /*card*/) override { ++closed; }
    // Gives null when no card can be made, as for an empty picture name or text. The layer holds
    // the card, so the pointer may go stale once the card closes, and the test keeps it weakly.
    TutorialOverlay* add(const std::string& picture, const std::string& text) {
        TutorialOverlay* card = TutorialOverlay::createWithFrameName(picture, text, false);
        if (!card) return nullptr;
        card->setDelegate(this);
        layer->addChild(card, 960);
        layer->pauseGameActions();  // as a hint card does
        return card;
    }
    int closed = 0;
};

TEST_F(TutorialCardTest, ACardShowsWhatItCanAndClosesOnlyOnAccept) {
    EXPECT_FALSE(add("", "Words"));
    EXPECT_FALSE(add("hint_fire.png", ""));

    const Weak<TutorialOverlay> card = add("no_such_picture.png", "Still readable");
    ASSERT_TRUE(card);
    host.step();
    EXPECT_TRUE(shows("Still readable"));
    EXPECT_FALSE(card->getDeclineButton()->isVisible());
    host.key(4);
    host.step();
    EXPECT_TRUE(card->getParent()) << "the back key does not close it";
    host.tap(card->getAcceptButton());
    host.step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(card && card->getParent());

    // With the box frame gone from the shared cache, the next card cannot show its text, yet it
    // must keep its buttons and close, or the paused game could not go on. The counter is not
    // reset, so it reaches 2.
    SpriteFrameCache::shared().removeSpriteFrameByName("detail_box_bg.png");
    const Weak<TutorialOverlay> bare = add("hint_fire.png", "Boxless");
    ASSERT_TRUE(bare);
    host.step();
    EXPECT_FALSE(shows("Boxless"));
    EXPECT_TRUE(bare->getAcceptButton()->isVisible());
    EXPECT_TRUE(bare->getDeclineButton()->isVisible());
    host.tap(bare->getAcceptButton());
    EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace halvane
