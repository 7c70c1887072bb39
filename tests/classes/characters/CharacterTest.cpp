// Species, values, walking and orders.
#include "classes/ai/WalkableGrid.h"
#include "classes/characters/Sentry.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/MissionManager.h"
#include "tests/support/CrewTest.h"

namespace halvane {
namespace {

class CharacterTest : public CrewTest {
protected:
    /// The labels on the ship map whose text starts so.
    int labelsOnMap(std::string_view start) const {
        int count = 0;
        for (const Node* child : layer->getTileMap()->getChildren()) {
            // Children of another type give null here and are passed over.
            const auto* label = dynamic_cast<const BitmapLabel*>(child);
            if (label && label->getString().starts_with(start)) ++count;
        }
        return count;
    }
};

TEST(CharacterFacing, AVectorFallsIntoItsQuadrant) {
    // Vectors along an axis lie on the border of two quadrants, so these pin down which side they
    // fall to: {1, 0} is NE and {0, -1} is SE. The zero vector points nowhere and gives
    // kDirectionCurrent instead of a quadrant.
    const std::pair<Point, DirectionType> cases[] = {
        {{1, 0}, kDirectionNE},   {{0, -1}, kDirectionSE},     {{-1, 0}, kDirectionNW},
        {{-3, -1}, kDirectionSW}, {{0, 0}, kDirectionCurrent},
    };
    for (const auto& [vector, direction] : cases) EXPECT_EQ(Character::directionFromVector(vector), direction);
}

TEST_F(CharacterTest, ASpawnDescriptionPicksTheSpeciesAndItsHitPoints) {
    const auto spawn = [this](const Value& description) {
        return CharacterManager::sharedManager()->createCharacterWithDict(description, layer, layer->getTileMap());
    };
    // An empty description is valid, and the values below are what the missing entries fall back
    // to.
    const Character* unknown = spawn(Value::dict());
    EXPECT_EQ(unknown->getRaceName(), "Missingno");
    EXPECT_EQ(unknown->fullName(), "");  // a boarder has only the first name "Enemy"
    EXPECT_EQ(unknown->getCharacterType(), kEntityAntorian);
    EXPECT_TRUE(unknown->getIsEnemy());
    EXPECT_EQ(unknown->getGroupCount(), 100);
    host.wait(1);
    ASSERT_TRUE(unknown->getTargetSprite());
    EXPECT_FALSE(unknown->getTargetSprite()->isVisible());  // nobody has picked it as a target
    // The same character is asked again after each change of level, so its maximum has to follow
    // the difficulty and not stay as it was at the spawn. Easy is the plain 100, and Beginner is a
    // fifth of it.
    const std::pair<DifficultyLevel, float> maxima[] = {
        {kDifficultyBeginner, 20}, {kDifficultyMedium, 150}, {kDifficultyHard, 200}, {kDifficultyEasy, 100}};
    for (const auto& [level, hpMax] : maxima) {
        game->setDifficultyLevel(level);
        EXPECT_NEAR(unknown->getHpMax(), hpMax, 0.01f);
    }

    // An hp_max of 0 does not mean dead on arrival: it gives 999999 hit points.
    const Character* zombie = spawn(Value::dict({{"race", "zombie_helmet"}, {"hp_max", 0}, {"is_enemy", false}}));
    EXPECT_EQ(zombie->getCharacterType(), kEntityZombie);
    EXPECT_EQ(zombie->getHp(), 999999);
    EXPECT_FALSE(zombie->getIsEnemy());
}

TEST_F(CharacterTest, ExperiencePromotesOneRankAtATimeAndStopsAtTheTop) {
    game->setRanks(
        Value::array({Value::dict({{"abbreviation", "A"}, {"xp", 0}}), Value::dict({{"abbreviation", "B"}, {"xp", 10}}),
                      Value::dict({{"abbreviation", "C"}, {"xp", 20}})}));
    const auto crew = hire(lane(0));
    // B asks for 10 xp, which stands for 1000 points, just as C's 20 matches the 2000 at which the
    // count stops below. 990 is therefore just short.
    crew->increaseBP(990);
    EXPECT_EQ(crew->getCurrentRank(), 0u);
    // Enough points for both ranks at once, yet a single call promotes by one, and it takes the
    // next gain to reach C.
    crew->increaseBP(5000);
    EXPECT_EQ(crew->characterRankShort(), "B");
    crew->increaseBP(100);
    EXPECT_EQ(crew->characterRankShort(), "C");
    host.wait(3);  // the messages so far are gone
    crew->increaseBP(100);
    EXPECT_EQ(crew->getBp(), 2000);
    EXPECT_EQ(labelsOnMap("+"), 0);  // at the top a gain is not shown
}

TEST_F(CharacterTest, AWalkEndsOnTheTileCentreAndOnlyTacticalCrewStandGuard) {
    const auto crew = hire(lane(0));
    EXPECT_FALSE(crew->gotoCommand(kCrewCommandGoto, {1, 1}));

    // The cases share one crew member, so the second walk goes back from lane 4 to lane 1. On
    // arrival a scientist just stands, while a tactical one goes over to the attack command.
    const std::tuple<AssignmentType, int, CrewCommandType> cases[] = {{kAssignmentSci, 4, kCrewCommandStanding},
                                                                      {kAssignmentTac, 1, kCrewCommandAttack}};
    for (const auto& [kind, step, command] : cases) {
        crew->setAssignmentType(kind);
        ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, lane(step)));
        ASSERT_TRUE(host.waitUntil([&] { return !crew->hasPath(); }));
        // An exact comparison, so the last step has to land on the centre itself and not merely
        // close to it.
        EXPECT_EQ(crew->getPosition(), center(lane(step)));
        EXPECT_EQ(crew->getCurrentCommand(), command);
        EXPECT_FALSE(crew->getActionMarker());
    }
}

TEST_F(CharacterTest, TheHitPointBarStandsOnItsCornerAboveTheFeet) {
    const auto crew = hire(lane(2));
    const Rect bar = crew->getHpBar()->boundingBox();
    // The origin is the lower left corner of the box, so the bar begins above the middle of the
    // tile and reaches 22 points to the right instead of being centred.
    EXPECT_EQ(bar.origin, center(lane(2)) + Point(0, 50));
    EXPECT_EQ(bar.size, Size(22, 6));
}

TEST_F(CharacterTest, ANewPathFromTheTileJustReachedLeadsStraightOn) {
    const auto crew = hire(lane(0));
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, lane(1)));
    ASSERT_TRUE(host.waitUntil([&] { return crew->getPosition() == center(lane(1)); }));

    // Nudged across the way to the next tile, though still on the one it reached last.
    const Point across = Character::posVectorFromDirection(kDirectionNE) * 4;
    crew->setPosition(center(lane(1)) + across);
    ASSERT_EQ(crew->getCurrentTile(), lane(1));
    ASSERT_TRUE(crew->moveToTile(lane(2)));
    // Short enough to catch the very first stretch, where a step back to the centre would show.
    host.wait(0.05f);
    EXPECT_EQ(crew->getCurDirectionType(), kDirectionSE);
    EXPECT_FALSE(crew->getIsMoving());  // only ever cleared
}

TEST_F(CharacterTest, APlacedCharacterStandsAtTheDepthOfItsNewTileAtOnce) {
    const auto boarder = dummy(lane(0));
    boarder->makeDying("hit_death");  // no frame step of its own puts the depth right any more
    boarder->setPosition(center(lane(5)));
    // No step of the host lies between placing and checking, so setPosition itself must set the
    // depth. The figure stands 0.25 above its tile's depth and the body sprite another 0.1 above
    // that.
    const float depth = layer->getTileMap()->vertexZForTileCoord(lane(5), layer->getMetaLayer()) + 0.25f;
    EXPECT_FLOAT_EQ(boarder->getVertexZ(), depth);
    EXPECT_FLOAT_EQ(boarder->getBodySprite()->getVertexZ(), depth + 0.1f);
}

TEST_F(CharacterTest, AFigureWithoutPicturesStillTurnsAndShows) {
    Character* ghost = Character::create("", "", "", "ghost", layer, layer->getTileMap());
    ghost->setPosition(center(lane(2)));
    // Hidden first, so that it must be changeAnimation that shows the sprite again, although there
    // are no pictures to play.
    ghost->getBodySprite()->setVisible(false);
    ghost->changeAnimation("stand", kDirectionNW);
    EXPECT_TRUE(ghost->getBodySprite()->isFlipX());
    EXPECT_TRUE(ghost->getBodySprite()->isVisible());
    ghost->changeAnimation("attack", kDirectionSE);
    EXPECT_FALSE(ghost->getBodySprite()->isFlipX());
    EXPECT_EQ(ghost->getBodySprite()->numberOfRunningActions(), 1u);  // the rest after a blow
}

TEST_F(CharacterTest, AnIdleWanderAroundIsDueFourSecondsAfterItsTimerIsSet) {
    const auto stroller = board(lane(0));
    stroller->setIsEnemy(false);
    // Calls updateMovement directly in half seconds, so the host's own frames do not add to the
    // time.
    const auto idleFor = [&](int halves) {
        for (int i = 0; i < halves; ++i) stroller->updateMovement(0.5f);
        return stroller->hasPath();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first call sets the timer without using any of it up. The next seven make 3.5
        // seconds, and the one after them completes the four. The second round shows that the
        // timer starts afresh after a walk.
        ASSERT_FALSE(idleFor(1));  // sets the timer
        ASSERT_FALSE(idleFor(7));
        EXPECT_TRUE(idleFor(1));
        stroller->stopAllActions();
    }
}

TEST_F(CharacterTest, ASplitCutShortByAnotherAnimationLeavesTheCreatureFree) {
    const auto creature = board(lane(3), "grol_white");
    creature->setSplitSelfPeriod(30);
    creature->setSplitSelfTimer(0.1);
    ASSERT_TRUE(host.waitUntil([&] { return creature->getIsPaused(); }, 1));
    // The split ends with its animation, so whatever replaces the animation must also lift the
    // pause, or the creature would stay frozen.
    creature->changeAnimationForced("stand");
    EXPECT_FALSE(creature->getIsPaused());
    // As long as the limit within which an undisturbed split brings forth its offspring in the AI
    // manager's tests.
    host.wait(3);
    EXPECT_EQ(game->getEnemies().size(), 1u);  // and the split that was cut short made nobody
}

TEST_F(CharacterTest, AWalkerCutOffFromItsDestinationStopsNearIt) {
    const auto crew = hire(lane(0));
    // Ordered before the walls go up, so the crew member sets out on a path that is then cut.
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, lane(6)));

    // A closed stretch of the lane, with a bay at step 4 two tiles from the destination, which stays open.
    const Point bay = lane(4) + Point(0, 1);
    // lane(5) shuts off the destination from this side and lane(7) from the far side, while
    // lane(-1) closes the near end and the last entry the back of the bay.
    std::vector<Point> walls = {lane(-1), lane(5), lane(7), bay + Point(0, 1)};
    for (int step = -1; step <= kLaneLength; ++step) {
        for (const int side : {-1, 1}) walls.push_back(lane(step) + Point(0, side));
    }
    for (const Point wall : walls) {
        // The loop above also lists the bay as a side of step 4, so it is left out here.
        if (wall != bay) layer->nodeAtTile(wall)->setIsWall(true);
    }
    ASSERT_TRUE(host.waitUntil([&] { return crew->getCurrentCommand() == kCrewCommandStanding; }, 20));
    EXPECT_EQ(crew->getCurrentTile(), bay);
}

TEST_F(CharacterTest, WhoeverLeavesTheShipMapAliveTakesTheirFigureAlong) {
    const auto crew = hire(lane(2));
    // Puts up an action marker, so there is one more part that has to go along.
    crew->showAction("walk", lane(4));
    MissionManager::sharedManager()->crewRemoveWithEvent({});  // the last one hired
    ASSERT_FALSE(crew->getParent());
    // These parts hang on the map and not on the crew member, so taking the crew member off does
    // not remove them by itself. A part may be null, but one that exists must have no parent.
    for (const Node* part :
         std::initializer_list<const Node*>{crew->getBodySprite(), crew->getHeadSprite(), crew->getHpBar(),
                                            crew->getTargetSprite(), crew->getActionMarker()}) {
        EXPECT_FALSE(part && part->getParent());
    }
}

TEST_F(CharacterTest, ABodyLyingAsACorpseKeepsItsPose) {
    const auto boarder = dummy(lane(0));
    for (const char* pose : {"corpse", "hit_death"}) {
        SCOPED_TRACE(pose);
        boarder->changeAnimationForced(pose);
        // Half a second past the end of the animation: hit_death has then run out and left no
        // action, while a corpse still has one running that holds its pose.
        host.wait(boarder->getCurrentAnimationBody()->getDuration() + 0.5f);
        EXPECT_EQ(boarder->getBodySprite()->numberOfRunningActions(), std::string_view(pose) == "corpse" ? 1u : 0u);
    }
}

TEST_F(CharacterTest, ACrowdSentToOneTileAcrossTheShipAllComesToRestNearIt) {
    constexpr int kCrowd = 6;
    std::vector<Ref<CrewMember>> crowd;
    crowd.reserve(kCrowd);
    for (int i = 0; i < kCrowd; ++i) crowd.push_back(hire(lane(i)));
    const Point goal = room("engine")->openTileFromTile(kNoTile);
    for (CrewMember* crew : crowd) ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, goal));

    for (CrewMember* crew : crowd) {
        // Time passes for the whole crowd during each wait, so the later ones may find their crew
        // member at rest already.
        ASSERT_TRUE(host.waitUntil([crew] { return crew->getCurrentCommand() == kCrewCommandStanding; }, 90));
        // They cannot all stand on the one goal tile, so up to four tiles away counts as arrived.
        EXPECT_LE(crew->getCurrentTile().distanceTo(goal), 4);
    }
}

TEST_F(CharacterTest, TwoWhoMeetHeadOnInADeadEndBothGetThrough) {
    for (int step = -1; step < kLaneLength; ++step) {
        // The lane becomes one tile wide, so neither can step aside for the other.
        for (const int side : {-1, 1}) layer->nodeAtTile(lane(step) + Point(0, side))->setIsWall(true);
    }
    // Closes the end behind the one who is leaving, so backing out that way does not solve the
    // meeting.
    layer->nodeAtTile(lane(-1))->setIsWall(true);
    const auto leaving = hire(lane(0));
    const auto entering = hire(lane(5));
    ASSERT_TRUE(leaving->gotoCommand(kCrewCommandGoto, lane(6)));
    ASSERT_TRUE(entering->gotoCommand(kCrewCommandGoto, lane(1)));

    ASSERT_TRUE(host.waitUntil([&] { return leaving->isStandingIdle() && entering->isStandingIdle(); }));
    // Each must end exactly where it was sent, so giving up or stopping short after the meeting is
    // not enough.
    EXPECT_EQ(leaving->getPosition(), center(lane(6)));
    EXPECT_EQ(entering->getPosition(), center(lane(1)));
}

TEST_F(CharacterTest, AnAssignmentSurvivesWorkNearbyAndEndsInsideTheRoom) {
    const auto crew = hire(lane(0), kAssignmentEng);
    // The fire lies right on the way along the lane, as work that might draw the crew member off
    // before the room is reached.
    DamageManager::sharedManager()->addFireDamage(100, lane(2));
    HVRoom* engine = room("engine");
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandAssign, engine->openTileFromTile(kNoTile)));
    crew->setCommandTargetRoom(engine);
    EXPECT_FALSE(crew->isStandingIdle());  // saluting, which no idle work may cut short

    ASSERT_TRUE(host.waitUntil([&] { return crew->getRoomAssignment() == engine; }, 60));
    EXPECT_TRUE(crew->getInsideAssignedRoom());
    // The uniform follows from the completed assignment to the engine room.
    EXPECT_EQ(crew->getUniform(), "yellow");
    EXPECT_EQ(engine->crewInside(), 1);
}

TEST_F(CharacterTest, ASaluteHoldsOffAnIdleWalkAndOneCutShortLeavesTheCrewMemberFree) {
    const auto crew = hire(lane(0));
    crew->setCurrentCommand(kCrewCommandNone);
    for (int i = 0; i < 8; ++i) crew->updateMovement(0.5f);  // sets the idle timer, then all but runs it out
    ASSERT_FALSE(crew->hasPath());
    HVRoom* engine = room("engine");
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandAssign, engine->openTileFromTile(kNoTile)));
    crew->setCommandTargetRoom(engine);
    // The ninth half second would complete the four and start an idle stroll. The accepted order
    // has no path yet either, as the walk begins after the salute.
    crew->updateMovement(0.5f);
    EXPECT_FALSE(crew->hasPath());  // still saluting
    ASSERT_TRUE(host.waitUntil([&] { return crew->getRoomAssignment() == engine; }, 60));

    ASSERT_TRUE(crew->gotoCommand(kCrewCommandAssign, engine->openTileFromTile(kNoTile)));
    crew->stopAllActions();  // as a blast does, which takes the salute's end with it
    // The end of the salute is what normally frees the crew member. With that action gone,
    // stopAllActions has to do it, or they would stay busy for good.
    EXPECT_TRUE(crew->isStandingIdle());
}

TEST_F(CharacterTest, AFlightCutShortLaysNobodyDownLater) {
    const auto crew = hire(lane(3));
    // Played once just to get hold of the animation, so that the check at the end can recognise
    // it.
    crew->changeAnimationForced("laying_faceup");
    const Animation* lying = crew->getCurrentAnimationBody();
    crew->kickbackAtTile(lane(0));
    // One step gets the flight going, so there is something to cut short.
    host.step();
    crew->stopAllActions();
    crew->changeAnimationForced("stand");
    // Long enough for the landing of the cancelled flight to fall due if it had been left behind.
    host.wait(3);
    EXPECT_NE(crew->getCurrentAnimationBody(), lying);
}

TEST_F(CharacterTest, AWalkerHeldUpOnItsWayWalksOnOnceTheWayIsFree) {
    const auto crew = hire(lane(0));
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, lane(4)));
    // Placed after the order was given, so the path already leads through lane 2 and the walker
    // must find it blocked on the way.
    const auto blocker = dummy(lane(2));
    crew->changeAnimationForced("stand");
    // Kept for comparison: being held up shows as this animation and walking on as another.
    const Animation* stand = crew->getCurrentAnimationBody();
    ASSERT_TRUE(host.waitUntil([&] { return crew->getPosition() == center(lane(1)); }, 5));
    host.step();
    ASSERT_EQ(crew->getCurrentAnimationBody(), stand);  // held up

    // Beyond the destination at lane 4, so nothing stands in the way any more.
    blocker->setPosition(center(lane(6)));
    host.wait(0.1f);
    EXPECT_NE(crew->getPosition(), center(lane(1)));
    EXPECT_NE(crew->getCurrentAnimationBody(), stand);
}

TEST_F(CharacterTest, ANewOrderOrACancelTakesTheOldMarkersAwayAndAThrowerStaysClearOfItsBlast) {
    const auto crew = hire(lane(0));
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, lane(4)));
    ASSERT_TRUE(crew->getActionMarker());
    // The healing order puts up no marker of its own, so any marker still there would be left over
    // from the walk.
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandHeal, lane(3)));
    EXPECT_FALSE(crew->getActionMarker());
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, lane(4)));
    crew->cancelCommand();
    EXPECT_FALSE(crew->getActionMarker());

    game->addToken("token_grenade");
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGrenade, lane(6)));
    // The token is spent when the grenade is thrown, so its absence marks the moment of the throw.
    ASSERT_TRUE(host.waitUntil([this] { return !game->hasToken("token_grenade"); }));
    const Point stand = crew->getCurrentTile();
    // The throw must be over and done with by now: an order still in place would send the thrower
    // on towards lane 6, where the grenade went.
    crew->startNextCommand();  // as the end of a later job does
    EXPECT_FALSE(crew->hasPath());
    EXPECT_EQ(crew->getCurrentTile(), stand);
}

TEST_F(CharacterTest, AReviveDuringTheFadeBringsTheBodyBackAndCostsAToken) {
    const auto medic = hire(lane(0));
    const auto patient = hire(lane(3));
    game->addToken("token_revive");
    // A revive gives 50 hit points, and the bonus of 1.5 makes that 75.
    game->setBonusValue(1.5, "BonusReviveHealth");
    patient->makeDying("hit_death");
    ASSERT_TRUE(medic->gotoCommand(kCrewCommandGoto, lane(1)));
    // Opacity starts at 255, so anything under 250 means that the fade has begun and the revive
    // has to undo it.
    ASSERT_TRUE(host.waitUntil([&] { return patient->getBodySprite()->getOpacity() < 250; }, 25));

    medic->setCommandTargetCharacter(patient);
    ASSERT_TRUE(medic->gotoCommandNearby(kCrewCommandRevive, lane(3), 10));
    host.wait(3);
    EXPECT_TRUE(patient->selectable());
    EXPECT_FLOAT_EQ(patient->getHp(), 75);
    EXPECT_EQ(patient->getBodySprite()->getOpacity(), 255);
    EXPECT_EQ(patient->getHeadSprite()->getOpacity(), 255);
    EXPECT_FALSE(game->hasToken("token_revive"));
    EXPECT_GT(medic->getRoomActionCooldownTimer(), 124);
}

TEST_F(CharacterTest, AReviveOfSomeoneUpAlreadyStillCostsATokenAndStandsThemStill) {
    const auto medic = hire(lane(0));
    const auto patient = hire(lane(1));
    patient->changeAnimationForced("stand");
    const Animation* stand = patient->getCurrentAnimationBody();
    patient->changeAnimationForced("walk");
    // Makes sure that walking and standing are different animations here, or the check after the
    // revive would prove nothing.
    ASSERT_NE(patient->getCurrentAnimationBody(), stand);
    game->addToken("token_revive");

    medic->setCurrentCommand(kCrewCommandRevive);
    medic->setCommandTargetCharacter(patient);
    // Called directly, without an order or a walk, so what is checked is the revive alone.
    medic->performAction();
    EXPECT_EQ(patient->getCurrentAnimationBody(), stand);
    // Hit points are set to 50 and not added to what the patient still had.
    EXPECT_FLOAT_EQ(patient->getHp(), 50);
    EXPECT_FALSE(game->hasToken("token_revive"));
}

TEST_F(CharacterTest, ADeployedSentryRunsDownAndLeavesTheGame) {
    const auto crew = hire(lane(0));
    game->setHpMaxBonusSentry(2);
    ASSERT_TRUE(crew->gotoCommandNearby(kCrewCommandSentry, lane(4), 3));
    // The order leads to a tile near lane 4, so the spot for the sentry itself is given
    // separately.
    crew->setCmdTileCoord(lane(4));
    ASSERT_TRUE(host.waitUntil([this] { return !game->getSentries().empty(); }));

    // Holds a reference of its own, so the sentry stays valid for the checks even when the game
    // lets go of it.
    const Ref<CrewMember> sentry = game->getSentries().front().get();
    EXPECT_EQ(sentry->getHpMax(), 2 * sentry->getHpMaxBase());
    host.wait(60);
    EXPECT_EQ(sentry->getCurrentTile(), lane(4));
    // Half the hit points are gone after 60 seconds, so the whole life is about 120 seconds. About
    // 60 remain, and the 80 allowed below leave some room.
    EXPECT_NEAR(sentry->hpBarPercent(), 0.5f, 0.01f);
    EXPECT_TRUE(host.waitUntil([this] { return game->getSentries().empty(); }, 80));
}

}  // namespace
}  // namespace halvane
