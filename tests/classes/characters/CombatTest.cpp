// Shots, blasts, fire, breaches and death.
#include "classes/characters/Sentry.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/EventManager.h"
#include "classes/managers/ProjectileManager.h"
#include "classes/objects/HVProjectile.h"
#include "classes/objects/HVShipHUD.h"
#include "tests/support/CrewTest.h"

namespace halvane {
namespace {

// Plays out fights, fires, knock-backs, breaches and deaths on a running ship and checks the state
// they leave behind. A test places figures on tiles of one lane, sets weapons, targets or orders,
// and then either calls a combat method directly or lets the host advance game time until a
// condition holds or a limit runs out. Direct calls such as weaponHit pin down one step without
// its animation, while the host's waits cover the whole chain from order to outcome. Shared
// managers, the random source and global switches lie outside the figures, so a test sets the ones
// its result hangs on before it acts.
class CombatTest : public CrewTest {
protected:
    /// A boarder on the tile that attacks the victim with the weapon, sure to hit, winding up far longer than it
    /// waits between blows.
    Ref<Character> attacker(Point tile, const char* weapon, CrewMember* victim) {
        const auto boarder = dummy(tile);
        boarder->setWeaponType(weapon);
        // Far above what any dodge in these tests takes off: a shot hits up to attack less dodge,
        // so 1000 leaves no roll on a scale of a hundred that could miss.
        boarder->setAttack(1000);
        boarder->setFireRateBase(0.1f);
        boarder->setTargetEnemy(victim);
        boarder->setCurrentCommand(kCrewCommandAttack);
        return boarder;
    }
};

// Replaces chance with a known number: each integer draw gives the same roll, and each fraction is
// 0, so two shots differ only by the roll the test hands in.
class FixedRoll : public RandomSource {
public:
    explicit FixedRoll(std::uint32_t roll) : roll_(roll) {}
    float fraction() override { return 0; }
    std::uint32_t integer() override { return roll_; }

private:
    std::uint32_t roll_;
};

// Firing at null must return before it creates a projectile or draws the gun, since both would be
// left over with no victim to end them.
TEST_F(CombatTest, AShooterWithNothingToAimAtFiresNothing) {
    const auto boarder = dummy(lane(0));
    boarder->setWeaponType("photon");
    boarder->fireWeapon(nullptr);
    EXPECT_TRUE(ProjectileManager::sharedManager()->getProjectiles().empty());
    EXPECT_FALSE(boarder->getIsGunDrawn());
}

// The attack order arrives while a walk is under way. The victim must be hurt within 1 s, well
// inside the 3 s between shots, so the shot cannot be one that was dropped at the halt and made up
// for later.
TEST_F(CombatTest, AShooterStoppedInItsStrideFiresAtOnce) {
    const auto victim = hire(lane(0));
    const auto boarder = dummy(lane(2));
    boarder->setWeaponType("laser");
    boarder->setAttack(1000);
    boarder->setFireRateBase(3);  // a first shot lost would be made up for only after a long pause
    boarder->setIsGunDrawn(true);
    ASSERT_TRUE(boarder->moveToTile(lane(6)));
    host.wait(0.2f);
    ASSERT_TRUE(boarder->hasPath());
    boarder->setTargetEnemy(victim);
    boarder->setCurrentCommand(kCrewCommandAttack);
    EXPECT_TRUE(host.waitUntil([&] { return victim->getHp() < 100; }, 1));
}

TEST_F(CombatTest, AShotHitsUpToAttackLessDodge) {
    const auto victim = hire(lane(0));
    const auto boarder = dummy(lane(1));
    boarder->setWeaponType("claws");
    boarder->setWeaponBasePower(4);
    boarder->setAttack(90);
    victim->setDodge(10);

    setRandomSource(std::make_unique<FixedRoll>(81));
    boarder->fireWeapon(victim);
    EXPECT_EQ(victim->getHp(), 100);
    // The new source takes the place of the old one, and setRandomSource takes ownership of it, so
    // nothing here keeps a pointer to either.
    setRandomSource(std::make_unique<FixedRoll>(80));
    boarder->fireWeapon(victim);
    EXPECT_FLOAT_EQ(victim->getHp(), 96.8f);
}

TEST_F(CombatTest, OnlyAnEnergyWeaponSoundsItsHit) {
    const auto victim = dummy(lane(1));
    victim->setInvulnerable(true);
    const auto boarder = dummy(lane(0));
    boarder->setSoundFormat("");
    for (const std::string weapon : {"claws", "knockback", "photon"}) {
        SCOPED_TRACE(weapon);
        boarder->setWeaponType(weapon);
        // Clears the record between rounds; otherwise a sound from an earlier weapon could be
        // counted for the next one.
        host.audio().forgetPlayedEffects();
        boarder->weaponHit(victim);
        const auto& played = host.audio().playedEffects();
        const bool sounded = std::any_of(played.begin(), played.end(), [](const SilentAudio::PlayedEffect& effect) {
            return effect.file.starts_with("combat_laser_hit_");
        });
        EXPECT_EQ(sounded, weapon == "photon");
    }
}

// A maximum of zero makes any reward worked out as a share of it a division by zero. The exact
// comparison also catches a NaN, because NaN is equal to nothing, not even itself.
TEST_F(CombatTest, AVictimWithoutHitPointsEarnsItsShooterNothing) {
    const auto crew = hire(lane(0));
    const auto husk = dummy(lane(1));
    husk->setHpMaxBase(0);
    const float bp = crew->getBp();
    crew->weaponHit(husk);
    EXPECT_TRUE(husk->getIsDying());
    EXPECT_EQ(crew->getBp(), bp);
}

// Two dummies are compared: one is felled by 500 points of damage, the other is told outright to
// play the common death. Ending up with the same body animation shows that the missing kill action
// fell back to that one.
TEST_F(CombatTest, AWeaponWithoutAKillActionFellsItsVictimTheCommonWay) {
    ASSERT_TRUE(HVGlobals::GoreEnabled);
    const auto boarder = dummy(lane(0));
    const auto victim = dummy(lane(1));
    const auto model = dummy(lane(2));
    boarder->setWeaponKillAction("");
    victim->damagedByCharacter(boarder, 500);
    ASSERT_TRUE(victim->getIsDying());
    model->changeAnimationForced("hit_death");
    EXPECT_EQ(victim->getCurrentAnimationBody(), model->getCurrentAnimationBody());
}

TEST_F(CombatTest, AHitThatLandsAfterItsShooterFellLeavesTheBodyLying) {
    const auto boarder = dummy(lane(0));
    boarder->setWeaponType("photon");
    boarder->makeDying("hit_death");
    // Taken after the fall, so the later comparison is against the lying pose. A hit that put the
    // shooter back into a standing or shooting animation would change this pointer.
    const Animation* fallen = boarder->getCurrentAnimationBody();
    boarder->weaponHit(nullptr);  // aimed at a room tile, which it has no longer
    EXPECT_FALSE(boarder->getIsGunDrawn());
    EXPECT_EQ(boarder->getCurrentAnimationBody(), fallen);
}

TEST_F(CombatTest, EveryKindOfWeaponFindsItsVictim) {
    for (const char* weapon : {"photon", "laser", "knockback", "claws", "firespray"}) {
        SCOPED_TRACE(weapon);
        const auto victim = hire(lane(2));
        const auto boarder = attacker(lane(4), weapon, victim);

        EXPECT_TRUE(host.waitUntil([&] { return victim->getHp() < 100; }, 4));
        // The weapon goes through a string_view so that the text is compared, not the address of
        // the literal. Of the five weapons, knockback alone may leave its victim in flight.
        EXPECT_EQ(victim->getInKickback(), std::string_view(weapon) == "knockback");
        // Both are cleared away before the next round reuses the same two tiles, and the second of
        // waiting gives their removal time to finish.
        boarder->kill();
        victim->kill();
        host.wait(1);
    }
}

// The attacker pauses just 0.1 s between blows, much less than a swing takes, so a new blow comes
// due while the last is still in the air. If each one restarted the swing, none would ever land.
// Asking for a loss of more than ten points within 6 s looks past a light first touch.
TEST_F(CombatTest, ABlowThatTakesLongerToSwingThanThePauseBetweenBlowsLandsTimeAfterTime) {
    const auto victim = hire(lane(2));
    const auto boarder = attacker(lane(3), "claws", victim);  // held for the whole fight
    EXPECT_TRUE(host.waitUntil([&] { return victim->getHp() < 90; }, 6));
}

// The guard gets no order here: the tactical post alone must make it find and shoot the boarder,
// and the fight must raise its tactical skill.
TEST_F(CombatTest, TacticalCrewShootABoarderWhoThenLeavesNothingOnTheMap) {
    const auto guard = hire(lane(0), kAssignmentTac);
    const auto boarder = dummy(lane(5));
    ASSERT_TRUE(host.waitUntil([&] { return boarder->getIsDying(); }, 60));
    EXPECT_GT(guard->getSkillLevels().getTac(), 0.19f);

    // Dying and leaving the map are separate steps. The 6-s window at half speed takes 12 s, and
    // the remaining 4 s leave room for the fade and the removal. The reference held by the test
    // keeps the boarder readable after the map has let go of it.
    ASSERT_TRUE(host.waitUntil([this] { return game->getEnemies().empty(); }, 16));
    EXPECT_FALSE(boarder->getParent());
    EXPECT_FALSE(boarder->getBodySprite()->getParent());
    EXPECT_FALSE(boarder->getHpBar()->getParent());
    EXPECT_EQ(guard->getCurrentCommand(), kCrewCommandStanding);
}

// The target falls by another's hand, so the guard's own shot never reports the kill. It has to
// notice for itself that the target is dying and pick the boarder still standing.
TEST_F(CombatTest, CrewWhoseChosenTargetFallsToOthersTurnToTheNext) {
    const auto guard = hire(lane(0), kAssignmentTac);
    const auto chosen = dummy(lane(5));
    const auto other = dummy(lane(3));
    guard->setTargetEnemy(chosen);
    chosen->makeDying("hit_death");
    EXPECT_TRUE(host.waitUntil([&] { return other->getHp() < 100; }, 6));
}

// A late shot report arrives twice during one order: first in the salute, when there is no path
// yet, then on the walk. It may clear the fallen target, but it must not reset the command, or the
// crew member would stop short of the engine room.
TEST_F(CombatTest, AShotThatLandsAfterItsShooterWasGivenAnOrderLeavesTheOrderAlone) {
    const auto crew = hire(lane(0));
    const auto fallen = dummy(lane(6));
    fallen->makeDying("hit_death");
    HVRoom* engine = room("engine");
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandAssign, engine->openTileFromTile(kNoTile)));
    crew->setCommandTargetRoom(engine);

    crew->setTargetEnemy(fallen);
    crew->weaponMiss(fallen);  // while saluting
    EXPECT_FALSE(crew->getTargetEnemy());
    ASSERT_TRUE(host.waitUntil([&] { return crew->hasPath(); }));
    crew->weaponMiss(fallen);  // on the way
    EXPECT_EQ(crew->getCurrentCommand(), kCrewCommandAssign);
    EXPECT_TRUE(host.waitUntil([&] { return crew->getRoomAssignment() == engine; }, 60));
}

TEST_F(CombatTest, AGuardOrderedToARoomInTheMidstOfAFightSalutesAndGoes) {
    const auto guard = hire(lane(0), kAssignmentTac);
    const auto boarder = board(lane(3));
    // Keeps the fight going until the order is given; a boarder who died first would leave the
    // guard idle and the test would no longer cover an interrupted attack.
    boarder->setInvulnerable(true);
    ASSERT_TRUE(host.waitUntil([&] { return guard->getCurrentCommand() == kCrewCommandAttack; }));

    HVRoom* engine = room("engine");
    ASSERT_TRUE(guard->gotoCommand(kCrewCommandAssign, engine->openTileFromTile(kNoTile)));
    guard->setCommandTargetRoom(engine);
    EXPECT_TRUE(host.waitUntil([&] { return guard->getRoomAssignment() == engine; }, 60));
}

// Flight and arrival run on different clocks. The flight ends and the shot turns inactive even
// while its own scheduler is paused, but the callback has to wait until the shot is resumed, and
// then it runs exactly once.
TEST_F(CombatTest, AProjectileTellsOfItsArrivalInItsOwnTime) {
    const auto shooter = dummy(lane(0));
    for (const Point aim : {center(lane(1)), center(lane(0))}) {  // the second has nowhere to go
        int arrivals = 0;
        HVProjectile* shot = HVProjectile::create();
        shot->setDstPosition(aim);
        shot->setVelocity((aim - center(lane(0))).normalized() * 180);
        // The callback holds a reference to a counter that lives for one round, so the shot has to
        // finish inside that round. It also removes the shot, which is why the pointer is not used
        // again after the count reaches 1.
        shot->setSelectorFinished([&arrivals](HVProjectile* self) {
            ++arrivals;
            self->removeFromParent();
        });
        shot->launch(shooter, center(lane(0)), nullptr);
        shot->pauseSchedulerAndActions();
        ASSERT_TRUE(host.waitUntil([shot] { return !shot->getIsActive(); }, 1));
        host.wait(0.1f);
        EXPECT_EQ(arrivals, 0);
        shot->resumeSchedulerAndActions();
        host.wait(0.1f);
        EXPECT_EQ(arrivals, 1);
    }
}

// Burning, flying and timed work each make a crew member unable to move, and none of these may put
// off death at zero hit points. A second blast after the damage must not throw the body into the
// air again.
TEST_F(CombatTest, NoPredicamentKeepsAnyoneStandingAtZero) {
    const std::function<void(Character*)> predicaments[] = {
        [](Character* crew) { crew->setOnFire(); },
        [this](Character* crew) { crew->kickbackAtTile(lane(0)); },
        [](Character* crew) { crew->setActionTimer(3); },
    };
    int step = 0;
    for (const auto& afflict : predicaments) {
        // The step is raised before use, so the victims stand on the lane's tiles 1 to 3 and tile
        // 0 stays free as the centre of the blasts.
        const auto crew = hire(lane(++step));
        afflict(crew);
        ASSERT_FALSE(crew->moveable());
        crew->damagedByCharacter(nullptr, 500);
        crew->kickbackAtTile(lane(0));
        EXPECT_TRUE(crew->getIsDying());
        EXPECT_FALSE(crew->getIsOnFire() || crew->getInKickback());
    }
}

// Death must come between 37.5 and 38.5 s after the fall. As the window runs at half speed, the 6
// bonus seconds make up 12 of these. The post is given up at the fall, not at death, so the room
// loses its worker at once.
TEST_F(CombatTest, TheReviveWindowRunsAtHalfSpeedAndEndsInAFade) {
    game->setBonusValue(6, "BonusReviveExtraSeconds");
    const auto crew = hire(lane(0));
    crew->assignToRoom(room("engine"));
    crew->makeDying("hit_death");
    EXPECT_TRUE(room("engine")->getAssignments().empty());
    host.wait(37.5f);
    EXPECT_FALSE(crew->getIsDead());
    host.wait(1);
    EXPECT_TRUE(crew->getIsDead());
    EXPECT_FALSE(crew->getHaloSprite()->isVisible());
}

// Killing hides the figure at once but leaves its parts attached; the ship map detaches them
// afterwards. Code that runs in between can therefore still meet a dead crew member with a parent.
TEST_F(CombatTest, TheDeadLieHiddenUntilTheShipMapTakesThemOff) {
    const auto crew = hire(lane(0));
    crew->showAction("walk", lane(4));
    crew->kill();
    EXPECT_FALSE(crew->getActionMarker());
    // These are bare pointers that own nothing. Reading them after the map has dropped the parts
    // relies on the crew member, held by the test, still keeping its sprites.
    const std::initializer_list<const Node*> figure{crew->getBodySprite(), crew->getHeadSprite(), crew->getHpBar(),
                                                    crew->getHaloSprite()};
    for (const Node* part : figure) {
        EXPECT_TRUE(part->getParent());
        EXPECT_FALSE(part->isVisible());
    }
    ASSERT_TRUE(host.waitUntil([&] { return !crew->getParent(); }, 1));
    for (const Node* part : figure) EXPECT_FALSE(part->getParent());
}

// The mark belongs to the player's choice of target, not to the guard's strength to chase it. It
// is checked right after the fall and again a frame later, because the regular update could hide
// it as well.
TEST_F(CombatTest, WhoeverFallsWhileChasingTheEnemyThePlayerPickedKeepsItMarked) {
    const auto guard = hire(lane(0), kAssignmentTac);
    const auto boarder = dummy(lane(8));
    boarder->setInvulnerable(true);
    guard->setTargetEnemy(boarder);
    guard->setCurrentCommand(kCrewCommandAttackOrder);
    host.step();
    ASSERT_TRUE(guard->getTargetSprite()->isVisible());
    guard->makeDying("hit_death");
    EXPECT_TRUE(guard->getTargetSprite()->isVisible());
    host.step();
    EXPECT_TRUE(guard->getTargetSprite()->isVisible());
}

TEST_F(CombatTest, ABoarderWhoseFadeIsCutShortStillDies) {
    const auto boarder = dummy(lane(0));
    boarder->makeDying("hit_death");
    host.wait(12.5f);  // the 6-s window at half speed, and into the fade
    ASSERT_FALSE(boarder->getIsDead());
    // Stops the fade together with whatever was to run at its end. Death must still come within 3
    // s, so it cannot depend on that action finishing.
    boarder->getBodySprite()->stopAllActions();
    EXPECT_TRUE(host.waitUntil([&] { return boarder->getIsDead(); }, 3));
}

// With exactly 25 hit points the fire would leave zero, so the weak one starts dying the moment it
// is lit. The strong one burns for about 5 s, goes from 100 to 75 and can be selected again.
TEST_F(CombatTest, BurningCostsTwentyFiveHitPointsAndKillsThoseWithoutThem) {
    const auto weak = hire(lane(0));
    const auto strong = hire(lane(3));
    weak->setHp(25);
    weak->setOnFire();
    strong->setOnFire();
    EXPECT_TRUE(weak->getIsDying());
    ASSERT_TRUE(host.waitUntil([&] { return strong->selectable(); }, 5.2f));
    EXPECT_NEAR(strong->getHp(), 75, 0.2f);
}

TEST_F(CombatTest, ASecondBlastLightsTheFireAnew) {
    const auto crew = hire(lane(3));
    crew->setOnFire();
    host.wait(3);
    crew->setOnFire();
    host.wait(4.8f);
    EXPECT_TRUE(crew->getIsOnFire());
    EXPECT_TRUE(host.waitUntil([&] { return crew->selectable(); }, 0.4f));
}

// Catching fire ends an order for good, unlike a knock-back, after which the walk is taken up
// again. Ending it has to clear both the marker on the floor and the room the crew member was
// bound for.
TEST_F(CombatTest, AnOrderThatAFireEndsLeavesNoMarksAndNoClaimOnItsRoom) {
    const auto walker = hire(lane(0));
    ASSERT_TRUE(walker->gotoCommand(kCrewCommandGoto, lane(6)));
    ASSERT_TRUE(host.waitUntil([&] { return walker->hasPath(); }));
    ASSERT_TRUE(walker->getActionMarker());
    walker->setOnFire();
    EXPECT_FALSE(walker->getActionMarker());

    const auto newcomer = hireForTheEngineRoom(lane(3));
    newcomer->setOnFire();
    EXPECT_FALSE(newcomer->getCommandTargetRoom());  // which would keep it from ever being posted by itself
}

// The fall must drop the claim on the engine room, as a claim left behind would stop the automatic
// posting after the revival. The last check accepts any room, since the posting chooses for
// itself.
TEST_F(CombatTest, WhoeverFallsOnTheWayToARoomAndIsRevivedIsPostedByThemselvesAgain) {
    HVGlobals::AutoAssignEnabled = true;
    const auto crew = hireForTheEngineRoom(lane(3));
    crew->makeDying("hit_death");

    const auto medic = hire(lane(0));
    game->addToken("token_revive");
    // Names the patient before the order is given, so the medic has someone to revive by the time
    // it arrives.
    medic->setCommandTargetCharacter(crew);
    ASSERT_TRUE(medic->gotoCommandNearby(kCrewCommandRevive, lane(3), 10));
    ASSERT_TRUE(host.waitUntil([&] { return crew->selectable(); }, 10));
    EXPECT_TRUE(host.waitUntil([&] { return crew->getRoomAssignment(); }, 60));
}

TEST_F(CombatTest, IdleCrewStepOutOfAFire) {
    const auto crew = hire(lane(3));
    DamageManager::sharedManager()->addFireDamage(30, lane(3));
    host.wait(0.4f);
    // Standing in the flames costs about 4 points in the first 0.4 s, before the crew member has
    // stepped aside.
    EXPECT_NEAR(crew->getHp(), 96, 0.3f);
    EXPECT_TRUE(host.waitUntil([&] { return crew->getCurrentTile() != lane(3); }, 1));
}

// After 3.5 s the crew member is still down, so the walk has to outlast the whole knock-back. The
// exact comparison also requires the walk to end on the centre of the tile, not merely near it.
TEST_F(CombatTest, WhoeverIsKnockedBackGetsUpAndFinishesTheWalk) {
    const auto crew = hire(lane(1));
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, lane(6)));
    crew->kickbackAtTile(lane(0));
    host.wait(3.5f);
    EXPECT_TRUE(crew->getInKickback());
    EXPECT_TRUE(host.waitUntil([&] { return crew->getPosition() == center(lane(6)); }));
}

// Neither the timer nor the marker may be touched by the blast itself. The timer then has to run
// out afterwards, or the crew member would stay unable to move.
TEST_F(CombatTest, WorkGoesOnThroughAKnockBackAndWindsDownAfterIt) {
    const auto crew = hire(lane(1));
    crew->showAction("repair", lane(1));
    crew->setActionTimer(3);
    crew->kickbackAtTile(lane(0));
    EXPECT_TRUE(crew->getInKickback());
    EXPECT_FLOAT_EQ(crew->getActionTimer(), 3);
    EXPECT_TRUE(crew->getActionMarker());
    EXPECT_TRUE(host.waitUntil([&] { return crew->moveable(); }, 12));
}

TEST_F(CombatTest, AnOrderGivenJustBeforeABlastIsCarriedOutOnceUp) {
    const auto crew = hire(lane(0));
    HVRoom* engine = room("engine");
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandAssign, engine->openTileFromTile(kNoTile)));
    crew->setCommandTargetRoom(engine);
    ASSERT_FALSE(crew->hasPath());  // saluting first
    crew->kickbackAtTile(lane(1));
    EXPECT_TRUE(host.waitUntil([&] { return crew->getRoomAssignment() == engine; }, 60));
}

// During a flight the figure is drawn above the floor while the projectile keeps the point beneath
// it. A body left at the drawn position would hang in the air.
TEST_F(CombatTest, WhoeverFallsInFlightLiesWhereTheFlightWasOverTheFloor) {
    const auto crew = hire(lane(2));
    crew->kickbackAtTile(lane(1));
    host.wait(0.2f);
    const auto& flying = ProjectileManager::sharedManager()->getProjectiles();
    ASSERT_EQ(flying.size(), 1u);
    // Copied rather than referenced, because the fall ends the flight and may take the projectile
    // out of the list.
    const Point ground = flying.front()->getBasePosition();
    ASSERT_NE(crew->getPosition(), ground);  // drawn in the air
    crew->makeDying("hit_death");
    EXPECT_EQ(crew->getPosition(), ground);
}

TEST_F(CombatTest, WhoeverIsKnockedBackIsCountedInTheRoomWhereTheyLand) {
    // Posted from the corridor, then carried into the room as a flight past its door would: only the landing tells.
    const auto crew = hire(lane(1));
    HVRoom* engine = room("engine");
    crew->assignToRoom(engine);
    ASSERT_FALSE(crew->getInsideAssignedRoom());
    const Point inside = engine->openTileFromTile(kNoTile);
    crew->setPosition(center(inside));
    crew->kickbackAtTile(inside + Point(1, 0));
    ASSERT_TRUE(host.waitUntil([&] { return !crew->getInKickback(); }, 10));
    // Ties the flag to the tile of the landing. The next check is needed as well, since on its own
    // this one would also pass with both sides false.
    EXPECT_EQ(crew->getInsideAssignedRoom(), engine->roomTileBounds().containsPoint(crew->getCurrentTile()));
    EXPECT_TRUE(crew->getInsideAssignedRoom());
}

// The grenade is thrown one tile away and the boarder stands one tile beyond that. The token's
// disappearance marks the throw; killing the thrower afterwards shows that the fuse does not
// depend on them. Nothing may happen for 2.5 s, and the blast must follow within the next 3.
TEST_F(CombatTest, AGrenadeGoesOffOnItsTargetEvenNextDoorAndWithoutItsThrower) {
    const auto thrower = hire(lane(0));
    const auto boarder = dummy(lane(2));
    game->addToken("token_grenade");
    ASSERT_TRUE(thrower->gotoCommand(kCrewCommandGrenade, lane(1)));
    ASSERT_TRUE(host.waitUntil([this] { return !game->hasToken("token_grenade"); }));
    thrower->kill();
    host.wait(2.5f);
    EXPECT_EQ(boarder->getHp(), 100);
    EXPECT_TRUE(host.waitUntil([&] { return boarder->getHp() < 100; }, 3));
}

TEST_F(CombatTest, AGrenadeAimedAtABoarderGoesToTheBoardersTile) {
    const auto thrower = hire(lane(0));
    dummy(lane(6));
    game->addToken("token_grenade");
    ASSERT_TRUE(thrower->gotoCommandNearby(kCrewCommandGrenade, lane(6), 3));
    ASSERT_TRUE(host.waitUntil([this] { return !game->hasToken("token_grenade"); }));
    // The thrower may stop short of the boarder, yet the order's tile has to stay the boarder's
    // own, as that is where the grenade goes.
    EXPECT_EQ(thrower->getCmdTileCoord(), lane(6));
}

TEST_F(CombatTest, ADoorHeldByWhoeverDiesInItCloses) {
    const Size size = layer->getTileMap()->getMapSize();
    // The search relies on a fresh Point being equal to kNoTile: both loops run only while that
    // holds, and the first door found ends them together.
    Point door;
    for (int y = 1; y < size.height && door == kNoTile; ++y) {
        for (int x = 1; x < size.width && door == kNoTile; ++x) {
            if (layer->isDoorAtTile({x, y})) door = Point(x, y);
        }
    }
    ASSERT_NE(door, kNoTile);
    // Reads the wall layer anew on each call, so the same expression gives the picture before,
    // during and after the door is held open.
    const auto doorPicture = [&] { return layer->getWallLayer()->tileGIDAt(door); };
    const auto closed = doorPicture();
    const auto crew = hire(door);
    host.wait(1);
    ASSERT_NE(doorPicture(), closed);
    crew->kill();
    host.wait(1);
    EXPECT_EQ(doorPicture(), closed);
}

// Being let go must also end the state the pull put the crew member in. If that stayed, they would
// not count as idle and could not return to their post.
TEST_F(CombatTest, WhoeverABreachLetsGoOfIsFreeToGoBackToWork) {
    const auto crew = hire(lane(6));
    crew->assignToRoom(room("engine"));
    crew->addVacuumWithTile(lane(0), 8, kDirectionNW);
    ASSERT_TRUE(crew->getIsVacuumEnabled());
    crew->setIsVacuumEnabled(false);
    EXPECT_TRUE(crew->isStandingIdle());
}

TEST_F(CombatTest, ABreachPullsNoFurtherThanItsMouth) {
    const auto crew = hire(lane(3));
    crew->addVacuumWithTile(lane(3), 8, kDirectionNW);
    // A hair outside the mouth, where the pull grows without bound.
    crew->setPosition(center(lane(3)) + Point(16.005f, 0));
    // Without a shield the breach pulls in the next frame. That single step must not carry the
    // figure past the mouth and out on the far side, so the distance may not grow.
    game->getShipStats()->setShield(0);
    host.step();
    EXPECT_LE(crew->getPosition().distanceTo(center(lane(3))), 16.005f);
}

TEST_F(CombatTest, ABurnerThatRunsIntoAWallTurnsAndRunsOn) {
    const Size size = layer->getTileMap()->getMapSize();
    Point corner;  // open floor with a wall ahead to the north-east
    // Rows start at 2 so that the tile ahead, one row up, still lies within the map and is not its
    // outermost row.
    for (int y = 2; y < size.height && corner == kNoTile; ++y) {
        for (int x = 1; x < size.width && corner == kNoTile; ++x) {
            const Point tile(x, y);
            if (layer->isTileOpen(tile, nullptr) && layer->isStandableTile(tile) &&
                !layer->isWalkable(tile + Point(0, -1))) {
                corner = tile;
            }
        }
    }
    ASSERT_NE(corner, kNoTile);
    const auto crew = hire(corner);
    crew->setOnFire();
    crew->changeDirectionType(kDirectionNE);  // just turned, towards the wall
    host.wait(1);
    // By now the burner has had a second to meet the wall. Two seconds in all stay well inside the
    // roughly 5 s of a fire, so a figure that has not moved by the next check is stuck, not put
    // out.
    const Point stopped = crew->getPosition();
    host.wait(1);
    ASSERT_TRUE(crew->getIsOnFire());
    EXPECT_NE(crew->getPosition(), stopped);
}

// At 10 points from the centre the body lies inside the 16-point mouth, so the next frame could
// also count it as lost to space. The number of tabs is taken before the kill and must be the same
// a frame later.
TEST_F(CombatTest, WhoeverIsKilledAtTheMouthOfABreachIsMournedOnce) {
    const auto crew = hire(lane(3));
    crew->addVacuumWithTile(lane(3), 8, kDirectionNW);
    crew->setPosition(center(lane(3)) + Point(10, 0));  // pulled this close in the frame just gone
    game->getShipStats()->setShield(0);
    const std::size_t tabs = EventManager::sharedManager()->getActiveTabs().size();
    crew->kill();
    host.step();
    EXPECT_FALSE(crew->getIsOutsideByVacuum());
    EXPECT_EQ(EventManager::sharedManager()->getActiveTabs().size(), tabs);
}

TEST_F(CombatTest, TheShieldSavesOnlyThoseStillInside) {
    const auto near = hire(lane(1));
    const auto far = hire(lane(6));
    HVShipHUD* ship = game->getShipStats();
    for (Character* crew : {near.get(), far.get()}) crew->addVacuumWithTile(lane(0), 8, kDirectionNW);
    ASSERT_TRUE(host.waitUntil([&] {
        // Set to zero on every poll, so that nothing the shield regains in the meantime can end
        // the pull before the nearer one is out.
        ship->setShield(0);
        return near->getIsOutsideByVacuum();
    }));

    far->setHp(50);  // still pulled: the bar stays hidden
    EXPECT_FALSE(far->getHpBar()->isVisible());
    // Switching off the pull helps only the one still aboard. The nearer one is already outside
    // and must die all the same within the 5.1 s that follow.
    for (Character* crew : {near.get(), far.get()}) crew->setIsVacuumEnabled(false);
    // Looked at before the idle walk-around, which starts 4 s after someone is left without a command.
    host.wait(0.5f);
    EXPECT_TRUE(far->isStandingIdle());
    EXPECT_TRUE(far->getHpBar()->isVisible());
    host.wait(4.6f);
    EXPECT_TRUE(near->getIsDead());
    EXPECT_FALSE(far->isDyingOrDead());
    EXPECT_FALSE(far->getIsOutsideByVacuum());
}

}  // namespace
}  // namespace halvane
