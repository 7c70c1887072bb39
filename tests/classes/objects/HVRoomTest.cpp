/*
 * Builds rooms on a headless ship and checks what they leave in shared state: the walking grid,
 * the game's bonuses and lists of slots, the crew's hit points, and the queue in which rooms show
 * changes of their charge rate. The tests drive time by hand, either through the host, which runs
 * animations and the end of a frame, or by calling update on a room or on the RoomManager
 * directly. Several tests first plant a known value or take a snapshot, act, and then compare. The
 * fixture's two helpers supply the grid snapshot and a bought upgrade.
 */
#include "classes/KVDevice.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/RoomManager.h"
#include "classes/objects/HVWeapon.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

class HVRoomTest : public ShipTest {
protected:
    // One flag for each node, in the grid's own order, so that two snapshots are equal only if no
    // cell changed between wall and floor.
    std::vector<bool> walls() const {
        std::vector<bool> marks;
        for (const AStarNode& node : layer->getWalkableGrid()->nodes()) marks.push_back(node.getIsWall());
        return marks;
    }

    /// Buys the upgrade that gives the bonus.
    static void unlock(HVRoom* room, const std::string& bonusKey) {
        for (const Value& upgrade : room->getUpgrades().items()) {
            // Writes the state straight into the room's upgrade data. A key that no upgrade
            // carries changes nothing and reports nothing, so callers check the bonus itself where
            // it matters.
            if (upgrade["UpgradeBonusKey"].asString() == bonusKey) upgrade.set("State", "unlocked");
        }
        // The loop changes data only; this call makes the room take the new states into account,
        // so it has to come after the loop.
        room->refreshUpgrades();
    }
};

TEST_F(HVRoomTest, DestroyingARoomUndoesItsBuildingAndUpgrades) {
    // Taken before the room is built, so that the same snapshot proves both that building changed
    // the grid and that destroying put it back.
    const std::vector<bool> bare = walls();
    const std::size_t slots = game->getEmptyRooms().size();
    // Held by a Ref because the game lets go of the room when it is destroyed, while this test is
    // still calling into it.
    Ref<HVRoom> laser = build("laser");
    const CrewMember* gunner = staff(laser);
    unlock(laser, "BonusWeaponDamage_laser");
    EXPECT_NE(walls(), bare);
    EXPECT_FALSE(laser->getUseTiles().empty());
    EXPECT_EQ(game->availableRoomTypeWithId("laser"), nullptr);
    EXPECT_GT(game->bonusFloatForKey("BonusWeaponDamage_laser"), 1);
    // The slot has to be fetched while the room still stands, as it is compared with the fire's
    // room after the teardown.
    HVRoom* slot = laser->getEmptyRoom();
    HVDamage* fire = DamageManager::sharedManager()->addFireDamage(10, laser->openTileFromTile(kNoTile));

    laser->destroyRoom();
    EXPECT_EQ(walls(), bare);
    EXPECT_EQ(fire->getRoom(), slot) << "what still burns now burns in the slot";
    EXPECT_EQ(slot->getTileDamages().size(), 1u);
    EXPECT_EQ(game->getEmptyRooms().size(), slots);
    EXPECT_EQ(gunner->getRoomAssignment(), nullptr);
    // The bonus is a multiplier, so 1 means no bonus, not 0.
    EXPECT_EQ(game->bonusFloatForKey("BonusWeaponDamage_laser"), 1);
    for (const HVWeapon* weapon : game->getCombatWeapons()) EXPECT_NE(weapon->getWeaponId(), "laser");
    EXPECT_EQ(build("laser")->dataDict()["upgs"].size(), 1u);

    // A hit-point bonus is a multiplier of its own, and goes with the room.
    HVRoom* armory = build("armory");
    unlock(armory, "BonusCrewHPMax_sci");
    // An ASSERT, because the last check expects 1 and would pass without proof if the upgrade had
    // never taken effect.
    ASSERT_GT(game->getHpMaxBonusCrew(), 1);
    armory->destroyRoom();
    EXPECT_EQ(game->getHpMaxBonusCrew(), 1);
}

TEST_F(HVRoomTest, ASlotStaysEmptyForARoomTypeThatTheGameDoesNotHave) {
    // As for a saved room whose type is gone from the tables.
    HVRoom* slot = game->getEmptyRooms().front();
    const std::size_t rooms = game->getRooms().size();
    // The result of the failed lookup goes straight into buildRoom, which has to refuse it before
    // it adds a room or uses up the slot. The two checks below cover both halves.
    EXPECT_EQ(slot->buildRoom(game->anyRoomTypeWithId("no_such_room"), layer->getTileMap(), layer->getWalkableGrid()),
              nullptr);
    EXPECT_EQ(game->getRooms().size(), rooms);
    EXPECT_EQ(game->getEmptyRooms().front(), slot);
}

TEST_F(HVRoomTest, APreviewLeavesTheShipsGridAlone) {
    const std::vector<bool> before = walls();
    HVRoom* type = game->anyRoomTypeWithId("laser");
    KVTMXTiledMap* preview = KVTMXTiledMap::create(type->getTilemapFilename());
    HVRoom::MachineSprites sprites;
    // Called on the room type, not on a built room, with a map and a sprite list that belong to
    // this test. Whatever is stamped must therefore stay out of the ship's grid, which walls()
    // reads.
    type->populateTilemap(preview, sprites, {0, 0, 10, 8}, true);
    EXPECT_EQ(sprites.size(), 4u);
    EXPECT_EQ(walls(), before);
}

TEST_F(HVRoomTest, AnEmptyMetaCellStampsAWallWhateverTheTilesetsFirstIds) {
    // The meta tiles of this room's map are counted from 1121, those of the ship's from 1.
    writeAsset("odd-room.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="isometric" renderorder="right-down" width="3" height="3" tilewidth="32" tileheight="16">
 <tileset firstgid="1" name="tileset-floors" tilewidth="32" tileheight="16" tilecount="1120" columns="32">
  <image source="tileset-floors.png" width="1024" height="560"/>
 </tileset>
 <tileset firstgid="1121" name="tileset-meta" tilewidth="32" tileheight="16" tilecount="16" columns="16">
  <image source="tileset-meta.png" width="512" height="16"/>
 </tileset>
 <layer name="Meta" width="3" height="3"><data encoding="csv">1121,0,1122,1122,1122,1122,1122,1122,1122</data></layer>
 <layer name="Floor" width="3" height="3"><data encoding="csv">1,1,1,1,1,1,1,1,1</data></layer>
</map>
)");
    KVTMXTiledMap* room = KVTMXTiledMap::create("odd-room.tmx");
    ASSERT_NE(room, nullptr);
    // The offset of (1, 1) puts the middle cell of the 3 by 3 room on a floor tile that is known
    // to be open.
    const Point origin = openFloor() - Point(1, 1);
    // Cells run row by row, so the top row is 1121, 0, 1122. With a first id of 1121 these are
    // index 1, nothing, and index 2. A copy that took the raw ids, or assumed a first id of 1,
    // would misread all of them.
    HVRoom::updateTileMap(layer->getTileMap(), room, origin, layer->getWalkableGrid());
    EXPECT_TRUE(layer->isWall(origin)) << "index 1";
    EXPECT_TRUE(layer->isWall(origin + Point(1, 0))) << "the empty cell";
    // The empty cell becomes a wall in the grid, but the map's own cell stays empty; the two are
    // not to be derived from each other.
    EXPECT_EQ(layer->getTileMap()->layerNamed("Meta")->tileGIDAt(origin + Point(1, 0)), 0u);
    EXPECT_TRUE(layer->isWalkable(origin + Point(2, 0)));
    // The id is counted anew for the ship's map: 1122 - 1121 + 1 = 2, since the ship's meta tiles
    // start at 1.
    EXPECT_EQ(layer->getTileMap()->layerNamed("Meta")->tileGIDAt(origin + Point(2, 0)), 2u);
}

TEST_F(HVRoomTest, MachinesIdleAndAUseRunsOnceUnlessTheMachineIsBusy) {
    HVRoom* lab = build("lab");
    // The key is read from the room's second upgrade, the one that index 1 stands for in the calls
    // below, so the test does not depend on its name.
    unlock(lab, lab->getUpgrades().at(1)["UpgradeBonusKey"].asString());
    // Gives 0 both for a machine without moving parts and for one whose parts are hidden. A
    // machine that is missing altogether makes at() throw instead.
    const auto moving = [&](int index) {
        const Sprite* machine = lab->getMachineSprites().at(formatText("%d_%d", lab->getGuid(), index));
        const Node* parts = machine->getChildByTag(121);
        return parts && parts->isVisible() ? parts->numberOfRunningActions() : 0u;
    };
    host.step();
    EXPECT_EQ(moving(0), 1u) << "the idle animation";
    EXPECT_EQ(moving(1), 1u);

    // The use animation runs once and then gives way to the idle one, which runs for ever.
    const Node* parts = lab->getMachineSprites().at(formatText("%d_1", lab->getGuid()))->getChildByTag(121);
    // The length of the running action tells the two animations apart: infinite is idle, finite is
    // in use. An action must be running, as the pointer is not checked.
    const auto seconds = [&] { return parts->getActionByTag(kNoTag)->getDuration(); };
    constexpr float kForever = std::numeric_limits<float>::infinity();
    EXPECT_EQ(seconds(), kForever);
    lab->runUseAnimationForUpgrade(1);
    const float use = seconds();
    ASSERT_LT(use, kForever);
    // The second request comes half way through. If it restarted the animation, the use would last
    // until 1.5 times its length; the check at its length plus 0.1 s would then still find a
    // finite action.
    host.wait(use / 2);
    lab->runUseAnimationForUpgrade(1);
    host.wait(use / 2 + 0.1f);
    EXPECT_EQ(seconds(), kForever) << "a busy machine is not started again, and goes back to idle when it is done";

    // A use that another animation cuts short never comes to its end, and must not leave the machine busy.
    lab->runUseAnimationForUpgrade(1);
    ASSERT_LT(seconds(), kForever);
    // Replaces the use animation before it can finish, so nothing that waits for its end will run.
    // The next request is accepted only if the busy mark is cleared here as well.
    lab->runAllIdleAnimation();
    ASSERT_EQ(seconds(), kForever);
    lab->runUseAnimationForUpgrade(1);
    EXPECT_LT(seconds(), kForever);

    // Without the memory for it nothing moves, but the machines stand.
    KVDevice::sharedInstance()->setIsHighMem(false);
    HVRoom* medical = build("medical");
    EXPECT_FALSE(medical->getMachineSprites().empty());
    for (const auto& [key, machine] : medical->getMachineSprites()) EXPECT_EQ(machine->getChildByTag(121), nullptr);
    // The device object is shared, so the setting is put back. The checks above do not abort the
    // test when they fail, so this line is still reached.
    KVDevice::sharedInstance()->setIsHighMem(true);
}

TEST_F(HVRoomTest, OutputComesFromTheCrewInsideAndFromTheCoreRooms) {
    HVRoom* laser = build("laser");
    CrewMember* gunner = staff(laser);
    EXPECT_EQ(laser->currentRoomOutput(), 25);
    staff(game->builtRoomWithId("bridge"))->setIsCaptain(true);
    for (int i = 0; i < 4; ++i) staff(game->builtRoomWithId("engine"));
    // The gunner gives 25 and the staffed core rooms the other 37.5. When the gunner leaves,
    // exactly that 37.5 is left.
    EXPECT_EQ(laser->currentRoomOutput(), 62.5f);
    EXPECT_EQ(game->builtRoomWithId("engine")->currentRoomOutput(), 99);
    EXPECT_EQ(game->getShipStats()->currentShieldOutput(), 75);

    // Moves the gunner without touching the room assignment: output counts who stands in the room,
    // not who is assigned to it.
    gunner->setPosition(layer->getTileMap()->centerForTileCoord(game->builtRoomWithId("bridge")->centerTileCoord()));
    EXPECT_EQ(laser->currentRoomOutput(), 37.5f);
}

TEST_F(HVRoomTest, AChangeShowsItsFiguresAPauseLongBeforeAndAfterTheCount) {
    HVRoom* laser = build("laser");
    // Ticks the label until it reports that the change is done. The limit of 10 s ends the loop if
    // it never does.
    const auto runOut = [&] {
        float seconds = 0;
        while (!laser->updateChargeRateLabel(HeadlessHost::kStep) && seconds < 10) seconds += HeadlessHost::kStep;
        return seconds;
    };
    // Run to its end first, so that the change under test starts from a settled 40.
    laser->updateChargeRate(40);
    runOut();

    // 1 s at 40, three steps of 0.05 s to 43, then 1 s more before the label goes and the change is done.
    laser->updateChargeRate(43);
    // The first figure is read before any tick, since the loop below records a text only when it
    // differs from the last one.
    std::vector<std::string> shown{laser->getRoomChargeRateLabel()->getString()};
    float seconds = 0;
    float reached = 0;
    while (!laser->updateChargeRateLabel(HeadlessHost::kStep) && seconds < 10) {
        seconds += HeadlessHost::kStep;
        if (const std::string text = laser->getRoomChargeRateLabel()->getString(); text != shown.back()) {
            shown.push_back(text);
            reached = seconds;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"40%", "41%", "42%", "43%"}));
    EXPECT_NEAR(reached, 1.15f, 0.05f);
    // The tick that reports the end is not added to the time, which is one reason for the
    // tolerance.
    EXPECT_NEAR(seconds, reached + 1, 0.05f) << "the change is not over while the figures still show";
    EXPECT_FALSE(laser->getRoomChargeRateLabel()->isVisible());
}

TEST_F(HVRoomTest, ACountToAFractionalTargetStopsThereAndHides) {
    HVRoom* laser = build("laser");
    const auto runOut = [&] {
        float seconds = 0;
        while (!laser->updateChargeRateLabel(HeadlessHost::kStep) && seconds < 10) seconds += HeadlessHost::kStep;
    };
    laser->updateChargeRate(40);
    runOut();

    // Whole steps from 40 go by way of 39 and 38 and would then jump over 37.5. The count has to
    // stop on the target itself, which the label rounds to 38%.
    laser->updateChargeRate(37.5f);
    runOut();
    EXPECT_EQ(laser->getRoomChargeRateLabel()->getString(), "38%");
    // Nothing else refreshes the figures while another change waits in the queue: they must come to rest.
    for (float seconds = 0; seconds < 1.5f; seconds += HeadlessHost::kStep) {
        // Ticks on after the change is done, without looking at the result. A count that had
        // missed its target would go on altering the text here.
        laser->updateChargeRateLabel(HeadlessHost::kStep);
        EXPECT_EQ(laser->getRoomChargeRateLabel()->getString(), "38%");
    }
    // Only the text is rounded; the rate that the room works with keeps its fraction.
    EXPECT_EQ(laser->getCurrentChargeRate(), 37.5f);
    EXPECT_FALSE(laser->getRoomChargeRateLabel()->isVisible());
}

TEST_F(HVRoomTest, QueuedChangesShowOneAfterTheOtherAndThenChargeTheWeapon) {
    HVRoom* laser = build("laser");
    HVRoom* lab = build("lab");
    // Nobody in the bridge or the engine room, so that each room counts from 0 to a whole 25.
    const Point aside =
        findTile([&](Point tile) { return layer->isWalkable(tile) && !game->roomContainingTile(tile); });
    for (CrewMember* crew : game->getCrewMembers()) crew->setPosition(layer->getTileMap()->centerForTileCoord(aside));
    // Both rooms take their empty state as the starting point now, after the crew has been moved
    // out. Otherwise the counts would not begin at 0.
    laser->refreshChargeRate();
    lab->refreshChargeRate();
    RoomManager* rooms = RoomManager::sharedManager();
    // Drops the changes that building the rooms and moving the crew may have queued, so that the
    // two below are the first.
    rooms->clearQueue();
    staff(laser);
    staff(lab);  // both within one frame

    std::set<std::string> shown;
    float laserDone = 0;
    float labStarts = 0;
    float seconds = 0;
    for (int frame = 0; frame < 600; ++frame) {
        rooms->update(HeadlessHost::kStep);
        seconds += HeadlessHost::kStep;
        if (!laserDone) shown.insert(laser->getRoomChargeRateLabel()->getString());
        // The label may be hidden before its change begins, so a hidden label counts as the end
        // only after a second text has been seen.
        if (!laserDone && shown.size() > 1 && !laser->getRoomChargeRateLabel()->isVisible()) laserDone = seconds;
        // getRoomChargeRate() takes the new target as soon as a change begins, not when the count
        // arrives, so this catches the start of the lab's turn.
        if (!labStarts && lab->getRoomChargeRate() == 25) labStarts = seconds;
    }
    EXPECT_EQ(shown.size(), 26u);  // 0 % to 25 %
    // At most 0.2 s in the queue, 1 s before the count, 24 steps of 0.05 s, 1 s after it.
    EXPECT_GT(laserDone, 3.15f);
    // The three parts after the queue make 1 + 1.2 + 1 = 3.2 s, and a full wait in the queue makes
    // it 3.4 s. The bounds add a little for whole frames.
    EXPECT_LT(laserDone, 3.5f);
    ASSERT_GT(labStarts, 0);
    EXPECT_GE(labStarts, laserDone + 0.2f - HeadlessHost::kStep) << "the lab waits until the laser's figures are gone";

    HVWeapon* weapon = laser->getWeapons().front();
    weapon->startRecharge();
    weapon->update(0.4f);
    // Charge comes in portions, not with each update: nothing after 0.4 s, then a first portion
    // once 0.6 s have passed. Its last factor, 0.25, is the room's 25 %.
    EXPECT_EQ(weapon->getCharge(), 0);
    weapon->update(0.2f);
    EXPECT_FLOAT_EQ(weapon->getCharge(), weapon->getRechargeRate() * 1.5f * 0.25f);
}

TEST_F(HVRoomTest, ARoomTornDownWhileItsChangeShowsLetsTheQueueGoOn) {
    HVRoom* laser = build("laser");
    HVRoom* lab = build("lab");
    RoomManager* rooms = RoomManager::sharedManager();
    rooms->clearQueue();
    staff(laser);
    staff(lab);
    for (int frame = 0; frame < 20; ++frame) rooms->update(HeadlessHost::kStep);
    // Makes sure that the laser's change is really on show, and not still waiting, when the room
    // is torn down.
    ASSERT_TRUE(laser->getRoomChargeRateLabel()->isVisible());
    const float labBefore = lab->getRoomChargeRate();

    // The queue is still waiting for this room's label to finish. After the next step the pointer
    // must not be used again.
    laser->destroyRoom();
    host.step();  // the room is gone at the end of the frame
    for (int frame = 0; frame < 30; ++frame) rooms->update(HeadlessHost::kStep);
    EXPECT_NE(lab->getRoomChargeRate(), labBefore) << "the lab's change is shown next";
}

TEST_F(HVRoomTest, AFinishedTokenWaitsUntilTheChestHasRoom) {
    HVRoom* laser = build("laser");
    const CrewMember* worker = staff(laser);
    laser->setCurrentProdToken("token_tac_1");
    const int cost = game->tokenCostByName("token_tac_1");
    for (int second = 0; second < cost; ++second) laser->update(1);
    EXPECT_EQ(laser->getIconToken(), nullptr);
    // One worker adds 1 a second. The cost alone is not enough, the next second finishes the
    // token, and the other four add nothing, hence cost + 1 below.
    for (int second = 0; second < 5; ++second) laser->update(1);
    ASSERT_NE(laser->getIconToken(), nullptr);
    EXPECT_EQ(laser->getTokenProductionAmount(), cost + 1);
    EXPECT_FALSE(laser->getIconToken()->isVisible()) << "until it has sprung up";
    host.wait(3);
    EXPECT_TRUE(laser->getIconToken()->isVisible());

    while (game->addToken("token_eng_1")) continue;
    // The loop above has filled the chest until it refused a token, so this one has nowhere to go
    // and the room must keep it.
    laser->retrieveToken();
    EXPECT_EQ(laser->getCurrentProdToken(), "token_tac_1");

    game->getTokenChest().clear();
    const float experience = worker->getBp();
    laser->retrieveToken();
    EXPECT_EQ(game->numTokensOfType("token_tac_1"), 1);
    EXPECT_EQ(laser->getCurrentProdToken(), "");
    // The worker earns the token's cost, not the cost + 1 that was counted, and earns it once
    // although retrieving was tried twice.
    EXPECT_EQ(worker->getBp(), experience + static_cast<float>(cost));
}

TEST_F(HVRoomTest, AFinishedTokenShowsEvenWithoutItsAnimation) {
    AssetManager::AnimationConfigs configs = AssetManager::sharedManager()->getAnimationConfigs();
    configs.erase("token_spawn");
    AssetManager::sharedManager()->setAnimationConfigs(configs);
    // Taking the configuration away is not enough, as an animation that was already loaded would
    // still be found in the cache.
    AnimationCache::shared().removeAnimationByName("token_spawn");

    HVRoom* laser = build("laser");
    staff(laser);
    laser->setCurrentProdToken("token_tac_1");
    // Runs until the token appears, whatever it costs; the limit only keeps a failure from looping
    // for ever.
    for (int second = 0; !laser->getIconToken() && second < 1000; ++second) laser->update(1);
    ASSERT_NE(laser->getIconToken(), nullptr);
    EXPECT_TRUE(laser->getIconToken()->isVisible()) << "else it could never be seen, nor collected";
}

TEST_F(HVRoomTest, ARoomWeighsItsDamageWhenARecordJoinsOrLeavesIt) {
    HVRoom* armory = build("armory");
    CrewMember* crew = hireAt(armory->getCornerTileNE());
    const float plainMaximum = crew->getHpMax();
    crew->setHp(plainMaximum / 2);
    unlock(armory, "BonusCrewHPMax_sci");
    EXPECT_GT(crew->getHpMax(), plainMaximum);
    // Hit points keep their share of the maximum: half of the plain maximum becomes half of the
    // raised one.
    EXPECT_FLOAT_EQ(crew->getHp(), crew->getHpMax() / 2);

    // A record joins the room before it burns, and a hit on it does not start the figures afresh.
    DamageManager* damages = DamageManager::sharedManager();
    std::vector<HVDamage*> fires{damages->addFireDamage(100, armory->openTileFromTile(kNoTile))};
    // A planted figure. If the room worked out its rate again, 40 would be replaced, so finding it
    // later proves that the room was left alone.
    armory->updateChargeRate(40);
    // Aimed at the tile of the first fire, so it adds to that record, 100 + 50 = 150, and does not
    // make a new one.
    damages->addFireDamage(50, fires[0]->getTileCoord());
    EXPECT_EQ(armory->getRoomChargeRate(), 40);

    // So two more fires of 100 find 150 and 250, and leave the room online with 350.
    for (int i = 0; i < 2; ++i) fires.push_back(damages->addFireDamage(100, armory->openTileFromTile(kNoTile)));
    EXPECT_TRUE(armory->online());

    // A fresh record finds 300 or more.
    HVDamage* last = damages->addFireDamage(1, armory->openTileFromTile(kNoTile));
    EXPECT_TRUE(armory->offline());
    // Going offline takes the bonus away, and the crew's half is now half of the plain maximum
    // again.
    EXPECT_FLOAT_EQ(crew->getHp(), plainMaximum / 2);

    damages->removeFireDamage(last);
    EXPECT_TRUE(armory->offline()) << "the other three still hold 350";
    armory->updateChargeRate(40);
    armory->removeTileDamage(last);
    EXPECT_EQ(armory->getRoomChargeRate(), 40) << "a record that the room no longer holds changes nothing";
    damages->removeFireDamage(fires[1]);
    // Without that fire the rest is 350 - 100 = 250, below the 300 that puts a room offline, and
    // the bonus returns with it.
    EXPECT_TRUE(armory->online());
    EXPECT_GT(crew->getHpMax(), plainMaximum);
}

TEST_F(HVRoomTest, UpgradesAndTheHitPointsThatTheyAllowSurviveALoad) {
    HVRoom* armory = build("armory");
    unlock(armory, "BonusCrewHPMax_sci");
    CrewMember* captain = game->getCrewMembers().front();
    // One below the raised maximum, so above the plain one. A load that restored the crew before
    // the bonus counted could cut this figure down.
    const float hp = captain->getHpMax() - 1;
    captain->setHp(hp);
    const Value before = armory->dataDict();

    reload();
    // The room is looked up again by its id, since the pointer from before the load belongs to the
    // old game.
    armory = game->builtRoomWithId("armory");
    ASSERT_NE(armory, nullptr);
    EXPECT_EQ(armory->dataDict()["upgs"], before["upgs"]);
    EXPECT_EQ(armory->dataDict()["ct"], before["ct"]);
    EXPECT_FLOAT_EQ(game->getCrewMembers().front()->getHp(), hp);
}

}  // namespace
}  // namespace halvane
