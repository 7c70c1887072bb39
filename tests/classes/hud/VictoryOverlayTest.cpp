/*
 * Taps through the summary shown after a victory, from the reward tokens to the pages of crew, and
 * checks when the rewards reach the game and when the delegate hears of the closing. The fixture
 * is the delegate and counts the closings.
 */
#include "classes/hud/VictoryOverlay.h"

#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

class VictoryOverlayTest : public ScriptTest, public VictoryOverlayDelegate {
protected:
    void didCloseVictoryOverlay(VictoryOverlay* /*overlay*/) override { ++closings; }

    Ref<VictoryOverlay> open(int crewCount) {
        const Value summary = Value::array();
        // Hand n gains 10 + n experience, so Hand 1 shows +11xp, and Hand 4 is dead.
        for (int number = 1; number <= crewCount; ++number) {
            summary.push(Value::dict({{"fullName", formatText("Hand %d", number)},
                                      {"isDead", number == 4},
                                      {"xpGain", 10.0 + number},
                                      {"skillEng", 3.9}}));
        }
        VictoryOverlay* overlay = VictoryOverlay::create();
        overlay->setDelegate(this);
        overlay->setCrewSummaryInfo(summary);
        overlay->setRewardTokens(texts({"token_sci_2"}));
        layer->addChild(overlay, 600);
        return overlay;
    }

    int closings = 0;
};

// With four hands the crew fill two pages, Hands 1 to 3 and then Hand 4, and a further tap returns
// to the first page. Paging on never closes the summary.
TEST_F(VictoryOverlayTest, BanksTheRewardsOnceAndPagesRoundUntilAccepted) {
    const auto overlay = open(4);
    tapScreen();
    EXPECT_TRUE(host.findPicture("token_sci_2.png"));
    EXPECT_EQ(game->numTokensOfType("token_sci_2"), 0);

    tapScreen();
    // The skill of 3.9 is cut to 3, not rounded, and padded to two digits.
    EXPECT_TRUE(shows("Hand 3") && shows("+11xp") && shows("03"));
    tapScreen();
    EXPECT_TRUE(shows("Hand 4"));
    // The dead hand's page shows no experience at all.
    EXPECT_FALSE(shows("Hand 3") || shows("xp"));
    tapScreen();
    EXPECT_TRUE(shows("Hand 1"));
    EXPECT_EQ(game->numTokensOfType("token_sci_2"), 1);
    EXPECT_EQ(closings, 0);

    host.tap(overlay->getAcceptButton());
    EXPECT_EQ(closings, 1);
}

// Without crew there is no page to turn to, so the tap after the rewards closes the summary, and
// the token is still banked.
TEST_F(VictoryOverlayTest, ClosesAfterTheRewardsWhenNobodyIsListed) {
    const auto overlay = open(0);
    tapScreen();
    tapScreen();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(game->numTokensOfType("token_sci_2"), 1);
}

TEST_F(VictoryOverlayTest, TheRewardsAreDrawnOnceHoweverOftenTheSummaryEntersTheStage) {
    const auto overlay = open(1);
    tapScreen();
    // Removed without cleanup and added again, the overlay enters the stage twice; a second set of
    // reward pictures would make the count 2.
    overlay->removeFromParent(false);
    layer->addChild(overlay, 600);
    host.step();
    const auto pictures = host.visible();
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(),
                            [](const auto& seen) { return seen.picture == "token_sci_2.png"; }),
              1);
}

}  // namespace
}  // namespace halvane
