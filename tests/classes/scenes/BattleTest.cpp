// Ship battles in the battle view: hits both ways, the weapons menu, boarding, and a battle's start and end.
#include "classes/managers/AVManager.h"
#include "classes/managers/CharacterManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/minigames/MiniGameBase.h"
#include "classes/objects/HVReticle.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVWeapon.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

// Starts battles against a ship whose figures are known, and finds markers and reticles among the
// children of the tile map, where the battle view puts them.
class BattleTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        // One frame runs before each test, so that the view is past its first step when a battle
        // starts.
        host.step();
    }

    /// Against a ship that holds its fire, and would board at once if the shield let it.
    HVShip* startBattle(bool showCutscene = false, bool forcesBoarding = false) {
        const Value ship = Value::dict({{"hp_max", 100},
                                        {"armor_max", 10},
                                        {"weapon_period", 0},
                                        {"invasion_period", 0.1},
                                        {"invasion_forced", forcesBoarding}});
        const Value groups = Value::array();
        groups.push(Value::arrayOfStrings({"cortexian"}));
        layer->startShipCombatWithDict(
            Value::dict({{"ship_config", ship}, {"board_groups", groups}, {"show_cutscene", showCutscene}}));
        // A plain pointer that does not keep the ship alive. Tests that look at the ship after its
        // battle hold it in a Ref.
        return layer->getCurrentEnemyShip();
    }

    void hitEnemy(float damage) { layer->weaponAttack(Value::dict({{"damage", damage}})); }
    bool posted(const std::string& condition) { return MissionManager::sharedManager()->checkForCondition(condition); }
    bool showsInvasionMarker() const { return layer->getTileMap()->getChildByTag(kTagInvasionMarker) != nullptr; }
    // Reticles are recognised by their type, since other nodes, such as missiles, are children of
    // the same map.
    std::size_t reticlesOnTheMap() const {
        const auto& children = layer->getTileMap()->getChildren();
        return std::count_if(children.begin(), children.end(),
                             [](const Ref<Node>& child) { return dynamic_cast<HVReticle*>(child.get()); });
    }
};

TEST_F(BattleTest, ASkippedIntroBeginsTheBattleOnce) {
    startBattle(true);
    host.wait(1);
    EXPECT_TRUE(layer->inCutscene());
    EXPECT_FALSE(layer->isInCombat());
    layer->skipCutscene();
    EXPECT_TRUE(layer->isInCombat());

    // The intro's own end would fill the shield again.
    game->getShipStats()->setShield(0);
    host.wait(4);
    // The crew may have raised the shield a little in these 4 s, so the check is for less than
    // half and not for 0.
    EXPECT_LT(game->getShipStats()->getShield(), game->getShipStats()->getMaxShield() / 2);
    EXPECT_FALSE(layer->inCutscene());
}

TEST_F(BattleTest, TheShieldTakesAHitDownToItsThresholdAndTheHullTakesTheNext) {
    startBattle();
    HVShipHUD* stats = game->getShipStats();
    game->setBonusValue(2, "BonusHullWallStrength");
    // Hands a reticle straight to the hit, without putting it on the map or waiting for it to run
    // down.
    const auto hit = [&] {
        HVReticle* reticle = HVReticle::create();
        reticle->setDamage(4);
        reticle->setTileCoord(openFloor());
        layer->reticleHitShip(reticle);
    };
    stats->setShield(stats->getThreshold());
    hit();
    EXPECT_TRUE(posted("shields_attacked"));
    EXPECT_FALSE(posted("hull_attacked"));
    hit();
    EXPECT_TRUE(posted("hull_attacked"));
    // The first hit starts at the threshold and costs the full 4. The second starts below it and
    // reaches the hull, where a wall strength of 2 turns 4 into 2.
    EXPECT_FLOAT_EQ(stats->getShield(), stats->getThreshold() - 4 - 2);

    // A wall strength of 0 from a saved game counts as none.
    game->setBonusValue(0, "BonusHullWallStrength");
    stats->setShield(stats->getThreshold() - 1);
    hit();
    // The shield starts 1 below the threshold, so this hit goes to the hull at once. With no wall
    // strength in force it costs the full 4.
    EXPECT_FLOAT_EQ(stats->getShield(), stats->getThreshold() - 1 - 4);
}

TEST_F(BattleTest, ArmourThenHullThenTheCutsceneThenTheSummary) {
    const Ref<HVShip> enemy = startBattle();
    hitEnemy(50);
    // The hit of 50 meets an armour of 10, and the 40 left over are lost: armour that still stands
    // takes the whole hit.
    EXPECT_EQ(enemy->getShipArmor(), 0);
    EXPECT_EQ(enemy->getShipHp(), 100);
    hitEnemy(500);
    // Hit points stop at 0.1, not at 0, so code that looks for a beaten ship must not wait for
    // zero.
    EXPECT_FLOAT_EQ(enemy->getShipHp(), 0.1f);
    ASSERT_TRUE(layer->inCutscene());

    layer->skipCutscene();
    host.step();
    EXPECT_FALSE(layer->isInCombat());
    EXPECT_TRUE(layer->getChildByTag(kTagVictoryOverlay));
    EXPECT_TRUE(game->getIsGamePaused());
    hitEnemy(5);  // a straggler finds nothing to hit
}

TEST_F(BattleTest, ARefusedAttackSpendsNoAmmunition) {
    staff(build("torpedo"));
    startBattle();
    ASSERT_EQ(game->getCombatWeapons().size(), 1u);
    game->getCombatWeapons().front()->setCharge(100);
    game->addToken("token_torpedo");

    // The attack is otherwise ready, with full charge and ammunition, so the switch alone is the
    // reason for the refusal. It must be tested before the token is taken.
    game->setPlayerWeaponsEnabled(false);
    layer->combatMenuAction(layer->getCombatMenu()->getChildByTag(0));
    EXPECT_TRUE(game->hasToken("token_torpedo"));

    game->setPlayerWeaponsEnabled(true);
    layer->combatMenuAction(layer->getCombatMenu()->getChildByTag(0));
    EXPECT_FALSE(game->hasToken("token_torpedo"));
    // The mini-game is a child of the view's parent, not of the view, and is therefore looked up
    // there.
    EXPECT_TRUE(layer->getParent()->getChildByTag(kTagMiniGame));
    EXPECT_TRUE(game->getIsGamePaused());
}

TEST_F(BattleTest, AHailClosedOverAMiniGameLeavesTheShipViewToIt) {
    staff(build("laser"));
    startBattle();
    game->getCombatWeapons().front()->setCharge(100);
    layer->combatMenuAction(layer->getCombatMenu()->getChildByTag(0));
    ASSERT_TRUE(layer->getParent()->getChildByTag(kTagMiniGame));
    const Point away = layer->getPosition();
    // The mini-game has moved the ship view. Were it still at the origin, the comparison below
    // could not tell whether the hail had moved it back.
    ASSERT_NE(away, Point());

    layer->didCloseHailOverlay(nullptr);  // as a hail that a side tab opened would
    EXPECT_EQ(layer->getPosition(), away);
    // The pause belongs to the mini-game now, so closing the hail must not lift it. The script
    // still gets its condition.
    EXPECT_TRUE(game->getIsGamePaused());
    EXPECT_TRUE(posted("hail_closed"));
}

TEST_F(BattleTest, TheMachineGunGetsTheWholePartOfItsTargetBonusWhateverTheSaveSays) {
    staff(build("machinegun"));
    // Starting from 3 targets, a bonus of 2.7 adds its whole part, 3 + 2 = 5, and a huge one is
    // held to 100, giving 103. The limit also keeps 1e12 from being turned into an integer that
    // cannot hold it.
    for (const auto& [bonus, targets] : {std::pair{0.0f, 3}, {2.7f, 5}, {1e12f, 103}}) {
        startBattle();
        ASSERT_EQ(game->getCombatWeapons().size(), 1u);
        game->getCombatWeapons().front()->setCharge(100);
        game->addToken("token_machinegun");
        game->setBonusValue(bonus, "BonusMinigameTarget_machinegun");
        layer->combatMenuAction(layer->getCombatMenu()->getChildByTag(0));
        auto* miniGame = layer->getParent()->getChildByTag<MiniGameBase>(kTagMiniGame);
        ASSERT_TRUE(miniGame);
        EXPECT_EQ(miniGame->getNumTargets(), targets);
        miniGame->dismiss();
        // The mini-game is closed first and the battle ended after it, so that the next round
        // starts from a ship at peace.
        layer->endCombat(false);
        host.step();
    }
}

TEST_F(BattleTest, ABattleThatEndsUnderTheInvasionMarkerDoesNotBlockTheNextBoarding) {
    startBattle(false, false);
    host.wait(1);
    // The boarding period of 0.1 s is long over, so it is the shield that keeps the boarders away
    // here.
    EXPECT_FALSE(showsInvasionMarker());
    layer->endCombat(false);

    // Two rounds, because a mark left by the first battle would show only when the second one
    // fails to board.
    for (int battle = 0; battle < 2; ++battle) {
        startBattle(false, true);
        EXPECT_TRUE(host.waitUntil([&] { return showsInvasionMarker(); }, 1));
        layer->endCombat(false);
        EXPECT_FALSE(showsInvasionMarker());
    }
}

TEST_F(BattleTest, TheDeveloperPanelEndsItsBattleWithoutLettingTheBoardersLand) {
    const Value script = Value::array();
    // Nothing here posts this condition, so the script stays at its first step and counts as
    // running throughout the test.
    script.push(Value::dict({{"type", "waitfor"}, {"condition", "never"}}));
    MissionManager::sharedManager()->loadEvents(script);
    GameLayer* view = layer;
    // Opens the panel before each action, as a developer would, and checks that the action closes
    // it again.
    const auto fromThePanel = [view](void (GameLayer::*action)()) {
        view->showDebugMenu();
        (view->*action)();
        EXPECT_FALSE(view->getChildByTag(kTagDeveloperMenu));
    };
    fromThePanel(&GameLayer::testShipCombat);
    if (layer->inCutscene()) layer->skipCutscene();
    ASSERT_TRUE(layer->isInCombat());
    EXPECT_FALSE(game->getIsGamePaused());
    fromThePanel(&GameLayer::testEnemyBoardedShip);
    EXPECT_TRUE(showsInvasionMarker());
    EXPECT_FALSE(game->getIsGamePaused());

    // Without an enemy ship, under a running script, ending the battle leaves the game as the panel left it.
    layer->setCurrentEnemyShip(nullptr);
    // A battle is already running, so the same action now ends it.
    fromThePanel(&GameLayer::testShipCombat);
    EXPECT_TRUE(game->getIsGamePaused());
    EXPECT_FALSE(showsInvasionMarker());
    layer->resumeGameActions();
    // Time enough for boarders who were already on their way to land, if ending the battle had not
    // called them off. The game has to be resumed first, or nothing would move.
    host.wait(8);
    EXPECT_TRUE(game->getEnemies().empty());
}

TEST_F(BattleTest, AMissileThatHasLandedIsLetGo) {
    startBattle();
    layer->spawnReticle(openFloor(), 10, kWeaponMissile);
    // A Weak reference, so that the test itself does not keep the missile alive and the last check
    // can see it go.
    Weak<Node> missile;
    ASSERT_TRUE(host.waitUntil(
        [&] {
            for (const Ref<Node>& child : layer->getTileMap()->getChildren()) {
                // The missile has no tag to look for; it is told from the reticles by its place in
                // the drawing order and its type.
                if (child->getZOrder() == 50 && !dynamic_cast<HVReticle*>(child.get())) missile = child.get();
            }
            return missile.get() != nullptr;
        },
        3));
    host.wait(7);
    EXPECT_EQ(reticlesOnTheMap(), 0u);
    EXPECT_EQ(missile.get(), nullptr) << "nothing holds on to it";
}

TEST_F(BattleTest, AVolleyFliesToWhereTheEnemyWouldBeAndDiesWithItsBattle) {
    staff(build("laser"));
    const Ref<HVShip> first = startBattle();
    // There is no picture of the enemy to aim at, so the volley has to work out a target without
    // one.
    ASSERT_EQ(layer->getEnemyShipExterior(), nullptr);
    ASSERT_EQ(game->getCombatWeapons().size(), 1u);
    HVWeapon* laser = game->getCombatWeapons().front();
    layer->launchShipWeapon(laser, 2);
    host.wait(8);
    EXPECT_EQ(first->getShipArmor(), 0);
    EXPECT_LT(first->getShipHp(), 100);

    // Shots, missiles and reticles still on their way when a battle ends reach nothing, not even the next enemy.
    layer->launchShipWeapon(laser, 2);
    layer->attackShields(10);
    layer->spawnReticle(openFloor(), 10, kWeaponBeam, false, false);
    ASSERT_EQ(reticlesOnTheMap(), 2u);
    layer->endCombat(false);
    // Reticles go at once, within endCombat(), without waiting for a frame.
    EXPECT_EQ(reticlesOnTheMap(), 0u);
    const float shield = game->getShipStats()->getShield();
    const Ref<HVShip> second = startBattle();
    // Longer than the 8 s that were enough for the first volley to land, so a leftover shot would
    // have struck the second ship by now.
    host.wait(12);
    EXPECT_EQ(second->getShipArmor(), second->getShipArmorMax());
    EXPECT_EQ(game->getShipStats()->getShield(), shield);
}

TEST_F(BattleTest, TheBattleTrackResumesWhereItStoppedAndTheVictoryMusicFollowsTheWin) {
    AVManager* av = AVManager::sharedManager();
    startBattle();
    const std::string track = layer->getLastBattleFilename();
    ASSERT_FALSE(track.empty());
    EXPECT_EQ(av->getCurrentPlayingBackgroundMusic(), track);
    host.wait(3);

    // Covering the battle view with another scene stops its track; the position is read after the
    // step, once the change of scene has happened.
    Director::shared().pushScene(Scene::create());
    host.step();
    const float stoppedAt = AudioEngine::shared().getBackgroundMusicCurrentTimestamp();
    // Other music takes over the player, so the view has to remember both the track and its
    // position to go on from there.
    av->playMusic("hire_menu.mp3", kLoopMusic);
    host.wait(2);
    Director::shared().popScene();
    host.step();
    EXPECT_EQ(av->getCurrentPlayingBackgroundMusic(), track);
    EXPECT_NEAR(AudioEngine::shared().getBackgroundMusicCurrentTimestamp(), stoppedAt, 0.1f);

    layer->endCombat(true);
    EXPECT_EQ(av->getCurrentPlayingBackgroundMusic(), "victory.mp3");
    // The remembered track is forgotten with the battle, so that returning to the view later does
    // not bring it back.
    EXPECT_EQ(layer->getLastBattleFilename(), "");
}

TEST_F(BattleTest, AJourneyWithoutTheHyperspeedPictureShowsNoBackdropAndStillArrives) {
    // The file is there but cannot be read as an image, which tests more than a missing file
    // would. The journey has to go on without a backdrop.
    writeAsset("lightspeed_00.png", "not a picture");
    layer->setTravelETA(3);
    EXPECT_TRUE(layer->isTravelling());
    EXPECT_EQ(layer->getChildByTag(kTagHyperspeed), nullptr);
    for (int step = 0; step < 10; ++step) layer->updateTravel(0.2f);
    EXPECT_FALSE(layer->isTravelling());
}

TEST_F(BattleTest, ASpawnedCharacterKeepsTheIdAndHitPointsThatTheScriptGave) {
    MissionManager::sharedManager()->characterSpawnWithEvent(
        Value::dict({{"character_id", "envoy"}, {"race", "cortexian"}, {"hp_max", 321}, {"tile_id", "teleporter"}}));
    // The character does not appear at once, so the test waits, and stops here if it never comes,
    // before the pointer is used.
    ASSERT_TRUE(host.waitUntil([&] { return game->characterById("envoy") != nullptr; }));
    EXPECT_EQ(game->characterById("envoy")->getHpMaxBase(), 321);
}

TEST_F(BattleTest, TheSummaryListsWhoLearntAndWhoFell) {
    CrewMember* learner = hireAt(openFloor());
    CrewMember* casualty = hireAt(openFloor());
    // Set before the battle starts, because the summary compares the crew with how they were at
    // that moment.
    learner->setSkillLevels({2.95f, 2.5f, 0});
    startBattle();
    learner->setBp(learner->getBp() + 20);
    learner->setSkillLevels({3.1f, 3.5f, 0});
    casualty->setIsDying(true);

    const Value summary = layer->crewSummaryInfo();
    // The ship has other crew too, but those for whom nothing changed are left out.
    ASSERT_EQ(summary.size(), 2u);
    // The 20 points added above come out as 1, so the gain is not the plain difference in points.
    EXPECT_EQ(summary.at(0)["xpGain"].asFloat(), 1);
    EXPECT_FALSE(summary.at(0)["skillEngLevelGained"].asBool());
    EXPECT_TRUE(summary.at(0)["skillSciLevelGained"].asBool());
    EXPECT_TRUE(summary.at(1)["isDead"].asBool());
}

TEST_F(BattleTest, ABattleThatItsScriptEndsAtOnceStartsNoBattleMusic) {
    MissionManager::sharedManager()->loadEvents(Value::array(Value::Array{
        Value::dict({{"type", "waitfor"}, {"condition", "never"}}),
        Value::dict({{"type", "end_combat"}, {"show_victory", false}}),
    }));
    // The script's end_combat is reached within this call. Starting the battle must therefore
    // check that there is still a battle before it starts the music.
    startBattle();
    EXPECT_FALSE(layer->isInCombat());
    EXPECT_EQ(layer->getLastBattleFilename(), "");
}

TEST_F(BattleTest, TheNextSummaryDoesNotListTheLastBattlesCrewAgain) {
    CrewMember* casualty = hireAt(openFloor());
    startBattle();
    casualty->setIsDying(true);
    layer->endCombat(true);
    // A dying crew member would normally be listed, as in the summary test above. Ending the
    // battle drops the figures it was compared with, so nobody is left to list.
    EXPECT_EQ(layer->crewSummaryInfo().size(), 0u);
}

TEST_F(BattleTest, ABoarderWhoHasOnlyJustLandedDiesWithTheBattle) {
    startBattle();
    // Made directly, without the landing, and held in a Ref so that it can still be examined after
    // the battle has ended.
    const Ref<Character> boarder = CharacterManager::sharedManager()->createCharacterWithDict(
        Value::dict({{"race", "cortexian"}, {"is_enemy", true}}), layer, layer->getTileMap());
    ASSERT_NE(boarder, nullptr);
    boarder->setPosition(layer->getTileMap()->centerForTileCoord(openFloor()));
    layer->endCombat(false);
    EXPECT_TRUE(boarder->isDyingOrDead());
}

TEST_F(BattleTest, AShipThatAScriptShowsBreaksUpEvenWithoutABattle) {
    layer->setupEnemyShipWithShellName("ship_raider.png");
    layer->startEnemyShipDestroyedCutscene();
    EXPECT_TRUE(layer->inCutscene());
    host.wait(5);
    EXPECT_FALSE(layer->inCutscene());
    // The wreck is hidden, not removed: the holder is still there to be asked.
    EXPECT_FALSE(layer->getEnemyShipExterior()->isVisible());
}

TEST_F(BattleTest, AWreckIsGoneWhenItsCutsceneIsSkippedAndTheNextShipShows) {
    layer->setupEnemyShipWithShellName("ship_raider.png");
    layer->startEnemyShipDestroyedCutscene();
    layer->skipCutscene();
    // Skipping bypasses the rest of the cutscene, so it has to hide the wreck itself.
    EXPECT_FALSE(layer->getEnemyShipExterior()->isVisible());

    // A script that did not end that battle starts another.
    layer->setupEnemyShipWithShellName("ship_raider.png");
    // Setting up a ship must show the holder again, as the last wreck may have left it hidden.
    EXPECT_TRUE(layer->getEnemyShipExterior()->isVisible());
}

TEST_F(BattleTest, AShipWithoutItsPictureGetsAnEmptyHolderThatIsNotPlaced) {
    layer->setupEnemyShipWithShellName("ship_that_was_never_drawn.png");
    const Node* holder = layer->getEnemyShipExterior();
    // The holder exists even without a picture, so a test for null does not tell whether a ship
    // can be seen.
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->getChildren().empty());
    EXPECT_EQ(holder->getPosition(), Point());
}

TEST_F(BattleTest, AHailThatClosesDuringACutsceneLeavesItHoldingTheGame) {
    layer->setupEnemyShipWithShellName("ship_raider.png");
    layer->startEnemyShipDestroyedCutscene();
    ASSERT_TRUE(game->getIsGamePaused());
    layer->didCloseHailOverlay(nullptr);
    EXPECT_TRUE(posted("hail_closed"));
    // The cutscene paused the game and still needs it paused. Closing the hail reports its
    // condition but must give back neither the game nor the touches that move the view.
    EXPECT_TRUE(game->getIsGamePaused());
    EXPECT_TRUE(layer->getPanZoomLayer()->getIsTouchDisabled());
}

}  // namespace
}  // namespace halvane
