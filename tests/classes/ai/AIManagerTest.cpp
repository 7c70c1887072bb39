/*
 * Lands enemy boarders on a test ship, hands them to the shared AI manager as squads and lets the
 * host run until their choices show. Most cases give a squad a single weighted priority, so what
 * it will pick is settled beforehand, and then watch its action, its target or the damage it does.
 * Registering a squad already makes that choice, so whatever steers it has to be set first. The
 * manager outlives a game: squads of an earlier one stay in its list, which is why the newest is
 * read from the back.
 */
#include "classes/ai/AIManager.h"

#include "classes/managers/DamageManager.h"
#include "tests/support/CrewTest.h"

namespace halvane {
namespace {

class AIManagerTest : public CrewTest {
protected:
    // With one weight of 100 and no rival the squad's pick is certain, and a group count of 1
    // keeps the boarder in a squad of its own. The dictionary must be set before registerNewSquad,
    // since callers read the target right after this returns.
    Ref<Character> boardWithOneAim(const std::string& race, const char* priorityKey) {
        Ref<Character> boarder = board(lane(0), race);
        boarder->setPersonalityDict(Value::dict({{"group_count", 1}, {priorityKey, 100}}));
        AIManager::sharedManager()->registerNewSquad({boarder}, {});
        return boarder;
    }
};

TEST_F(AIManagerTest, APartyFillsSquadsOfItsSpeciesSizeThatOutliveTheGame) {
    std::vector<Ref<Character>> party;
    for (int i = 0; i < 7; ++i) {
        party.push_back(dummy(lane(i)));
        party.back()->setGroupCount(3);
    }
    AIManager* ai = AIManager::sharedManager();
    // Compared later as a difference, so the case does not depend on how many squads were counted
    // before it.
    const unsigned created = ai->getSquadsCreated();
    // Seven members at three to a squad fill two squads and leave one over: 3 + 3 + 1, so the
    // counter must rise by 3.
    ai->registerNewSquad(party, {});
    EXPECT_EQ(ai->getSquadsCreated(), created + 3);

    std::vector<std::size_t> sizes;
    for (const AISquad* squad : ai->getAllEnemySquads()) {
        sizes.push_back(squad->getSquadMembers().size());
        EXPECT_EQ(squad->getCurrentAction(), kAIPriorityNone);  // all their weights are 0
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 1}));

    game->resetAll();
    EXPECT_EQ(ai->getAllEnemySquads().size(), sizes.size());
    EXPECT_EQ(ai->getSquadsCreated(), created + 3);
}

TEST_F(AIManagerTest, ANewBoardingAfterAGameLeftDuringOneLeavesTheOldPartyAlone) {
    {
        // The inner scope lets go of this reference before the next game begins, so the case
        // itself no longer holds on to the old boarder.
        const auto landed = boardWithOneAim("zombie_naked", "priority_attack_crew");
        host.wait(1);
    }
    SetUp();  // a new game in the same process, the old party still aboard the old ship
    host.step();
    const auto landed = boardWithOneAim("zombie_naked", "priority_attack_crew");
    host.wait(5);
    // The list is in order of registration, so the back is the squad just landed and not the one
    // left over from the first game.
    EXPECT_EQ(AIManager::sharedManager()->getAllEnemySquads().back()->getCurrentAction(), kAIPriorityAttackCrew);
}

TEST_F(AIManagerTest, ACreatureThatBurnsToDeathAsItsSplitIsDueDoesNotSplit) {
    const auto parent = board(lane(3), "grol_white");
    // The split timer and the fire on a nearly dead creature are set up to fall due in the same
    // step, and death has to win.
    parent->setSplitSelfPeriod(30);
    parent->setSplitSelfTimer(0.001);
    parent->setHp(0.01f);
    DamageManager::sharedManager()->addFireDamage(100, lane(3));
    host.step();
    ASSERT_TRUE(parent->getIsDying());
    host.wait(3);
    // A split pauses the parent while it runs, so an unpaused parent shows that none is under way,
    // and a count of one shows that no offspring came.
    EXPECT_FALSE(parent->getIsPaused());
    EXPECT_EQ(game->getEnemies().size(), 1u);
}

TEST_F(AIManagerTest, ASaboteurThatArrivesOnItsSquadsTileOpensFire) {
    const auto saboteur = boardWithOneAim("antorian_green", "priority_attack_room_eng");
    const AISquad* squad = saboteur->getCurrentSquad();
    ASSERT_TRUE(squad->getTargetRoom());
    // Put straight on the squad's destination instead of walking there, so no end of a path tells
    // it that it has arrived.
    saboteur->setPosition(center(squad->getCurrentDestination()));
    saboteur->stopAllActions();  // as an arrival leaves it: no path, and no destination
    // With a Goto still standing and no path behind it, the AI has to see for itself that the tile
    // is reached and replace the order with the attack.
    saboteur->setCurrentCommand(kCrewCommandGoto);
    EXPECT_TRUE(host.waitUntil([&] { return saboteur->getCurrentCommand() == kCrewCommandAttackRoom; }, 3));
}

TEST_F(AIManagerTest, ABoarderLeftInADoorwayWithNothingToDoMovesOn) {
    const Size size = layer->getTileMap()->getMapSize();
    // A default Point has to equal kNoTile: that keeps both loops running until the first hit and
    // lets the assertion below notice a map without a doorway.
    Point doorway;
    for (int y = 1; y < size.height && doorway == kNoTile; ++y) {
        for (int x = 1; x < size.width && doorway == kNoTile; ++x) {
            // What counts as a doorway here is a tile that can be walked through but not stood on.
            if (layer->isTileOpen({x, y}, nullptr) && !layer->isStandableTile({x, y})) doorway = Point(x, y);
        }
    }
    ASSERT_NE(doorway, kNoTile);
    const auto boarder = board(doorway);
    boarder->setPersonalityDict(Value::dict({{"group_count", 1}}));  // a squad that never chooses anything
    AIManager::sharedManager()->registerNewSquad({boarder}, {});
    EXPECT_TRUE(host.waitUntil([&] { return boarder->getCurrentTile() != doorway; }, 10));
}

TEST_F(AIManagerTest, AHunterCrossesTheShipToTheNearestCrewMember) {
    const auto hunter = boardWithOneAim("zombie_naked", "priority_attack_crew");
    Character* captain = game->getCrewMembers().front();
    ASSERT_EQ(hunter->getTargetEnemy(), captain);
    // The wait below watches for lost hit points, which an invulnerable captain would not lose.
    captain->setInvulnerable(false);
    const float unhurt = captain->getHp();
    EXPECT_TRUE(host.waitUntil([&] { return captain->getHp() < unhurt; }, 120));
}

TEST_F(AIManagerTest, AHunterJustOutOfReachClosesIn) {
    const auto prey = hire(lane(1));
    // Still on its tile, one tile off: in sight within a range of one tile, but not within 20 points.
    prey->setPosition(center(lane(0)) + (center(lane(1)) - center(lane(0))) * 1.4f);
    ASSERT_EQ(prey->getCurrentTile(), lane(1));
    const auto hunter = board(lane(0), "zombie_naked");
    hunter->setPersonalityDict(Value::dict({{"group_count", 1}, {"priority_attack_crew", 100}}));
    // Set before the squad is registered, because registering already picks the target.
    hunter->setAttackDistanceBase(1);
    AIManager::sharedManager()->registerNewSquad({hunter}, {});
    ASSERT_EQ(hunter->getTargetEnemy(), prey.get());
    EXPECT_TRUE(host.waitUntil([&] { return prey->getHp() < 100; }, 10));
}

TEST_F(AIManagerTest, ASaboteurBurnsItsRoomUntilItIsOffline) {
    TutorialManager::sharedManager()->firstTimeCompleted(kFirstTimeRoomOffline);
    for (const char* race : {"antorian_green", "zombie_naked"}) {
        SCOPED_TRACE(race);
        const auto saboteur = boardWithOneAim(race, "priority_attack_room_eng");
        saboteur->setInvulnerable(true);
        saboteur->setWeaponBasePower(130);
        HVRoom* target = saboteur->getCurrentSquad()->getTargetRoom();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->getAssignmentType(), kAssignmentEng);
        EXPECT_TRUE(host.waitUntil([target] { return target->offline(); }, 120));

        // Both species run in the same game, so the first saboteur and its fires are cleared away
        // before the second boards. The loop takes the front fire until none is left, as each
        // removal changes the list.
        saboteur->kill();
        DamageManager* damages = DamageManager::sharedManager();
        while (!damages->getFireDamages().empty()) damages->removeFireDamage(damages->getFireDamages().front());
    }
}

TEST_F(AIManagerTest, ABoardingPartyIsFoughtToTheEndAndTheNextGameAddsItsOwn) {
    AIManager* ai = AIManager::sharedManager();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 2) SetUp();  // a new game in the same process
        const auto guard = hire(lane(0), kAssignmentTac);
        guard->setInvulnerable(true);
        // The outer array holds the groups and the inner one the species in a group, so this is
        // one group of two and becomes one squad of two.
        layer->prepareEnemyBoardingShipWithDict(Value::dict(
            {{"board_groups", Value::array({Value::array({"zombie_naked", "zombie_nohelmet"})})}, {"is_enemy", true}}));
        ASSERT_TRUE(host.waitUntil([this] { return game->getEnemies().size() == 2; }, 20));

        ASSERT_EQ(ai->getAllEnemySquads().size(), static_cast<std::size_t>(round));  // the last game's stays
        const AISquad* squad = ai->getAllEnemySquads().back();
        EXPECT_EQ(squad->getSquadMembers().size(), 2u);
        EXPECT_EQ(squad->getCurrentAction(), kAIPriorityAttackCrew);
        EXPECT_TRUE(host.waitUntil([this] { return game->getEnemies().empty(); }, 180));
        // The squad still lists its members once they are dead and gone from the game, so they
        // must remain valid objects here, merely taken off the map.
        for (const Character* boarder : squad->getSquadMembers()) {
            EXPECT_TRUE(boarder->getIsDead());
            EXPECT_FALSE(boarder->getParent());
        }
    }
}

TEST_F(AIManagerTest, APointAroundAWaypointIsWalkableAndNotTakenYet) {
    const auto boarder = dummy(lane(3));
    std::vector<std::string> taken;
    for (int pick = 0; pick < 12; ++pick) {
        const Point tile = boarder->selectPointAroundWaypoint(3, 1, lane(3), taken);
        ASSERT_TRUE(layer->isWalkable(tile));
        // Checked before the pick is added to the list, and by its string form, which is how the
        // method is told what is taken.
        ASSERT_EQ(std::count(taken.begin(), taken.end(), stringFromPoint(tile)), 0);
        taken.push_back(stringFromPoint(tile));
    }
}

TEST_F(AIManagerTest, ASplitTriplesThePeriodAndIsNotUndoneByAPause) {
    const auto parent = board(lane(3), "grol_white");
    parent->setSplitSelfPeriod(30);
    parent->setSplitSelfTimer(0.1);
    ASSERT_TRUE(host.waitUntil([&] { return parent->getIsPaused(); }, 1));
    // The creature's own pause belongs to its split, so resuming the whole layer must not lift it
    // early.
    layer->pauseGameActions();
    layer->resumeGameActions();
    EXPECT_TRUE(parent->getIsPaused());

    ASSERT_TRUE(host.waitUntil([this] { return game->getEnemies().size() == 2; }, 3));
    const Character* offspring = game->getEnemies().back();
    EXPECT_FALSE(parent->getIsPaused());
    // The parent's timer starts again at its own period of 30, while the offspring gets three
    // times that, 90, so later generations split more slowly.
    EXPECT_NEAR(parent->getSplitSelfTimer(), 30, 0.1);
    EXPECT_EQ(offspring->getSplitSelfPeriod(), 90);
    EXPECT_EQ(offspring->getHpMaxBase(), 100);
    EXPECT_NE(offspring->getCurrentTile(), parent->getCurrentTile());
    EXPECT_TRUE(offspring->getCurrentSquad());
}

}  // namespace
}  // namespace halvane
