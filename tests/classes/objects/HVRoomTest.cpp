#include "classes/KVDevice.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/RoomManager.h"
#include "classes/objects/HVWeapon.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

class HVRoomTest : public ShipTest {
protected:
    std::vector<bool> walls() const {
        std::vector<bool> marks;
        for (const AStarNode& node : layer->getWalkableGrid()->nodes()) marks.push_back(node.getIsWall());
        return marks;
    }

    /// Buys the upgrade that gives the bonus.
    static void unlock(HVRoom* room, const std::string& bonusKey) {
        for (const Value& upgrade : room->getUpgrades().items()) {
            if (upgrade["UpgradeBonusKey"].asString() == bonusKey) upgrade.set("State", "unlocked");
        }
        room->refreshUpgrades();
    }
};

TEST_F(HVRoomTest, DestroyingARoomUndoesItsBuildingAndUpgrades) {
    const std::vector<bool> bare = walls();
    const std::size_t slots = game->getEmptyRooms().size();
    Ref<HVRoom> laser = build("laser");
    const CrewMember* gunner = staff(laser);
    unlock(laser, "BonusWeaponDamage_laser");
    EXPECT_NE(walls(), bare);
    EXPECT_FALSE(laser->getUseTiles().empty());
    EXPECT_EQ(game->availableRoomTypeWithId("laser"), nullptr);
    EXPECT_GT(game->bonusFloatForKey("BonusWeaponDamage_laser"), 1);

    laser->destroyRoom();
    EXPECT_EQ(walls(), bare);
    EXPECT_EQ(game->getEmptyRooms().size(), slots);
    EXPECT_EQ(gunner->getRoomAssignment(), nullptr);
    EXPECT_EQ(game->bonusFloatForKey("BonusWeaponDamage_laser"), 1);
    for (const HVWeapon* weapon : game->getCombatWeapons()) EXPECT_NE(weapon->getWeaponId(), "laser");
    EXPECT_EQ(build("laser")->dataDict()["upgs"].size(), 1u);
}

TEST_F(HVRoomTest, APreviewLeavesTheShipsGridAlone) {
    const std::vector<bool> before = walls();
    HVRoom* type = game->anyRoomTypeWithId("laser");
    KVTMXTiledMap* preview = KVTMXTiledMap::create(type->getTilemapFilename());
    HVRoom::MachineSprites sprites;
    type->populateTilemap(preview, sprites, {0, 0, 10, 8}, true);
    EXPECT_EQ(sprites.size(), 4u);
    EXPECT_EQ(walls(), before);
}

TEST_F(HVRoomTest, MachinesIdleAndAUseRunsOnceUnlessTheMachineIsBusy) {
    HVRoom* lab = build("lab");
    unlock(lab, lab->getUpgrades().at(1)["UpgradeBonusKey"].asString());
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
    const auto seconds = [&] { return parts->getActionByTag(kNoTag)->getDuration(); };
    constexpr float kForever = std::numeric_limits<float>::infinity();
    EXPECT_EQ(seconds(), kForever);
    lab->runUseAnimationForUpgrade(1);
    const float use = seconds();
    ASSERT_LT(use, kForever);
    host.wait(use / 2);
    lab->runUseAnimationForUpgrade(1);
    host.wait(use / 2 + 0.1f);
    EXPECT_EQ(seconds(), kForever) << "a busy machine is not started again, and goes back to idle when it is done";

    // Without the memory for it nothing moves, but the machines stand.
    KVDevice::sharedInstance()->setIsHighMem(false);
    HVRoom* medical = build("medical");
    EXPECT_FALSE(medical->getMachineSprites().empty());
    for (const auto& [key, machine] : medical->getMachineSprites()) EXPECT_EQ(machine->getChildByTag(121), nullptr);
    KVDevice::sharedInstance()->setIsHighMem(true);
}

TEST_F(HVRoomTest, OutputComesFromTheCrewInsideAndFromTheCoreRooms) {
    HVRoom* laser = build("laser");
    CrewMember* gunner = staff(laser);
    EXPECT_EQ(laser->currentRoomOutput(), 25);
    staff(game->builtRoomWithId("bridge"))->setIsCaptain(true);
    for (int i = 0; i < 4; ++i) staff(game->builtRoomWithId("engine"));
    EXPECT_EQ(laser->currentRoomOutput(), 62.5f);
    EXPECT_EQ(game->builtRoomWithId("engine")->currentRoomOutput(), 99);
    EXPECT_EQ(game->getShipStats()->currentShieldOutput(), 75);

    gunner->setPosition(layer->getTileMap()->centerForTileCoord(game->builtRoomWithId("bridge")->centerTileCoord()));
    EXPECT_EQ(laser->currentRoomOutput(), 37.5f);
}

TEST_F(HVRoomTest, AQueuedChangeCountsUpAndThenChargesTheWeapon) {
    HVRoom* laser = build("laser");
    staff(laser);
    std::set<std::string> shown;
    for (int frame = 0; frame < 400; ++frame) {
        RoomManager::sharedManager()->update(HeadlessHost::kStep);
        shown.insert(laser->getRoomChargeRateLabel()->getString());
    }
    EXPECT_EQ(shown.size(), 26u);  // 0 % to 25 %

    HVWeapon* weapon = laser->getWeapons().front();
    weapon->startRecharge();
    weapon->update(0.4f);
    EXPECT_EQ(weapon->getCharge(), 0);
    weapon->update(0.2f);
    EXPECT_FLOAT_EQ(weapon->getCharge(), weapon->getRechargeRate() * 1.5f * 0.25f);
}

TEST_F(HVRoomTest, AFinishedTokenWaitsUntilTheChestHasRoom) {
    HVRoom* laser = build("laser");
    const CrewMember* worker = staff(laser);
    laser->setCurrentProdToken("token_tac_1");
    const int cost = game->tokenCostByName("token_tac_1");
    for (int second = 0; second < cost; ++second) laser->update(1);
    EXPECT_EQ(laser->getIconToken(), nullptr);
    for (int second = 0; second < 5; ++second) laser->update(1);
    EXPECT_NE(laser->getIconToken(), nullptr);
    EXPECT_EQ(laser->getTokenProductionAmount(), cost + 1);

    while (game->addToken("token_eng_1")) continue;
    laser->retrieveToken();
    EXPECT_EQ(laser->getCurrentProdToken(), "token_tac_1");

    game->getTokenChest().clear();
    const float experience = worker->getBp();
    laser->retrieveToken();
    EXPECT_EQ(game->numTokensOfType("token_tac_1"), 1);
    EXPECT_EQ(laser->getCurrentProdToken(), "");
    EXPECT_EQ(worker->getBp(), experience + static_cast<float>(cost));
}

TEST_F(HVRoomTest, ThreeHundredDamageTakesARoomAndItsBonusOffline) {
    HVRoom* armory = build("armory");
    CrewMember* crew = hireAt(armory->getCornerTileNE());
    const float plainMaximum = crew->getHpMax();
    crew->setHp(plainMaximum / 2);
    unlock(armory, "BonusCrewHPMax_sci");
    EXPECT_GT(crew->getHpMax(), plainMaximum);
    EXPECT_FLOAT_EQ(crew->getHp(), crew->getHpMax() / 2);

    DamageManager* damages = DamageManager::sharedManager();
    damages->addFireDamage(100, armory->openTileFromTile(kNoTile));
    damages->addFireDamage(100, armory->openTileFromTile(kNoTile));
    HVDamage* last = damages->addFireDamage(99, armory->openTileFromTile(kNoTile));
    EXPECT_TRUE(armory->online());
    damages->addFireDamage(1, last->getTileCoord());
    EXPECT_TRUE(armory->offline());
    EXPECT_FLOAT_EQ(crew->getHp(), plainMaximum / 2);

    damages->removeFireDamage(last);
    EXPECT_TRUE(armory->online());
    EXPECT_GT(crew->getHpMax(), plainMaximum);
}

TEST_F(HVRoomTest, UpgradesAndTheHitPointsThatTheyAllowSurviveALoad) {
    HVRoom* armory = build("armory");
    unlock(armory, "BonusCrewHPMax_sci");
    CrewMember* captain = game->getCrewMembers().front();
    const float hp = captain->getHpMax() - 1;
    captain->setHp(hp);
    const Value before = armory->dataDict();

    reload();
    armory = game->builtRoomWithId("armory");
    ASSERT_NE(armory, nullptr);
    EXPECT_EQ(armory->dataDict()["upgs"], before["upgs"]);
    EXPECT_EQ(armory->dataDict()["ct"], before["ct"]);
    EXPECT_FLOAT_EQ(game->getCrewMembers().front()->getHp(), hp);
}

}  // namespace
}  // namespace halvane
