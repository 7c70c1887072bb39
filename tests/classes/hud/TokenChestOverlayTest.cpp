/*
 * Plays the token chest overlay through simulated taps, drags, touches and keys, then checks what
 * a purchase hands back, what leaves the player's chest and where the lesson draws its box and
 * arrows. The first fixture opens the chest over a shop scene and is itself the delegate, so
 * crafted tokens and cancels land in its own fields. The numbers passed to its helpers are
 * positions in the chest as it was at opening, and a copy taken beforehand is what later contents
 * are compared with. The second fixture repeats the layout checks of the lesson in windows of
 * several sizes.
 */
#include "classes/hud/TokenChestOverlay.h"

#include "classes/ScreenMetrics.h"
#include "classes/Tags.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

/// A shop over a running game, whose chest holds four each of eng (0-3), sci (4-7) and tac (8-11).
class TokenChestOverlayTest : public GameTest, public TokenChestOverlayDelegate {
protected:
    // The chest is copied before any overlay exists, so the copy stays a fixed reference while the
    // live chest may lose tokens to the trash.
    TokenChestOverlayTest() {
        startGame();
        before = owned();
        Director::shared().pushScene(shop);
        host.step();
    }

    // Returns a reference to the manager's own vector, not a copy, so a call made after the
    // overlay closes sees what the closing removed.
    static std::vector<Token>& owned() { return GameManager::sharedManager()->getTokenChest(); }
    void didCraftTokenSet(const std::vector<Token>& tokens) override { crafted = tokens; }
    void didCancelTokenChestOverlay() override { ++cancelled; }

    void open(std::vector<std::string> price) {
        chest = TokenChestOverlay::openForPurchase(shop, this, std::move(price));
        host.step();
    }
    static Point centre(const Node* node) { return node->worldBoundingBox().center(); }
    // Searching backwards finds the last match, but base() of a reverse iterator points one
    // element past it, so std::prev is needed. For names a, b, a and a search for a, the match is
    // index 2, base() is index 3 and index 2 is erased. Without a match the list comes back
    // unchanged.
    static std::vector<Token> withoutLastOfName(std::vector<Token> tokens, const std::string& name) {
        const auto last =
            std::find_if(tokens.rbegin(), tokens.rend(), [&](const Token& token) { return token.name == name; });
        if (last != tokens.rend()) tokens.erase(std::prev(last.base()));
        return tokens;
    }
    // The token must still have a sprite, because centre() dereferences it and a trashed token's
    // sprite is null. The wait gives the drop time to settle before positions are read.
    void drag(std::size_t token, const Node* target) {
        host.drag(centre(chest->getTokenSprite(token)), centre(target));
        host.wait(0.3f);
    }
    void doubleTap(std::size_t token) {
        // The place is read once, so the second tap lands on the same point even if the first one
        // moved the sprite.
        const Point place = centre(chest->getTokenSprite(token));
        host.tap(place);
        host.tap(place);
        host.wait(0.6f);
    }
    void craft() { host.tap(chest->getPurchaseMenuItem()); }

    Ref<Scene> shop = Scene::create();
    Ref<TokenChestOverlay> chest;
    std::vector<Token> before;
    // Unset until the delegate is called, which keeps "nothing was crafted" apart from "crafted
    // with an empty list of tokens".
    std::optional<std::vector<Token>> crafted;
    int cancelled = 0;
};

// Token 8 is a tac and fits no slot, so it returns to its cell. Token 2 then takes the first eng
// slot and token 5 the sci slot, which leaves one eng slot open for the first attempt to craft.
TEST_F(TokenChestOverlayTest, CraftsOnlyAFullRecipeAndSpendsNothingItself) {
    open({"token_sci_1", "token_eng_1", "token_eng_1"});
    const Point tacCell = centre(chest->getTokenSprite(8));
    drag(8, chest->getRecipePanel());
    EXPECT_EQ(centre(chest->getTokenSprite(8)), tacCell);

    drag(2, chest->getRecipePanel());
    doubleTap(5);
    doubleTap(6);  // the one slot for it is taken
    // A single tap followed by a pause places nothing, so the recipe is still one token short and
    // the button must do nothing.
    host.tap(chest->getTokenSprite(1));
    host.wait(0.5f);
    craft();
    EXPECT_FALSE(crafted);

    doubleTap(0);
    craft();
    // Tokens are reported in the order of the slots, not of their placing: sci 5 comes first
    // although eng 2 was placed before it.
    EXPECT_EQ(crafted, (std::vector{before[5], before[2], before[0]}));
    EXPECT_EQ(chest->getParent(), nullptr);
    // The overlay has left its parent, yet the chest is untouched: paying is left to the delegate,
    // and this one only records the tokens.
    EXPECT_EQ(owned(), before);
}

// With no slots to fill the recipe counts as complete from the start, and the delegate gets an
// empty list rather than no call.
TEST_F(TokenChestOverlayTest, AnEmptyRecipeIsCraftedAtOnce) {
    open({});
    EXPECT_TRUE(chest->getPurchaseMenuItem()->isEnabled());
    craft();
    EXPECT_EQ(crafted, std::vector<Token>{});
}

// Token 0 takes the wildcard slot. Token 4 would fit there too, but goes to the empty sci slot.
// Token 8 fits no empty slot, so it replaces token 0 in the wildcard, and token 0 returns to its
// cell.
TEST_F(TokenChestOverlayTest, AWildcardIsRefilledOnlyWhenNoEmptySlotFits) {
    open({"token_any", "token_sci_1"});
    const Point firstCell = centre(chest->getTokenSprite(0));
    doubleTap(0);
    doubleTap(4);
    doubleTap(8);
    EXPECT_EQ(centre(chest->getTokenSprite(0)), firstCell);
    craft();
    EXPECT_EQ(crafted, (std::vector{before[8], before[4]}));

    // The token comes first and the slot's requirement second. A wildcard still refuses
    // token_torpedo, and a named slot wants the exact name, so eng_2 does not pay for eng_1.
    EXPECT_FALSE(TokenChestOverlay::validToken("token_torpedo", "token_any"));
    EXPECT_FALSE(TokenChestOverlay::validToken("token_eng_2", "token_eng_1"));
}

// Dropping a token in the trash removes its sprite at once, but the player's chest changes only
// when the overlay closes. Token 3, which lies in the slot, is not spent by closing.
TEST_F(TokenChestOverlayTest, TheTrashTakesATokenOfItsNameWhenTheChestCloses) {
    open({"token_any"});
    doubleTap(3);
    drag(0, chest->getTrashSprite());
    EXPECT_EQ(chest->getTokenSprite(0), nullptr);
    EXPECT_EQ(owned(), before);

    host.key(kKeyBack);
    // The token is removed by name, from the end. Tokens 0 and 2 share a name, so it is not the
    // element at index 0 that goes.
    EXPECT_EQ(owned(), withoutLastOfName(before, before[0].name));
}

TEST_F(TokenChestOverlayTest, ATokenOnItsWayToASlotCannotPayTwice) {
    open({"token_eng_1", "token_eng_1"});
    const Point cell = centre(chest->getTokenSprite(0));
    // Tapped by hand because doubleTap() waits 0.6 s, by which time the token would have finished
    // its way to the slot.
    host.tap(cell);
    host.tap(cell);
    // Stops as soon as slot 0 reports its token, so that the drag tries to take the sprite as
    // early as possible. Slot 1 wants the same name and must stay empty.
    ASSERT_TRUE(host.waitUntil([&] { return chest->getSlotToken(0).has_value(); }, 1));
    host.drag(centre(chest->getTokenSprite(0)), centre(chest->getRecipePanel()));
    EXPECT_FALSE(chest->getSlotToken(1));
}

TEST_F(TokenChestOverlayTest, ATokenLeftByASecondFingerGoesHomeAndCanBeTakenAgain) {
    open({"token_sci_1"});
    const Point cell = centre(chest->getTokenSprite(0));
    // The last argument tells the fingers apart. Finger 0 is holding token 0 over the recipe when
    // finger 1 lands on token 4.
    host.touch(TouchPhase::Began, cell, 0);
    host.touch(TouchPhase::Moved, centre(chest->getRecipePanel()), 0);
    host.touch(TouchPhase::Began, centre(chest->getTokenSprite(4)), 1);
    // Checked with no wait in between: the abandoned token has to be home as soon as the second
    // finger takes over.
    EXPECT_EQ(centre(chest->getTokenSprite(0)), cell);
    host.touch(TouchPhase::Ended, centre(chest->getTokenSprite(4)), 1);
    host.touch(TouchPhase::Ended, centre(chest->getRecipePanel()), 0);
    host.wait(0.6f);

    // A token still marked as held after both fingers lifted could not be dragged here.
    drag(0, chest->getTrashSprite());
    EXPECT_EQ(chest->getTokenSprite(0), nullptr);
}

TEST_F(TokenChestOverlayTest, ADeclinedTokenGoesBackToWhereItWasPickedUp) {
    open({"token_tac_1"});
    const Point cell = centre(chest->getTokenSprite(0));
    const Point nudged = cell + Point(3, 0);
    // Nudged by a tap and tapped again: a double tap that no slot takes leaves it where it lies.
    host.touch(TouchPhase::Began, cell, 0);
    host.touch(TouchPhase::Moved, nudged, 0);
    host.touch(TouchPhase::Ended, nudged, 0);
    host.touch(TouchPhase::Began, nudged, 0);
    host.touch(TouchPhase::Ended, nudged, 0);
    host.wait(0.6f);
    // An assertion rather than an expectation, since the drag below starts from the nudged point
    // and proves nothing if the token lies elsewhere.
    ASSERT_NEAR(centre(chest->getTokenSprite(0)).x, nudged.x, 0.01f);

    host.drag(nudged, winSize().at(0.05f, 0.5f));  // on nothing
    host.wait(0.3f);
    EXPECT_NEAR(centre(chest->getTokenSprite(0)).x, nudged.x, 0.01f) << "not its cell, " << cell.x;
    EXPECT_NEAR(centre(chest->getTokenSprite(0)).y, nudged.y, 0.01f);
}

// Covering the overlay with another scene and uncovering it settles the trash and empties the
// slots. Eleven tokens remain, at indices 0 to 10, so index 11 has no sprite, and the emptied slot
// disables the craft button.
TEST_F(TokenChestOverlayTest, StartsAfreshWhenUncoveredAndDeclinesOnAnyKey) {
    open({"token_tac_1"});
    drag(0, chest->getTrashSprite());
    doubleTap(8);
    Director::shared().pushScene(Scene::create());
    host.step();
    Director::shared().popScene();
    host.step();
    EXPECT_EQ(chest->getShownTokens(), withoutLastOfName(before, before[0].name));
    EXPECT_EQ(chest->getTokenSprite(11), nullptr);
    EXPECT_FALSE(chest->getPurchaseMenuItem()->isEnabled());

    // A key other than the back key declines as well. The count of 11 shows that closing does not
    // take the trashed token a second time.
    EXPECT_TRUE(host.key(82));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(owned().size(), 11u);
}

TEST_F(TokenChestOverlayTest, TheLessonEndsInAPurchaseOrLetsAPlayerWithoutTheTokenGo) {
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->setIsEnabled(true);
    const auto tapThroughTheLesson = [&] {
        // Taps for as long as the current step accepts a touch anywhere; the limit of five keeps a
        // lesson that never moves on from looping forever.
        for (int taps = 0; taps < 5 && tutorial->checkFlagAllowed(kAllowFlagMenuTouched); ++taps) host.tap({480, 630});
    };

    // The player lacks this token and could never finish the purchase, so the back key must work
    // and end the lesson.
    open({"token_sci_3"});
    tapThroughTheLesson();
    host.key(kKeyBack);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(tutorial->getIsActive());

    open({"token_sci_1", "token_tac_1"});
    tapThroughTheLesson();
    host.key(kKeyBack);
    // Still 1 from the first opening: with a recipe the player can pay, the back key is ignored
    // until the purchase is made.
    EXPECT_EQ(cancelled, 1);
    doubleTap(4);
    drag(8, chest->getRecipePanel());
    craft();
    EXPECT_TRUE(crafted);
    EXPECT_FALSE(tutorial->getIsActive());
    EXPECT_FALSE(tutorial->firstTime(kFirstTimeTokenChest));
}

/// The chest's first lesson on windows of a few shapes.
class TokenChestLessonTest : public GameTest, public testing::WithParamInterface<Size> {
protected:
    TokenChestLessonTest() : GameTest(windowOfSize(GetParam())) {}

    /// Opens the chest over a shop; with the tooltips on, at the lesson's first step.
    TokenChestOverlay* openChest(bool tooltips) {
        startGame();
        Scene* shop = Scene::create();
        Director::shared().pushScene(shop);
        host.step();
        // Set after the game has started and before the chest opens, so that the overlay finds the
        // wanted setting when it decides on its lesson.
        TutorialManager::sharedManager()->setIsEnabled(tooltips);
        TokenChestOverlay* chest = TokenChestOverlay::openForPurchase(shop, nullptr, {"token_tac_1", "token_eng_1"});
        host.step();
        return chest;
    }
};

TEST_P(TokenChestLessonTest, TheBoxOfTheLastStepLeavesTheTitleClear) {
    TokenChestOverlay* chest = openChest(true);
    TutorialManager* tutorial = TutorialManager::sharedManager();
    // The loop ends at the step that no longer accepts a touch anywhere, which is the one that
    // asks for a drag.
    for (int taps = 0; taps < 5 && tutorial->checkFlagAllowed(kAllowFlagMenuTouched); ++taps) {
        host.tap(winSize().at(0.5f, 0.02f));
    }
    ASSERT_TRUE(host.findText("Drag a\ntoken here")) << host.dump();

    const auto title = host.findText("TOKEN CHEST");
    ASSERT_TRUE(title);
    // The title's plate, without the stripes that trim its ends (14 of the picture's 150 pixels on each side).
    Rect plate = title->node->getParent()->getChildren().at(0)->worldBoundingBox();
    // Scales the stripe from picture pixels to the plate's drawn width: a plate 300 wide loses 28
    // on each side and keeps 244.
    const float trim = plate.size.width * 14 / 150;
    const Rect window(Point(), winSize());
    EXPECT_TRUE(window.containsPoint({plate.maxX(), plate.maxY()}));
    plate = Rect(plate.minX() + trim, plate.minY(), plate.size.width - 2 * trim, plate.size.height);

    const Rect box = chest->getChildByTag(kTagTutorialUIBox)->worldBoundingBox();
    EXPECT_FALSE(box.intersects(plate)) << "box " << box.minX() << " to " << box.maxX() << ", plate from "
                                        << plate.minX();
    EXPECT_TRUE(window.containsPoint(box.origin));
}

TEST_P(TokenChestLessonTest, NoStepsBoxCoversTheChestsControls) {
    TokenChestOverlay* chest = openChest(true);
    TutorialManager* tutorial = TutorialManager::sharedManager();
    const std::pair<const char*, const Node*> controls[] = {
        {"the craft button", chest->getPurchaseMenuItem()},
        {"the bin", chest->getTrashSprite()},
        {"the first slot", chest->getRecipePanel()->getChildByTag(TokenChestOverlay::kTagFirstRecipePicture)},
        {"the second slot", chest->getRecipePanel()->getChildByTag(TokenChestOverlay::kTagFirstRecipePicture + 1)},
    };
    // Four steps at most; the loop leaves early at the step that waits for something other than a
    // tap.
    for (int step = 0; step < 4; ++step) {
        const Node* box = chest->getChildByTag(kTagTutorialUIBox);
        ASSERT_TRUE(box) << "step " << step;
        for (const auto& [name, control] : controls) {
            // Rectangles that are apart or merely touch give an intersection with no positive
            // width or height. A box ending at x 100 beside a control starting at 100 has width 0
            // and passes.
            const Rect covered = box->worldBoundingBox().intersection(control->worldBoundingBox());
            EXPECT_TRUE(covered.size.width <= 0 || covered.size.height <= 0)
                << "step " << step << " covers " << name << " by " << covered.size.width << " x "
                << covered.size.height;
        }
        if (!tutorial->checkFlagAllowed(kAllowFlagMenuTouched)) break;
        host.tap(winSize().at(0.5f, 0.02f));
    }
    EXPECT_TRUE(host.findText("Drag a\ntoken here")) << "the lesson reached its last step";
}

TEST_P(TokenChestLessonTest, EachArrowStandsByTheNodeThatItsOffsetNames) {
    TokenChestOverlay* chest = openChest(false);
    // The overlay answers in the tutorial's design frame, so the point is converted before it is
    // compared with boxes in window coordinates.
    const auto arrowAt = [&](Point offset) { return fromDesignFrame(chest->tutorialPointFromOffset(offset)); };
    const auto slot = [&](int index) {
        return chest->getRecipePanel()->getChildByTag(TokenChestOverlay::kTagFirstRecipePicture + index);
    };
    EXPECT_TRUE(slot(0)->worldBoundingBox().containsPoint(arrowAt({114, 190})));
    EXPECT_TRUE(slot(1)->worldBoundingBox().containsPoint(arrowAt({160, 180})));
    // The recipe has two slots, so the offset of a third one names no node and comes back
    // unchanged.
    EXPECT_EQ(chest->tutorialPointFromOffset({204, 180}), Point(204, 180)) << "a slot that the recipe lacks";
    EXPECT_TRUE(chest->getRecipePanel()->worldBoundingBox().containsPoint(arrowAt({364, 189})));

    // Over the bin's upper left quarter, or above it, never more than its height.
    const Rect bin = chest->getTrashSprite()->worldBoundingBox();
    // For a bin 40 by 40 with its lower left corner at (100, 10), x may run from 99 to just under
    // 119, and y from just over 30 up to 90.
    const Point atBin = arrowAt({356, 70});
    EXPECT_GE(atBin.x, bin.minX() - 1);
    EXPECT_LT(atBin.x, bin.center().x - 1);
    EXPECT_GT(atBin.y, bin.center().y);
    EXPECT_LE(atBin.y, bin.maxY() + bin.size.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, TokenChestLessonTest,
                         testing::Values(Size(480, 320), Size(960, 640), Size(1280, 720), Size(1920, 1080)),
                         [](const testing::TestParamInfo<Size>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the sizes are printed without decimals, as in 480x320.
                             return formatText("%.0fx%.0f", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace halvane
