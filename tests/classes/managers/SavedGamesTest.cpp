#include "classes/KVDevice.h"
#include "classes/characters/CrewMember.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/scenes/GameLayer.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

class SavedGamesTest : public GameTest {
protected:
    SavedGamesTest() {
        const Value missions = Value::dict();
        for (const char* id : {"mission-00", "mission-10", "mission-15", "p2m3-loyalties"}) {
            missions.set(id, Value::dict({{"id", id}, {"locked", true}}));
        }
        writeAsset("missions.plist", serializePropertyList(missions));
    }

    void restore(std::initializer_list<Value::Entry> state) {
        game->resetAll();
        game->updateStateWithDict(Value::dict(state));
    }
    static Value missionState(const std::vector<std::string>& unlocked, const std::vector<std::string>& completed) {
        return Value::dict(
            {{"unlocked", Value::arrayOfStrings(unlocked)}, {"completed", Value::arrayOfStrings(completed)}});
    }
    void settle() {
        host.step();
        ASSERT_TRUE(host.waitUntil([] { return !Director::shared().isChangingScene(); }));
        host.step();
    }

    GameManager* game = GameManager::sharedManager();
    KVDevice* device = KVDevice::sharedInstance();
};

TEST_F(SavedGamesTest, EachVersionNamesItsShip) {
    struct Case {
        int version, size, model;
        ShipSize expectedSize;
        int expectedModel;
        const char* expectedUniform;
    };
    const Case cases[] = {
        {2, 0, 3, kShipSizeMedium, 3, ""},  {2, 1, 0, kShipSizeSmall, 1, ""},       {3, 0, 4, kShipSizeSmall, 2, ""},
        {3, 1, -5, kShipSizeMedium, 1, ""}, {4, 1, 9, kShipSizeMedium, 4, "_tech"},
    };
    for (const Case& c : cases) {
        restore({{"v", c.version}, {"shsz", c.size}, {"shmd", c.model}, {"cut", "_tech"}});
        EXPECT_EQ(game->getShipSize(), c.expectedSize) << c.model;
        EXPECT_EQ(game->getShipModel(), c.expectedModel) << c.model;
        EXPECT_EQ(game->getCrewUniformType(), c.expectedUniform) << c.model;
    }
}

TEST_F(SavedGamesTest, TheCampaignDecidesHomeAndWhatIsOpen) {
    restore({{"v", 3}, {"mst", missionState({"mission-15", "unknown"}, {})}});
    EXPECT_EQ(game->getCurrentLocationId(), "noorfoo");
    restore({{"v", 1}, {"sys", 1}, {"mst", missionState({"mission-15"}, {})}});
    EXPECT_EQ(game->getCurrentLocationId(), "earth");
    EXPECT_TRUE(game->locationById("deimos")["locked"].asBool());

    restore({{"v", 3}, {"mst", missionState({"mission-15"}, {"mission-15", "mission-10"})}});
    EXPECT_EQ(game->getCurrentLocationId(), "earth");
    EXPECT_FALSE(game->locationById("deimos")["locked"].asBool(true));
    EXPECT_FALSE(MissionManager::sharedManager()->missionById("p2m3-loyalties")["locked"].asBool(true));
}

TEST_F(SavedGamesTest, BadValuesAreSkippedOrClamped) {
    game->setMaxTokens(2);
    restore({{"v", 3},
             {"dflv", 70},
             {"sys", 900},
             {"shtp", -1},
             {"time", std::nan("")},
             {"cap", Value::array()},
             {"mvar", "text"},
             {"tks", Value::array({1, "a", Value::dict(), "b", "c"})}});
    EXPECT_EQ(game->getDifficultyLevel(), kDifficultyHard);
    EXPECT_EQ(game->getCurrentSystemIndex(), game->getSystems().size() - 1);
    EXPECT_EQ(game->getShipType(), 0);
    EXPECT_EQ(game->getElapsedGameTime(), 0.1);
    EXPECT_EQ(game->getCaptainName(), "Captain Name");
    EXPECT_TRUE(game->getMissionVariables().isDict());
    ASSERT_EQ(game->getTokenChest().size(), 2u);
    EXPECT_EQ(game->getTokenChest()[1].name, "b");
}

TEST_F(SavedGamesTest, SaveLoadAndSaveAgainGivesTheSameState) {
    const Weak<GameLayer> first = startGame(kShipSizeMedium, 3);
    game->setShipName("Ré <%s> & co");
    game->setDifficultyLevel(kDifficultyMedium);
    game->removeToken("token_sci_1");
    game->getMissionVariables().set("met_envoy", "yes");
    game->lockLocation("europa", false);
    MissionManager::sharedManager()->missionById("mission-00").set("completed", true);
    ASSERT_TRUE(game->saveGameWithIndex(2));

    game->setShipName("Changed");
    ASSERT_TRUE(game->loadGameWithIndex(2));
    ASSERT_TRUE(game->saveGameWithIndex(3));
    const Value before = device->gameDictWithIndex(2)["st"];
    const Value after = device->gameDictWithIndex(3)["st"];
    EXPECT_EQ(before["tks"].size(), 11u);
    after.set("last", before["last"]);
    EXPECT_EQ(serializePropertyList(after), serializePropertyList(before));

    settle();
    EXPECT_EQ(first.get(), nullptr) << "the earlier game is freed";
}

TEST_F(SavedGamesTest, AnUnplayableSlotLeavesTheRunningGameAlone) {
    const GameLayer* layer = startGame();
    device->writeDictWithIndex(Value::dict({{"shp", Value::dict()}}), 1);
    device->writeDictWithIndex(Value::dict({{"st", Value::dict({{"v", 3}, {"shsz", 3}})}}), 2);
    for (const int slot : {1, 2, 3}) EXPECT_FALSE(game->loadGameWithIndex(slot));
    EXPECT_FALSE(Director::shared().isChangingScene());
    EXPECT_EQ(GameManager::gameLayer(), layer);
    EXPECT_TRUE(game->saveGameWithIndex(0));
}

TEST_F(SavedGamesTest, TheNextLevelKeepsCrewAndClockButANewGameDoesNot) {
    startGame(kShipSizeSmall, 2);
    game->setElapsedGameTime(500);
    game->getCrewMembers().at(0)->setFirstName("Ada");
    game->endGameTransferToNextLevel();
    EXPECT_EQ(game->getTransferShipSize(), kShipSizeMedium);
    EXPECT_EQ(game->getTransferDifficultyLevel(), kDifficultyEasy);

    game->runSceneWithID(kSceneGame);
    settle();
    ASSERT_EQ(game->getCrewMembers().size(), 1u);
    EXPECT_EQ(game->getCrewMembers()[0]->getFirstName(), "Ada");
    EXPECT_EQ(game->getTokenChest().size(), 12u);
    EXPECT_GE(game->getElapsedGameTime(), 500);

    game->setLoadState(kLoadStateNewGame);
    game->runSceneWithID(kSceneGame);
    EXPECT_LT(game->getElapsedGameTime(), 1);
}

}  // namespace
}  // namespace halvane
