/*
 * Plays rounds of the laser, machine gun and torpedo mini games with timed taps and compares the
 * hits that a round reports. The fixture is the delegate of the games it opens: opening a round
 * clears the stored count, and the end of the round fills it in. A scoring test therefore waits
 * for a position or a stage, taps, and then waits for the result. Since the clocks run on between
 * the steps, waits and round lengths have to fit together.
 */
#include "classes/hud/TutorialOverlay.h"
#include "classes/minigames/MiniGameLaser.h"
#include "classes/minigames/MiniGameMachineGun.h"
#include "classes/minigames/MiniGameTorpedo.h"
#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

class MiniGameTest : public ScriptTest, public MiniGameDelegate {
protected:
    void didFinishMiniGame(MiniGameBase* finished) override { hits = finished->getHitcount(); }

    template <class Game>
    Ref<Game> open(int targets, float duration, float durationBonus = 0) {
        // Clears the count of the round before, which a second round in the same test would
        // otherwise report as its own.
        hits.reset();
        Game* opened = Game::create();
        opened->setDelegate(this);
        opened->setupWithEnemy(nullptr, 400, targets, duration);
        opened->setDurationBonus(durationBonus);
        layer->getParent()->addChild(opened, 750);
        return opened;
    }
    /// A tap that takes no time.
    void flick(Point point = {480, 320}) {
        host.touch(TouchPhase::Began, point);
        host.touch(TouchPhase::Ended, point);
    }
    // Gives -1 when the round has not ended in time, which differs from 0, a round that ended
    // without a hit.
    int result(float seconds = 2) {
        host.waitUntil([&] { return hits.has_value(); }, seconds);
        return hits.value_or(-1);
    }

    std::optional<int> hits;
};

TEST_F(MiniGameTest, LaserScoresOnlyTheRingTappedAtTheTop) {
    const auto laser = open<MiniGameLaser>(4, 6, 2.4f);
    const auto& rings = laser->getRings();
    host.wait(1);
    EXPECT_NEAR(90 - rings[0].angle, rings[0].speed / 2, 3) << "that bonus halves the speed";
    flick(rings[0].sprite->worldBoundingBox().center());
    EXPECT_FALSE(rings[0].ball);
    // The angle falls from 90, so -255 is 345 degrees on: nearly a full turn, and 15 short of the
    // top at -270. Ring 0 was tapped too early and lost its ball without scoring.
    ASSERT_TRUE(host.waitUntil([&] { return rings[1].angle < -255; }));
    flick(rings[1].sprite->worldBoundingBox().center());
    EXPECT_EQ(result(6), 1);
    EXPECT_FALSE(laser->getParent());
}

TEST_F(MiniGameTest, TheHelpCardHoldsTheRoundAndReturnsUntilThePlayerScores) {
    tutorial->resetFirstTimeFlags();  // an earlier round in this run may have taken the card's turn already
    tutorial->setIsEnabled(true);
    tutorial->setFirstTimeDialogs(
        Value::dict({{"MinigameLaser", Value::dict({{"image", "bg.png"}, {"text", "Tap at the top"}})}}));
    // The first round ends without a hit, so the card comes back for the second; that one scores,
    // and the third starts at once. Waiting 5 of the 6 seconds shows that the clock stands still
    // behind the card.
    for (const int wanted : {0, 1}) {
        const auto laser = open<MiniGameLaser>(3, 6);
        host.wait(5);
        ASSERT_TRUE(shows("Tap at the top"));
        host.tap(host.findPicture("accept_button_off.png").value().box.center());
        const auto& ring = laser->getRings()[1];
        ASSERT_TRUE(host.waitUntil([&] { return ring.isInHitWindow(); }));
        if (wanted) flick(ring.sprite->worldBoundingBox().center());
        EXPECT_EQ(result(5), wanted);
    }
    EXPECT_TRUE(open<MiniGameLaser>(3, 6)->isPlaying());
}

TEST_F(MiniGameTest, MachineGunFiresWhatWasLoaded) {
    const auto gun = open<MiniGameMachineGun>(9, 6);
    EXPECT_EQ(gun->getTargets().size(), 4u);
    const auto stageIs = [&](MiniGameMachineGun::Stage stage) {
        return host.waitUntil([&] { return gun->getStage() == stage; }, 3);
    };
    ASSERT_TRUE(stageIs(MiniGameMachineGun::kStageAiming));
    Director::shared().pushScene(Scene::create());
    host.wait(0.1f);
    Director::shared().popScene();
    host.wait(0.1f);
    ASSERT_EQ(gun->getStage(), MiniGameMachineGun::kStageAiming) << "uncovering the game does not restart it";

    for (int tap = 0; tap < 15; ++tap) {
        ASSERT_TRUE(host.waitUntil([&] { return gun->isBallOnTarget(); }));
        flick();
    }
    // Fifteen taps at two rounds each. Shared between the guns that is 15 a side, so of the 17
    // shots on the left two are empty and the right gun adds one: 16.
    EXPECT_EQ(gun->getRoundsLoaded(), 30);
    ASSERT_TRUE(stageIs(MiniGameMachineGun::kStageFiring));
    EXPECT_FALSE(shows("Perfect") || host.findPicture("main_ring_machinegun.png"));
    for (int tap = 0; tap < 17; ++tap) flick(gun->getGuns()[0].button->worldBoundingBox().center());
    flick(gun->getGuns()[1].button->worldBoundingBox().center());
    EXPECT_EQ(result(8), 16) << "fifteen on the left, one on the right, and then the clock";
}

TEST_F(MiniGameTest, MachineGunEndsAtOnceOnAFirstMiss) {
    const auto gun = open<MiniGameMachineGun>(3, 6);
    ASSERT_TRUE(
        host.waitUntil([&] { return gun->getStage() == MiniGameMachineGun::kStageAiming && !gun->isBallOnTarget(); }));
    flick();
    EXPECT_EQ(result(), 0);
}

TEST_F(MiniGameTest, TorpedoScoresWhereTheBarsCrossInTheTarget) {
    game->setDifficultyLevel(kDifficultyHard);
    const auto torpedo = open<MiniGameTorpedo>(2, 12);
    EXPECT_EQ(torpedo->getClock().getWholeSeconds(), 11);
    host.wait(0.25f);
    // At 448 units a second the bar is 112 along after a quarter of a second; the tolerance is one
    // frame of a sixtieth.
    EXPECT_NEAR(torpedo->getCrossing().x, 400 * 1.12f * 0.25f, 400 * 1.12f / 60);  // the bar is faster too
    const auto stopBar = [&](float Point::*axis, bool onTarget) {
        ASSERT_TRUE(host.waitUntil([&] {
            const float off = std::abs(torpedo->getCrossing().*axis - torpedo->getTargetBox().center().*axis);
            return onTarget ? off < 8 : off > 90;
        }));
        flick();
    };
    stopBar(&Point::x, true);
    stopBar(&Point::y, true);
    stopBar(&Point::x, true);
    stopBar(&Point::y, false);
    EXPECT_TRUE(shows("OK") && shows("HIT"));
    EXPECT_EQ(result(), 1);

    const auto unplayed = open<MiniGameTorpedo>(2, 4);
    // The round is still open after three seconds and over within the fourth, which places its end
    // without relying on an exact frame.
    EXPECT_EQ(result(3), -1);
    EXPECT_EQ(result(1), 0);
}

TEST_F(MiniGameTest, WithoutAHelpCardATorpedoRoundStartsAsTheGameIsMade) {
    const Ref<MiniGameTorpedo> torpedo = MiniGameTorpedo::create();
    EXPECT_TRUE(torpedo->isPlaying());
}

TEST_F(MiniGameTest, TheTorpedosHorizontalBarCrossesTheWholeField) {
    const auto torpedo = open<MiniGameTorpedo>(1, 12);
    host.wait(0.1f);
    flick();  // stops the vertical bar and sets the horizontal one going
    host.wait(0.3f);
    const LayerColor* bar = nullptr;
    // The width test passes over the upright bar and leaves the one drawn across the field.
    for (Node* child : torpedo->getChildByTag(26)->getChildren()) {
        if (auto* layer = dynamic_cast<LayerColor*>(child); layer && layer->getContentSize().width > 2) bar = layer;
    }
    ASSERT_TRUE(bar && bar->isVisible());
    const Rect box = bar->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), -240);
    EXPECT_FLOAT_EQ(box.maxX(), 240);
    EXPECT_NEAR(box.center().y, torpedo->getCrossing().y, 0.01f);
}

TEST_F(MiniGameTest, ATorpedoClockThatStartsBelowZeroRunsToTheSecondBelow) {
    game->setDifficultyLevel(kDifficultyHard);  // a second off the clock
    const auto torpedo = open<MiniGameTorpedo>(1, 0.75f);
    // 0.75 less one second is -0.25, which rounds down to -1 and not towards zero. Half a second
    // later the clock stands at -0.75 and the round is still on; it ends at the next whole second.
    EXPECT_EQ(torpedo->getClock().getWholeSeconds(), -1);
    EXPECT_EQ(torpedo->getClock().getLabel()->getString(), "-1");
    host.wait(0.5f);
    EXPECT_TRUE(torpedo->isPlaying());
    EXPECT_EQ(result(2), 0);
    EXPECT_EQ(torpedo->getClock().getLabel()->getString(), "0");
}

}  // namespace
}  // namespace halvane
