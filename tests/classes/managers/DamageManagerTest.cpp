/*
 * Tests damage to the ship's tiles, from fires and cracked walls to breaches that pull crew
 * outside, with its effect on rooms, characters and the end of the game. The tests place damage on
 * tiles found in the ship's map, then either call the manager's update steps directly or let the
 * host's clock run them. Breaches depend on the shield held by the ship's stats, so those tests
 * set it before they look at the pull. Repair is tested through engineers who work in simulated
 * time, and saving through a reload.
 */
#include "classes/managers/DamageManager.h"

#include "classes/extensions/KVTMXLayer.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/ExplosionManager.h"
#include "classes/objects/HVVacuum.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

class DamageManagerTest : public ShipTest {
protected:
    /// The middle of five outer hallway walls along x, with space at y + 1.
    Point outerWall() {
        return findTile([&](Point center) {
            for (int dx = -2; dx <= 2; ++dx) {
                const Point tile = center + Point(dx, 0);
                // The tile must be wall with no floor on its far side, walkable on its near side
                // and part of no room, built or empty. All five tiles from dx -2 to 2 have to
                // pass, because a breach damages that whole stretch.
                if (!hasTileAt(layer->getWallLayer(), tile) || hasTileAt(layer->getFloorLayer(), tile + Point(0, 1)) ||
                    !layer->isWalkable(tile - Point(0, 1)) || game->roomContainingTile(tile) ||
                    game->emptyRoomContainingTile(tile)) {
                    return false;
                }
            }
            return true;
        });
    }

    DamageManager* damages = DamageManager::sharedManager();
};

TEST_F(DamageManagerTest, AHitFallsOffWithDistanceAndReachesThreeTiles) {
    const Point center = openFloor();
    // Distances are gathered over twenty hits, so a single hit need not light a fire at each of
    // them.
    std::set<float> distances;
    for (int hit = 0; hit < 20; ++hit) {
        damages->startDamage(20, center, 7);
        for (const HVDamage* fire : damages->getFireDamages()) {
            const float distance = AStarNode::heuristic(center, fire->getTileCoord());
            // A hit of 20 burns with 20 on its own tile, then 16, 12 and 8 at distances 1, 2 and
            // 3.
            EXPECT_EQ(fire->getDamage(), 20 - 4 * distance);
            EXPECT_TRUE(layer->isFireAtTile(fire->getTileCoord()));
            distances.insert(distance);
        }
        // Clearing the fires lets each round start from an unburnt floor, so the damage read is
        // that of one hit.
        damages->removeFires(damages->getFireDamages());
    }
    EXPECT_EQ(distances, (std::set<float>{0, 1, 2, 3}));
}

TEST_F(DamageManagerTest, WallsShowTheirDamageAndItsSumEndsTheGame) {
    const Point wall = outerWall();
    damages->addTileDamage(5, wall);
    EXPECT_TRUE(hasTileAt(layer->getWallMedLayer(), wall));
    // Damage on one tile adds up: 5 shows the medium picture, and one more point makes 6, which
    // swaps it for the heavy one instead of drawing both.
    damages->addTileDamage(1, wall);
    EXPECT_FALSE(hasTileAt(layer->getWallMedLayer(), wall));
    EXPECT_TRUE(hasTileAt(layer->getWallHeavyLayer(), wall));

    const Scene* playing = game->getCurrentScene();
    // With 6 points of wall damage and a maximum of 61 the step costs one hull point and play goes
    // on. One point of fire on top of that is enough for the next step to leave the scene, so
    // fires and walls count together.
    game->getShipStats()->setMaxHp(61);
    damages->updateDamagedTiles(0.6f);
    EXPECT_EQ(game->getShipStats()->getHp(), 60);
    EXPECT_EQ(game->getCurrentScene(), playing);
    damages->addFireDamage(1, openFloor());
    damages->updateDamagedTiles(0.6f);
    EXPECT_NE(game->getCurrentScene(), playing);
}

TEST_F(DamageManagerTest, AFireMaySpreadWhileTheWallStepWalksTheFires) {
    damages->addFireDamage(30, openFloor());
    // New fires may join the list while the step is going through it. The loop stops at eight
    // fires and gives up after 40 rounds, so a spread that fails to happen ends in a failed check
    // and not in a hang.
    for (int round = 0; round < 40 && damages->getFireDamages().size() < 8; ++round) damages->updateDamagedTiles(60);
    EXPECT_GE(damages->getFireDamages().size(), 8u);
}

TEST_F(DamageManagerTest, ABlastIgnitesTheNearAndThrowsTheFar) {
    // On the beginner level a crew member has 20 hit points, and the blast would kill rather than ignite.
    game->setDifficultyLevel(kDifficultyEasy);
    const Point center = openFloor();
    const CrewMember* near = hireAt(center + Point(1, 0));
    const CrewMember* far = hireAt(center + Point(2, 2));
    // Both are hit by the same blast, and the one a tile away loses more than the one two tiles
    // off on both axes.
    damages->damageCharacters(game->getCharacters(), center, 8, 10);
    EXPECT_TRUE(near->getIsOnFire());
    EXPECT_TRUE(far->getInKickback());
    EXPECT_LT(near->getHp(), far->getHp());
    EXPECT_LT(far->getHp(), far->getHpMax());
}

TEST_F(DamageManagerTest, ABreachOpensPullsWhileTheShieldIsDownAndClosesWhenRepaired) {
    const Point wall = outerWall();
    // The caller leaves the direction open, and it is worked out from the wall: with open space at
    // y + 1 it comes out as south-west. The breach opens only after a delay, hence the wait.
    damages->startVacuumAtTile(wall, kDirectionCurrent);
    ASSERT_TRUE(host.waitUntil([&] { return !damages->getVacuums().empty(); }, 3));
    EXPECT_EQ(damages->getVacuums().front()->getDirection(), kDirectionSW);
    EXPECT_EQ(damages->getTileDamages().size(), 5u);

    const CrewMember* crew = hireAt(wall + Point(2, -1));
    damages->addFireDamage(30, wall + Point(-2, -1));
    HVShipHUD* stats = game->getShipStats();
    // The shield is put above its threshold, exactly on it, and above it again. Only the middle
    // case pulls, so a shield equal to the threshold already counts as down.
    for (const float aboveThreshold : {1.0f, 0.0f, 1.0f}) {
        stats->setShield(stats->getThreshold() + aboveThreshold);
        damages->updateVacuums();
        EXPECT_EQ(crew->getIsVacuumEnabled(), aboveThreshold == 0);
    }
    EXPECT_TRUE(damages->getFireDamages().empty());

    // The loop walks a copy, because removing a damage changes the manager's own list. The breach
    // must still be there before each removal and close only when the last of its five tiles is
    // mended; the check for repaired breaches comes after the removal it has to see.
    for (HVDamage* hole : DamageManager::Damages(damages->getTileDamages())) {
        EXPECT_EQ(damages->getVacuums().size(), 1u);
        damages->removeTileDamage(hole);
        damages->checkRepairedVacuumsAtTile(hole->getTileCoord());
    }
    EXPECT_TRUE(damages->getVacuums().empty());
}

TEST_F(DamageManagerTest, AHitTakesARoomOfflineUntilItsEngineerHasPutItRight) {
    HVRoom* engine = game->builtRoomWithId("engine");
    const Point hit = engine->openTileFromTile(kNoTile);
    // Blasts repeat until the room gives out, with a limit of 20 so that a room that cannot be
    // broken fails the test.
    for (int blast = 0; engine->online(); ++blast) {
        ASSERT_LT(blast, 20);
        ExplosionManager::sharedManager()->shipExplosionAtTile(hit, kExplosionBurst, 60);
    }
    EXPECT_FALSE(damages->getFireDamages().empty());
    const std::size_t broken = engine->getTileDamages().size();

    CrewMember* engineer = staff(engine);
    engineer->setSkillLevels(HVResource::create(30, 0, 0));
    EXPECT_TRUE(host.waitUntil([&] { return engine->online(); }, 300));
    // Being back online is not the same as being fully mended, so the check asks only for less
    // damage than before.
    EXPECT_LT(engine->getTileDamages().size(), broken);
    EXPECT_GT(engineer->getSkillLevels().getEng(), 30);
}

TEST_F(DamageManagerTest, WithoutItsAnimationABreachLeavesNoPuffBehind) {
    // The configs are edited in a copy and set back below. Each animation is also dropped from the
    // cache, as one already built would otherwise still be at hand.
    AssetManager::AnimationConfigs configs = AssetManager::sharedManager()->getAnimationConfigs();
    for (const char* name : {"vacuum_up", "vacuum_down"}) {
        configs.erase(name);
        AnimationCache::shared().removeAnimationByName(name);
    }
    AssetManager::sharedManager()->setAnimationConfigs(configs);

    const std::size_t before = layer->getTileMap()->getChildren().size();
    damages->startVacuumAtTile(outerWall(), kDirectionCurrent);
    host.wait(2);
    EXPECT_TRUE(damages->getVacuums().empty());
    EXPECT_EQ(layer->getTileMap()->getChildren().size(), before);
}

TEST_F(DamageManagerTest, WhoeverIsOutsideWhenTheShieldComesBackDriftsOnAndDies) {
    const Point wall = outerWall();
    // Unlike startVacuumAtTile, this call opens the breach at once, so no wait is needed before
    // the shield is lowered.
    damages->spawnVacuumAtTile(wall, kDirectionSW);
    const CrewMember* near = hireAt(wall - Point(0, 1));
    const CrewMember* far = hireAt(wall + Point(5, -1));
    HVShipHUD* stats = game->getShipStats();
    stats->setShield(0);
    ASSERT_TRUE(host.waitUntil([&] { return near->getIsOutsideByVacuum(); }, 5));
    ASSERT_TRUE(far->getIsVacuumEnabled());
    // The test needs one crew member already outside and one still aboard but being pulled, as the
    // returning shield treats them differently.
    ASSERT_FALSE(far->getIsOutsideByVacuum());

    stats->setShield(stats->getMaxShield());
    const Point drifting = near->getPosition();
    host.wait(1);
    EXPECT_FALSE(far->getIsVacuumEnabled());
    EXPECT_NE(near->getPosition(), drifting);
    EXPECT_TRUE(host.waitUntil([&] { return near->getIsDead(); }, 4.5f));
    EXPECT_FALSE(far->isDyingOrDead());
}

TEST_F(DamageManagerTest, AnEngineerMendsABreachAndItsWallStandsAgain) {
    const Point wall = outerWall();
    damages->spawnVacuumAtTile(wall, kDirectionSW);
    ASSERT_EQ(damages->getVacuums().size(), 1u);
    KVTMXLayer* walls = layer->getWallLayer();
    EXPECT_FALSE(walls->tileAt(wall)->isVisible());

    CrewMember* engineer = hireAt(wall - Point(0, 1));
    engineer->setAssignmentType(kAssignmentEng);
    engineer->setSkillLevels(HVResource::create(30, 0, 0));
    // The breach reaches two tiles to either side of the wall's middle, where the engineer is
    // placed, so a smaller skill radius could leave its ends unmended.
    ASSERT_GE(engineer->skillRadius(), 2);
    EXPECT_TRUE(host.waitUntil([&] { return damages->getVacuums().empty(); }, 120));
    EXPECT_TRUE(damages->getTileDamages().empty());
    for (int dx = -2; dx <= 2; ++dx) EXPECT_TRUE(walls->tileAt(wall + Point(dx, 0))->isVisible());
}

TEST_F(DamageManagerTest, AFireThatABreachPutsOutNoLongerKeepsItsRoomOffline) {
    const Point wall = outerWall();
    const Point inRoom = findTile([&](Point tile) {
        return layer->isWalkable(tile) && game->roomContainingTile(tile) && tile.distanceTo(wall) < 7;
    });
    HVRoom* room = game->roomContainingTile(inRoom);
    ASSERT_TRUE(room);
    for (const AStarNode& node : layer->getWalkableGrid()->nodes()) {
        const Point tile = node.getPosition();
        // Fires are lit in the room only until it goes offline. All of them lie within 8 tiles of
        // the wall, near enough for the breach to put out, which the checks below rely on.
        if (room->online() && layer->isWalkable(tile) && game->roomContainingTile(tile) == room &&
            tile.distanceTo(wall) < 8) {
            damages->addFireDamage(100, tile);
        }
    }
    ASSERT_TRUE(room->offline());

    damages->spawnVacuumAtTile(wall, kDirectionSW);
    ASSERT_EQ(damages->getVacuums().size(), 1u);
    game->getShipStats()->setShield(0);
    damages->updateVacuums();
    EXPECT_TRUE(damages->getFireDamages().empty());
    EXPECT_TRUE(room->getTileDamages().empty());
    EXPECT_TRUE(room->online());
}

TEST_F(DamageManagerTest, ASmallExplosionStandsOnItsTile) {
    KVTMXTiledMap* map = layer->getTileMap();
    const Point tile = openFloor();
    const std::size_t before = map->getChildren().size();
    ExplosionManager::sharedManager()->explosionAtTile(tile, 0);
    ASSERT_EQ(map->getChildren().size(), before + 1);
    // The explosion is taken to be the last child, as the count has just shown that exactly one
    // was added.
    EXPECT_EQ(map->getChildren().back()->getPosition(), map->centerForTileCoord(tile));
}

TEST_F(DamageManagerTest, RemovingAFireThatIsGoneSparesTheOneLitSince) {
    const Point tile = openFloor();
    // The reference keeps the removed fire alive, so the second removal passes a valid object
    // whose address the fresh fire cannot have taken over. Removal has to go by the object and not
    // by its tile, since both fires share one.
    const Ref<HVDamage> old = damages->addFireDamage(10, tile);
    damages->removeFireDamage(old);
    const HVDamage* fresh = damages->addFireDamage(10, tile);
    damages->removeFireDamage(old);
    EXPECT_EQ(damages->fireDamageAtTile(tile), fresh);
    EXPECT_TRUE(layer->isFireAtTile(tile));
}

TEST_F(DamageManagerTest, AllDamageSurvivesALoadAndBadEntriesAreSkipped) {
    damages->spawnVacuumAtTile(outerWall(), kDirectionSW);
    damages->addTileDamage(7.25f, game->builtRoomWithId("bridge")->getCornerTileNE());
    damages->addFireDamage(25.5f, openFloor());
    const Value saved = damages->dataDict();
    // The four entries are the version "v" and the lists of damages, fires and vacuums.
    ASSERT_EQ(saved.size(), 4u);
    reload();
    EXPECT_EQ(damages->dataDict(), saved);

    damages->loadDict(Value::dict({{"v", 1}, {"fires", "{9,9};40"}}));
    // Each entry here is bad in its own way, such as a negative tile, one far off the map, text
    // that is no tile, or missing fields. They are skipped one by one, and the damage already
    // present is not cleared either.
    damages->loadDict(Value::dict(
        {{"v", 2}, {"damages", "{-1,3};9:{1e9,2};9:junk;9"}, {"fires", "{3,3};1;2::"}, {"vacuums", "{20,20};9"}}));
    EXPECT_EQ(damages->dataDict(), saved);
}

}  // namespace
}  // namespace halvane
