// Skills, posts, the saved record, repair and healing.
#include "classes/characters/Sentry.h"
#include "classes/managers/DamageManager.h"
#include "classes/objects/HVDamage.h"
#include "tests/support/CrewTest.h"

namespace halvane {
namespace {

// Checks how crew members grow, take and keep posts, survive saving and loading, and do repairs
// and healing. Many tests call an update method with a chosen number of seconds, which gives exact
// results for one step, while tests of automatic behaviour let the host run the game. Loading goes
// through the fixture's helper, which hires a blank crew member and then lays a saved record over
// it, so a value the record leaves out or that is refused shows up as the blank one. The automatic
// posting and return are global switches that a test turns on for itself.
class CrewMemberTest : public CrewTest {
protected:
    CrewMember* load(const Value& record) {
        // The names start out empty, so a name found afterwards must have come from the record.
        // The pointer returned is not retained here; its lifetime rests with whatever the hiring
        // registered it with.
        CrewMember* crew = CrewMember::hireCrewMember("", "", "female", "human", "", layer, layer->getTileMap());
        crew->loadDict(record);
        return crew;
    }
};

// Every skill gain also raises the maximum of hit points, and the current ones have to follow by
// the rule for that skill. Engineering scales them, 50 of 100 becoming 60 of 120; science adds the
// same 20 to both, 60 of 120 becoming 80 of 140.
TEST_F(CrewMemberTest, SkillsLevelUpOnPassingEachTenAndKeepHitPointsInStep) {
    const auto crew = hire(lane(0));
    crew->setHp(50);
    crew->increaseSkill(kSkillEng, 9);  // keeps the ratio: 60 of 120
    EXPECT_FLOAT_EQ(crew->getHp(), 60);
    crew->increaseSkill(kSkillSci, 9);  // keeps the deficit: 80 of 140
    EXPECT_FLOAT_EQ(crew->getHp(), 80);
    crew->increaseSkill(kSkillEng, 1);
    EXPECT_EQ(crew->getSkillEng(), "");

    crew->setSkillLevels(HVResource::create(8, 9, 29.5f));
    // Setting the levels directly does not move the next thresholds, so they are worked out again
    // here. Five points then take 8 and 9 past 10, while 29.5 passes 30 and is held at 30.1
    // instead of reaching 34.5.
    crew->resetNextSkillLevels();
    crew->increaseSkill(kSkillAll, 5);
    EXPECT_EQ(crew->getSkillEng(), "skills_eng_10");
    EXPECT_EQ(crew->getSkillSci(), "skills_sci_10");
    EXPECT_EQ(crew->getSkillTac(), "skills_tac_30");
    EXPECT_EQ(crew->getSkillLevels().getTac(), 30.1f);
    EXPECT_EQ(crew->getNextSkillLevels().getTac(), 40);
}

// The effect lasts 5 s and the recharge 120 s. At 119 s the protection is long gone but the skill
// is refused; one second later it works. The refused attempt must not start the recharge again, or
// that last call would fail too.
TEST_F(CrewMemberTest, ASkillActionEndsLongBeforeItHasRecharged) {
    const auto crew = hire(lane(0));
    const Value skill = Value::dict({{"bonus", "BonusSkillInvulnerable"}, {"duration", 5}});
    ASSERT_TRUE(crew->useSkill(skill));
    crew->setHp(10);
    EXPECT_EQ(crew->getHp(), 100);

    crew->updateSkills(119);
    EXPECT_FALSE(crew->getInvulnerable());
    EXPECT_FALSE(crew->useSkill(skill));
    crew->updateSkills(1);
    EXPECT_TRUE(crew->useSkill(skill));
}

// A full room turns the newcomer away with a message and leaves them without a post. Once
// automatic posting is on, they wait about 30 s: after 29 no room has been chosen, and then it
// must be the engine, as the bridge has no place left.
TEST_F(CrewMemberTest, TheUnassignedFindTheEngineWhenTheBridgeIsFull) {
    int step = 0;
    while (!room("bridge")->isFull()) hire(lane(step++))->assignToRoom(room("bridge"));
    const auto late = hire(lane(step));
    late->assignToRoom(room("bridge"));
    EXPECT_FALSE(late->getRoomAssignment());
    EXPECT_TRUE(host.waitUntil([this] { return host.findText("Ada Voss was not assigned").has_value(); }, 1));

    HVGlobals::AutoAssignEnabled = true;
    host.wait(29);
    EXPECT_FALSE(late->getCommandTargetRoom());
    EXPECT_TRUE(host.waitUntil([&] { return late->getRoomAssignment() == room("engine"); }, 60));
}

// The new order replaces the trip to the engine room, so its claim on that room has to go as well.
// If it stayed, the crew member would look already provided for and never be posted.
TEST_F(CrewMemberTest, WhoeverIsSentElsewhereOnTheWayToARoomIsStillPostedInTime) {
    HVGlobals::AutoAssignEnabled = true;
    const auto crew = hireForTheEngineRoom(lane(0));
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, lane(3)));
    EXPECT_TRUE(host.waitUntil([&] { return crew->getRoomAssignment(); }, 60));
}

TEST_F(CrewMemberTest, WhoeverBurnsGivesThemselvesNoOrderThatWouldPutTheFireOut) {
    HVGlobals::AutoAssignEnabled = true;
    const auto crew = hire(lane(0));
    // Just short of the 30 s at which the unassigned look for a post, so the limit passes during
    // the next second, while the fire is burning.
    crew->setUnassignedTimer(29.9f);
    crew->setOnFire();
    host.wait(1);
    EXPECT_TRUE(crew->getIsOnFire());
    EXPECT_FALSE(crew->getCommandTargetRoom());
}

// The post is in the engine room but the crew member stands in the corridor. For 29 s they stay
// put, which leaves the player time to give an order, and then they walk back on their own.
TEST_F(CrewMemberTest, CrewLeftAwayFromTheirPostReturnToIt) {
    HVGlobals::AutoReturnEnabled = true;
    const auto crew = hire(lane(0));
    crew->assignToRoom(room("engine"));
    host.wait(29);
    EXPECT_EQ(crew->getCurrentTile(), lane(0));
    EXPECT_TRUE(host.waitUntil([&] { return crew->getInsideAssignedRoom(); }, 60));
}

TEST_F(CrewMemberTest, TheRecordBringsEverythingBackAndTheCaptainsId) {
    const auto crew = hire(lane(2));
    EXPECT_FALSE(crew->dataDict().has("skeg"));  // no skill action to name yet
    crew->setIsCaptain(true);
    crew->assignToRoom(room("engine"));
    crew->increaseSkill(kSkillAll, 12);
    crew->increaseBP(750);
    crew->setHp(170);  // more than the maximum without skills

    const Value record = crew->dataDict();
    EXPECT_FALSE(record.has("v"));
    const CrewMember* loaded = load(record);
    // Writing the loaded crew member out again must give the same record, which covers all the
    // saved fields in one comparison.
    EXPECT_TRUE(loaded->dataDict() == record);
    // The skills have to be restored before the hit points: against the unskilled maximum of 100,
    // the 170 would be cut down.
    EXPECT_EQ(loaded->getHp(), 170);
    EXPECT_EQ(loaded->getCharacterId(), "crew_captain");
}

// The record is taken while the captain stands at the post, and the first captain is then removed
// completely. One loaded person must therefore account for the count of 2, without having walked
// into the room.
TEST_F(CrewMemberTest, ACaptainLoadedAtTheirPostCountsTwiceInItsOutput) {
    HVRoom* engine = room("engine");
    const auto captain = hire(engine->openTileFromTile(kNoTile));
    captain->setIsCaptain(true);
    captain->assignToRoom(engine);
    const Value record = captain->dataDict();
    captain->unassign();
    // Taken out of the room's list by hand, so that the first captain cannot be counted beside the
    // loaded one.
    std::erase(engine->getAssignments(), captain.get());
    captain->removeFromParent();
    // Gives the room time to settle without crew, so that a charge rate above zero later on comes
    // from the loaded captain.
    host.wait(5);

    load(record);
    ASSERT_EQ(engine->crewInside(), 2);
    ASSERT_TRUE(host.waitUntil([&] { return engine->getRoomChargeRate() > 0; }, 5));
    EXPECT_EQ(engine->getRoomChargeRate(), engine->currentRoomOutput());
}

TEST_F(CrewMemberTest, ScriptsFindTheCaptainAfterALoadAndOnTheNextShip) {
    // Looks the captain up by id on each call, because a load or a new ship replaces the
    // characters and an old pointer would say nothing about the new ones. The cast gives null both
    // for no character and for one of another kind.
    const auto captainIsKnown = [this] {
        auto* captain = dynamic_cast<CrewMember*>(game->characterById(CrewMember::kCaptainId));
        return captain && captain->getIsCaptain();
    };
    // Steps once to let the requested scene change begin, waits for it to end, and steps again so
    // the new scene has had a frame. A failed ASSERT in here leaves the lambda only, not the test.
    const auto arrive = [this] {
        host.step();
        ASSERT_TRUE(host.waitUntil([] { return !Director::shared().isChangingScene(); }));
        host.step();
    };
    ASSERT_TRUE(captainIsKnown());

    ASSERT_TRUE(game->saveGameWithIndex(1));
    ASSERT_TRUE(game->loadGameWithIndex(1));
    arrive();
    EXPECT_TRUE(captainIsKnown());

    game->endGameTransferToNextLevel();
    game->runSceneWithID(kSceneGame);
    arrive();
    EXPECT_TRUE(captainIsKnown());
}

// A record of version 2 is passed over whole, so even its name is not read. One without a version
// is read with its odd values: rank 999 stays although it has no short name, and the negative
// points stay too, but a skill of 1e9 is held at 30.1 and an unknown room gives no post.
TEST_F(CrewMemberTest, ARecordIsReadAsItStandsUnlessItsVersionIsUnknown) {
    EXPECT_EQ(load(Value::dict({{"v", 2}, {"fn", "Bo"}}))->getFirstName(), "");

    const CrewMember* crew = load(Value::dict(
        {{"sk", "midorian"}, {"rk", 999}, {"bp", -50}, {"tx", 5000}, {"ty", 3}, {"sleg", 1e9}, {"rid", "nowhere"}}));
    EXPECT_EQ(crew->getRaceName(), "Midorian");
    EXPECT_EQ(crew->getHp(), 1);
    EXPECT_EQ(crew->getCurrentRank(), 999u);
    EXPECT_EQ(crew->characterRankShort(), "");
    EXPECT_EQ(crew->getBp(), -50);
    EXPECT_EQ(crew->getPosition(), center({5000, 3}));  // the next frames look for the nearest open tile
    EXPECT_EQ(crew->getSkillLevels().getEng(), 30.1f);
    EXPECT_FALSE(crew->getRoomAssignment());

    // A missing value for hit points gave 1 above, but a zero that is written down stays zero, so
    // absent and zero must be told apart.
    EXPECT_EQ(load(Value::dict({{"hp", 0}}))->getHp(), 0);
}

TEST_F(CrewMemberTest, AnEngineerPutsOutTheFireBeforeMendingWhatIsUnderIt) {
    const auto engineer = hire(lane(0), kAssignmentEng);
    engineer->setSkillLevels(HVResource::create(10, 0, 0));
    DamageManager* damages = DamageManager::sharedManager();
    // References are held because the manager drops a damage once it is mended, and the test still
    // reads both afterwards.
    const Ref<HVDamage> fire = damages->addFireDamage(5, lane(2));
    const Ref<HVDamage> wall = damages->addTileDamage(1, lane(2));

    engineer->updateRepair(0.2f);
    // One step of 0.2 s takes 0.53 off the fire and nothing off the wall beneath. The work earns
    // ten times the amount mended, here 5.3 points.
    EXPECT_FLOAT_EQ(fire->getDamage(), 5 - 0.53f);
    EXPECT_EQ(wall->getDamage(), 10);
    EXPECT_FLOAT_EQ(engineer->getBp(), 5.3f);
    EXPECT_TRUE(engineer->getIsRepairing());

    ASSERT_TRUE(host.waitUntil([&] { return !damages->tileDamageAtTile(lane(2)); }));
    EXPECT_FALSE(layer->isFireAtTile(lane(2)));
    EXPECT_TRUE(host.waitUntil([&] { return engineer->moveable() && engineer->isStandingIdle(); }, 6));
}

TEST_F(CrewMemberTest, SentriesShareARepairAndAnInstantRepairClearsEverything) {
    std::vector<Ref<Sentry>> sentries;
    for (const int step : {0, 1}) {
        sentries.emplace_back(Sentry::create(layer, layer->getTileMap()));
        sentries.back()->setPosition(center(lane(step)));
    }
    const auto engineer = hire(lane(2), kAssignmentEng);
    for (Sentry* sentry : sentries) sentry->setHp(10);
    engineer->updateRepair(0.2f);
    // Both sentries gain 0.1 from the same step, so the work is split between them instead of
    // going to the first one found.
    for (const Sentry* sentry : sentries) EXPECT_FLOAT_EQ(sentry->getHp(), 10.1f);

    DamageManager* damages = DamageManager::sharedManager();
    damages->addFireDamage(90, lane(4));
    damages->addTileDamage(9, lane(4));
    engineer->instantRepair();
    EXPECT_FALSE(damages->fireDamageAtTile(lane(4)) || damages->tileDamageAtTile(lane(4)));
    EXPECT_EQ(sentries[0]->hpBarPercent(), 1);
}

// The mark is a child of the tile map, not of the sentry, so removing the sentry does not take it
// along. Its presence is read from the number of the map's children.
TEST_F(CrewMemberTest, TheRepairMarkOfASentryThatIsGoneLeavesWhenTheWorkEnds) {
    const Ref<Sentry> sentry = Sentry::create(layer, layer->getTileMap());
    sentry->setPosition(center(lane(0)));
    game->getSentries().emplace_back(sentry);
    const auto engineer = hire(lane(2), kAssignmentEng);
    const std::size_t unmarked = layer->getTileMap()->getChildren().size();
    sentry->setHp(10);
    engineer->updateRepair(0.2f);
    ASSERT_GT(layer->getTileMap()->getChildren().size(), unmarked);

    // It runs down out of sight: an idle engineer at its post may never be given another order.
    std::erase(game->getSentries(), sentry);
    sentry->removeFromParent();
    // Counted after the sentry has gone, so a smaller number later on can only come from something
    // else leaving, such as the mark.
    const std::size_t left = layer->getTileMap()->getChildren().size();
    ASSERT_TRUE(host.waitUntil([&] { return engineer->getActionTimer() <= 0; }, 4));
    host.wait(1);
    EXPECT_LT(layer->getTileMap()->getChildren().size(), left);
}

// The instant repair holds the engineer in the shutdown command for a while. When that ends, the
// finished walk must not be taken for an interrupted order and begun again.
TEST_F(CrewMemberTest, AnInstantRepairDoesNotRepeatAnOrderCarriedOutLongAgo) {
    const auto engineer = hire(lane(0), kAssignmentEng);
    ASSERT_TRUE(engineer->gotoCommand(kCrewCommandGoto, lane(3)));
    ASSERT_TRUE(host.waitUntil([&] { return engineer->getCurrentTile() == lane(3) && engineer->isStandingIdle(); }));

    engineer->instantRepair();
    ASSERT_TRUE(host.waitUntil([&] { return engineer->getCurrentCommand() != kCrewCommandShutdown; }));
    EXPECT_EQ(engineer->getCurrentCommand(), kCrewCommandStanding);
}

// While the second healer is under way, one second brings 1.5 points. With both idle it brings 3,
// and the running bonus adds 10, so 51.5 becomes 64.5. No frame passes between the calls, so the
// numbers come from these two updates alone.
TEST_F(CrewMemberTest, HealersAddUpButOnlyWhileTheyStandIdle) {
    const auto patient = hire(lane(0));
    const auto first = hire(lane(1), kAssignmentSci);
    const auto second = hire(lane(2), kAssignmentSci);
    ASSERT_TRUE(second->gotoCommand(kCrewCommandGoto, lane(3)));
    patient->setHp(50);
    patient->updateGettingHealed(1);
    EXPECT_FLOAT_EQ(patient->getHp(), 51.5f);
    EXPECT_TRUE(first->getIsHealing());

    second->setCurrentCommand(kCrewCommandStanding);
    patient->setHealBonusTimer(8);
    patient->updateGettingHealed(1);
    EXPECT_FLOAT_EQ(patient->getHp(), 51.5f + 3 + 10);
}

// A level gained raises the maximum and normally lifts the current hit points with it, and an
// instant heal does so directly. Either would leave a dying patient with hit points above zero.
TEST_F(CrewMemberTest, TheDyingGainNoHitPointsFromALevelUpOrAnInstantHeal) {
    const auto patient = hire(lane(1));
    const auto healer = hire(lane(0), kAssignmentSci);
    patient->makeDying("hit_death");
    patient->increaseSkill(kSkillSci, 11);
    healer->instantHeal();
    EXPECT_EQ(patient->getHp(), 0);
    EXPECT_TRUE(patient->getIsDying());
}

TEST_F(CrewMemberTest, ASkillThatIsNotInTheTableCostsNoRecharge) {
    const auto crew = hire(lane(0), kAssignmentEng);
    EXPECT_FALSE(crew->useCurrentSkill());  // nothing unlocked yet
    EXPECT_EQ(crew->getActionSkillBonusCooldown(), 0);
}

// A sentry shares the fire handling of characters, but unlike idle crew it must not step out of
// the flames, and unlike burning crew it must not run. Both cases are tried, first fire on its
// tile and then the sentry itself alight.
TEST_F(CrewMemberTest, ABurningSentryStaysWhereItWasPut) {
    Sentry* sentry = CharacterManager::sharedManager()->createSentry(layer, layer->getTileMap());
    sentry->setPosition(center(lane(3)));
    host.step();
    DamageManager::sharedManager()->addFireDamage(10, lane(3));
    host.wait(1.5f);
    EXPECT_EQ(sentry->getPosition(), center(lane(3)));
    sentry->setOnFire();
    ASSERT_TRUE(sentry->getIsOnFire());
    host.wait(2);
    EXPECT_EQ(sentry->getPosition(), center(lane(3)));
}

// Selecting brings the halo to 0.3 at once. After deselecting it is still visible at 0.5 s and has
// faded to zero by 1 s, when it is also hidden.
TEST_F(CrewMemberTest, TheHaloShowsWhileSelectedFadesAfterAndHidesAgainWhenTheCrewIsShown) {
    const auto crew = hire(lane(0));
    DrawNode* halo = crew->getHaloSprite();
    ASSERT_TRUE(halo && halo->getParent());
    crew->setIsSelected(true);
    crew->updateHalo(0.1f);
    EXPECT_TRUE(halo->isVisible());
    EXPECT_FLOAT_EQ(crew->getHaloOpacity(), 0.3f);

    crew->setIsSelected(false);
    crew->updateHalo(0.5f);
    EXPECT_TRUE(halo->isVisible());
    crew->updateHalo(0.5f);  // down to the faintest: hidden
    EXPECT_FALSE(halo->isVisible());
    EXPECT_EQ(crew->getHaloOpacity(), 0);

    // Showing the crew member shows the halo too; the next frame hides a faded one again.
    for (int frame = 0; frame < 2; ++frame) {
        crew->setVisible(true);
        EXPECT_TRUE(halo->isVisible());
        crew->updateHalo(0.1f);
        EXPECT_FALSE(halo->isVisible()) << "frame " << frame;
    }
    crew->setIsSelected(true);
    crew->updateHalo(0.1f);
    EXPECT_TRUE(halo->isVisible());
    EXPECT_FLOAT_EQ(crew->getHaloOpacity(), 0.3f);
}

}  // namespace
}  // namespace halvane
