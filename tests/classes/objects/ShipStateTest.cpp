/*
 * Checks the state that ships show and fight with: how an enemy ship reads its dictionary, what a
 * shell does without its layout, and how the player's shield and its pop-out display change over
 * time. The display tests alternate waiting on the host, which moves the pop-out, with direct
 * calls that advance the count.
 */
#include "classes/objects/HVShip.h"
#include "classes/objects/ShipShell.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

using ShipStateTest = ShipTest;

TEST_F(ShipStateTest, AnEnemyShipHasDefaultsClampsAndScalesWithTheDifficulty) {
    const HVShip* plain = HVShip::shipWithDict(nullptr);
    EXPECT_EQ(plain->getShipHp(), 100);
    EXPECT_EQ(plain->getShipArmor(), 100);
    EXPECT_EQ(plain->getWeaponType(), kWeaponMissile);
    game->setDifficultyLevel(kDifficultyHard);
    // The difficulty was set after the ship was made, so these figures are scaled when they are
    // asked for, not when the dictionary is read.
    EXPECT_FLOAT_EQ(plain->getWeaponPower(), 20);
    EXPECT_FLOAT_EQ(plain->getInvasionPeriod(), 12);

    // Each value but the beam is out of range or of the wrong kind: level 250 is cut to 100, 0 hit
    // points become 0.1, a charge rate of 0.5 rises to 1, and a number in place of an asset name
    // gives the default name.
    const HVShip* odd = HVShip::shipWithDict(Value::dict(
        {{"level", 250}, {"hp_max", 0}, {"armor_charge_rate", 0.5}, {"weapon_type", "beam"}, {"weapon_asset", 7}}));
    EXPECT_EQ(odd->getShipLevel(), 100);
    EXPECT_EQ(odd->getShipHp(), 0.1f);
    EXPECT_EQ(odd->getShipArmorChargeRate(), 1);
    EXPECT_EQ(odd->getWeaponType(), kWeaponBeam);
    EXPECT_EQ(odd->getWeaponAsset(), "antorian_missile");
}

TEST_F(ShipStateTest, AShellShowsItsLayoutsPictureAndAMissingLayoutShowsNothing) {
    const ShipShell* shell = ShipShell::create("shell_vocar_dreadnought.ccbi");
    ASSERT_TRUE(shell);
    ASSERT_TRUE(shell->getBaseSprite());
    EXPECT_EQ(shell->getBaseSprite()->getParent(), shell);
    EXPECT_FALSE(shell->getBaseSprite()->getChildren().empty());

    const ShipShell* empty = ShipShell::create("no_such_shell.ccbi");
    // A missing layout still yields a shell, so callers have to test the base sprite, not the
    // shell.
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->getBaseSprite());
}

TEST_F(ShipStateTest, TheShieldGrowsWithTheCoreCrewUnlessTheHullKeepsChanging) {
    HVShipHUD* stats = game->getShipStats();
    stats->setShield(-5);
    stats->update(1);
    // A negative shield is brought to exactly 0, which makes 0 the starting point for the growth
    // measured next.
    EXPECT_EQ(stats->getShield(), 0);

    for (const char* id : {"bridge", "bridge", "engine"}) staff(game->builtRoomWithId(id));
    stats->update(1);
    EXPECT_EQ(stats->getShield(), 0.65625f);
    // The hull changes before each half second, so none of these 2 s may add to the shield.
    // Undisturbed growth would have added 2 x 0.65625 = 1.3125.
    for (int hit = 1; hit <= 4; ++hit) {
        stats->setHp(static_cast<float>(hit));
        stats->update(0.5f);
    }
    EXPECT_EQ(stats->getShield(), 0.65625f);
}

TEST_F(ShipStateTest, TheShieldOutputSlidesOutForTheCountAndBackAfterIt) {
    HVShipHUD* stats = game->getShipStats();
    const Node* popOut = stats->getChildren().front();  // the first node of the display
    const float rest = popOut->getPosition().x;
    ASSERT_GT(rest, 0);
    stats->resetShieldOutput();
    const float from = stats->currentShieldOutput();
    stats->updateShieldOutput(from + 3);

    // The rooms show their own figures first, for a second at least: by then the pop-out is out.
    host.wait(0.5f);
    EXPECT_EQ(popOut->getPosition().x, 0);
    std::vector<std::string> shown;
    const auto* label = dynamic_cast<const BitmapLabel*>(popOut->getChildren().front().get());
    ASSERT_NE(label, nullptr);
    shown.push_back(label->getString());
    bool done = false;
    for (int frame = 0; frame < 10 && !done; ++frame) {
        // The count is advanced before the frame is run, so the position is checked after any
        // slide that the count has started.
        done = stats->updateShieldOutputLabel(HeadlessHost::kStep);
        host.step();
        shown.push_back(label->getString());
        if (!done) {
            EXPECT_EQ(popOut->getPosition().x, 0) << "each count keeps it out";
        }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(shown.front(), formatText("%.0f%%", std::round(from)));
    EXPECT_EQ(shown.back(), formatText("%.0f%%", std::round(from + 3)));
    host.wait(0.7f);
    EXPECT_EQ(popOut->getPosition().x, rest);

    // Each count that is not the last sends it out anew, 0.4 s from where it stands.
    stats->updateShieldOutput(from + 10);
    host.wait(0.2f);
    const float halfWay = popOut->getPosition().x;
    ASSERT_GT(halfWay, 0);
    ASSERT_FALSE(stats->updateShieldOutputLabel(HeadlessHost::kStep));
    host.wait(0.2f);
    // The count replaced the first slide with a new one of 0.4 s. Half of that has passed, so half
    // of the remaining way is left; the first slide would have ended at 0 by now.
    EXPECT_NEAR(popOut->getPosition().x, halfWay / 2, rest * 0.05f);
    // Together with the 0.2 s before, this is 0.45 s since the count, just past the end of the new
    // slide.
    host.wait(0.25f);
    EXPECT_EQ(popOut->getPosition().x, 0);
}

}  // namespace
}  // namespace halvane
