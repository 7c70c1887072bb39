/*
 * Tests the central game state: the token chest, difficulty, rooms, tasks, the galaxy, alien
 * animations, saving and the change of scenes. Where content matters, a test writes small property
 * lists as assets and calls setup, which reads them into the manager's tables. Others set the
 * manager's fields directly and query them. The last test runs the host's clock as well, because
 * scene changes take effect over frames.
 */
#include "classes/managers/GameManager.h"

#include "classes/KVDevice.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/AssetManager.h"
#include "classes/menus/GameOverMenu.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVTask.h"
#include "classes/objects/HVWeapon.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

class GameManagerTest : public GameTest {
protected:
    // Writes the table in property list form under the name that setup reads, so a test has to
    // call this before setup.
    void writeTable(const std::string& name, const Value& table) { writeAsset(name, serializePropertyList(table)); }

    GameManager* game = GameManager::sharedManager();
};

TEST_F(GameManagerTest, TheChestGivesUpTheVeryTokensAskedFor) {
    game->setMaxTokens(4);
    for (const char* name : {"a", "b", "a", "a"}) EXPECT_TRUE(game->addToken(name));
    EXPECT_FALSE(game->addToken("c"));
    // The chest now holds a, b, a, a and is full. This copy is kept so that single tokens can be
    // named later, even among those that share a name.
    const GameManager::TokenList full = game->getTokenChest();

    game->removeToken("a");
    // Tokens are matched by identity. The new "b" is not one of the chest's tokens, so the real
    // one stays; of full[0] and full[3], one has already gone with removeToken, and asking for it
    // again takes nothing else.
    game->reduceTokens({{"b"}, full[0], full[3]});
    EXPECT_EQ(game->getTokenChest(), (GameManager::TokenList{full[1], full[2]}));
    EXPECT_FALSE(game->hasToken("c"));
}

TEST_F(GameManagerTest, TokenTypesHaveTheirDefaults) {
    game->setTokenTypes(Value::dict({{"free", Value::dict({{"type", "sci"}})}}));
    EXPECT_EQ(game->tokenTypeByName("free"), kAssignmentSci);
    EXPECT_EQ(game->tokenCostByName("free"), 0);
    EXPECT_EQ(game->tokenTypeByName("unknown"), kAssignmentNone);
    // A name without an entry costs 100, whereas a known type that merely states no cost is free.
    EXPECT_EQ(game->tokenCostByName("unknown"), 100);
}

TEST_F(GameManagerTest, EachDifficultyCutsTheCrewAndIsRemembered) {
    for (int i = 0; i < 3; ++i) game->getRooms().emplace_back(HVRoom::create());
    // Three rooms give room for 10 at first, and the bumps cut that to 9, 8 and 6. The second 6
    // shows that a bump at the top level changes nothing.
    for (const int capacity : {10, 9, 8, 6, 6}) {
        EXPECT_EQ(game->maxCrew(), capacity);
        game->difficultyBumpToNextLevel();
    }
    game->setDifficultyLevel(kDifficultyEasy);
    game->difficultyBumpToNextLevel();
    EXPECT_EQ(game->difficultyMultiplier(), 2);
    // The store keeps the highest level reached, 3 from the loop above, although the current level
    // has since been lowered.
    EXPECT_EQ(KeyValueStore::shared().get("app.maxdiff").asInt(), 3);
}

TEST_F(GameManagerTest, RoomsAreFoundByTypeAndByTile) {
    HVRoom* room = HVRoom::create();
    room->setRoomTypeName("eng");
    room->setCorners({4, 4}, {6, 6});
    // Both lists get the same two rooms. The plain one comes first, so a search that simply took
    // the front room would fail.
    game->getRooms() = game->getEmptyRooms() = {HVRoom::create(), room};

    // The room's type "eng" is looked for inside the text asked for, where it is found in
    // "engineering". The reverse does not hold, so "en" finds nothing.
    EXPECT_EQ(game->builtRoomWithType("sci,engineering"), room);
    EXPECT_EQ(game->builtRoomWithType("en"), nullptr);
    EXPECT_EQ(game->roomContainingTile({6, 4}), room);
    EXPECT_EQ(game->roomContainingTile({7, 4}), nullptr);
    // An empty room also covers the tiles one past its high corner, so {7, 7} counts for corners
    // {4, 4} and {6, 6}. Its low side is not widened, and {3, 4} is outside.
    EXPECT_EQ(game->emptyRoomContainingTile({7, 7}), room);
    EXPECT_EQ(game->emptyRoomContainingTile({3, 4}), nullptr);
}

TEST_F(GameManagerTest, RoomTypesShareTasksButNotWeapons) {
    writeTable("weapons.plist", Value::dict({{"zap", Value::dict()}}));
    // No table is written for "absent", so of the three names two room types remain. The unknown
    // weapon and the task "Juggle" are passed over in the same way.
    writeTable("rooms-all.plist", Value::arrayOfStrings({"open", "absent", "shut"}));
    for (const std::string id : {"open", "shut"}) {
        writeTable(id + ".plist", Value::dict({{"locked", id == "shut"},
                                               {"weapons", Value::arrayOfStrings({"unknown", "zap"})},
                                               {"tasks", Value::arrayOfStrings({"Heal", "Juggle"})}}));
    }
    game->setup();

    ASSERT_EQ(game->getAllRoomTypes().size(), 2u);
    for (HVRoom* type : game->getAllRoomTypes()) {
        ASSERT_EQ(type->getWeapons().size(), 1u);
        // Each type owns a weapon of its own that carries the type's guid, while the task below is
        // the one object that the manager hands out.
        EXPECT_EQ(type->getWeapons()[0]->getRoomGuid(), type->getGuid());
        EXPECT_EQ(type->getAssignmentTasks(), GameManager::TaskList{game->taskWithCommand(kCrewCommandHeal)});
    }

    ASSERT_EQ(game->getLockedRoomTypes().size(), 1u);
    game->getLockedRoomTypes()[0]->setRoomId("Shut");
    // Ids are compared without regard to case, which is why both spellings differ from the file's.
    game->unlockRoomById("sHUT");
    EXPECT_TRUE(game->getLockedRoomTypes().empty());
    EXPECT_EQ(game->getAvailableRoomTypes(), game->getAllRoomTypes());
}

TEST_F(GameManagerTest, AResetForgetsLocksAndBonuses) {
    game->setupGalaxy();
    game->lockLocation("earth", true);
    game->setBonusValue(2.5f, "BonusShieldCapacity");
    game->setHpMaxBonusCrew(1.5f);
    game->setHpMaxBonusSentry(2);
    EXPECT_TRUE(game->currentLocation()["locked"].asBool());
    EXPECT_EQ(game->bonusFloatForKey("BonusShieldCapacity"), 2.5f);

    game->resetManager();
    EXPECT_FALSE(game->currentLocation()["locked"].asBool());
    // Bonuses are factors, so their neutral value after a reset is 1 and not 0.
    EXPECT_EQ(game->bonusFloatForKey("BonusShieldCapacity"), 1);
    EXPECT_EQ(game->getHpMaxBonusCrew(), 1);
    EXPECT_EQ(game->getHpMaxBonusSentry(), 1);
}

TEST_F(GameManagerTest, AlienAnimationsNameTheirFrames) {
    game->loadAnimations();
    const auto& configs = AssetManager::sharedManager()->getAnimationConfigs();
    const Value& shutdown = configs.at("alien_trilaxian_blue_shoot_shutdown_se");
    // A shutdown has no pictures of its own: it borrows those of the shooting animation and runs
    // them backwards, from 8 down to 1.
    EXPECT_EQ(shutdown["format"].asString(), "alien_trilaxian_blue_shoot_se_%03d.png");
    EXPECT_EQ(shutdown["frames"].asString(), "8,7,6,5,4,3,2,1");
    EXPECT_EQ(configs.at("alien_wwii_soldier_shoot_ne")["frames"].asString(), "8,9,10,11");
    EXPECT_TRUE(configs.contains("alien_grol_white_split"));
    EXPECT_TRUE(configs.contains("alien_cortexian_laying_faceup_ne"));
    EXPECT_FALSE(configs.contains("alien_cortexian_fire_death"));
}

TEST_F(GameManagerTest, SetupLaysTheGalaxyFlatAndKeepsTheSkillsItCannotRead) {
    const auto place = [](const char* id, int distance) { return Value::dict({{"id", id}, {"distance", distance}}); };
    const auto sector = [](const char* id, std::initializer_list<Value> places) {
        return Value::dict({{"id", id}, {"locations", Value::array(Value::Array(places))}});
    };
    // Two sectors hold a place with the id "dock", told apart by distance 1 and 2, so the test can
    // see which one the flat table keeps.
    const Value sectors = Value::array({sector("inner", {place("dock", 1)}), sector("outer", {place("dock", 2)})});
    writeTable("systems.plist", Value::array({Value::dict({{"id", "sol"}, {"sectors", sectors}})}));
    writeTable("skills.plist", Value::dict({{"skills_eng_10", Value::dict({{"title", "Old"}})}}));
    game->setup();
    // The second setup meets a list where a table is expected and must leave the skills of the
    // first setup in place.
    writeTable("skills.plist", Value::arrayOfStrings({"not", "a", "table"}));
    game->setup();

    EXPECT_EQ(game->locationById("dock")["distance"].asInt(), 2) << "the later of two places of one id";
    game->lockLocation("dock", true);
    EXPECT_TRUE(game->getSystems().at(0)["sectors"].at(1)["locations"].at(0)["locked"].asBool())
        << "the flat tables hold the very places of the galaxy";
    // The galaxy written here has no "earth", yet the current location keeps that id.
    EXPECT_EQ(game->getCurrentLocationId(), "earth");
    EXPECT_EQ(game->getSkills()["skills_eng_10"]["title"].asString(), "Old");

    std::vector<std::string> tasks;
    for (const HVTask* task : game->getAvailableTasks()) tasks.push_back(task->getName());
    EXPECT_EQ(tasks,
              (std::vector<std::string>{"Repair", "Assign", "Goto", "Heal", "Attack", "Grenade", "Revive", "Sentry"}));
    EXPECT_EQ(game->taskWithName("Revive")->getResourceType(), kResourceRevive);
    EXPECT_EQ(game->getMaxTokens(), 15u);
}

TEST_F(GameManagerTest, WithoutAGameThereIsNothingToSave) {
    EXPECT_FALSE(game->saveGameWithIndex(0));
    EXPECT_FALSE(KVDevice::sharedInstance()->gameDictWithIndex(0));
}

TEST_F(GameManagerTest, AFirstGameOverIsPushedALaterOneFadesInAndAnUnknownSceneIsNone) {
    // Music is started so that the check further down can see the game over stop it.
    AVManager::sharedManager()->playMusic("skyward.mp3", kLoopMusic);
    ASSERT_TRUE(host.audio().isBackgroundMusicPlaying());
    game->gameOverWithType("captain");
    host.step();
    Director& director = Director::shared();
    Scene* first = director.getRunningScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game->getCurrentScene(), first);
    EXPECT_EQ(screenOf<GameOverMenu>(first)->getGameOverType(), "captain");
    // With no scene running before it, the first game over is shown without a transition.
    EXPECT_FALSE(director.isChangingScene());
    EXPECT_FALSE(host.audio().isBackgroundMusicPlaying());

    game->gameOverWithType("friendlies");
    EXPECT_TRUE(director.isChangingScene());
    // The manager names the new scene as current while the fade is still going on; the director
    // catches up once it is over.
    EXPECT_EQ(screenOf<GameOverMenu>(game->getCurrentScene())->getGameOverType(), "friendlies");
    host.wait(1);
    EXPECT_EQ(director.getRunningScene(), game->getCurrentScene());
    // A count of one shows that the second scene replaced the first and was not stacked on it.
    EXPECT_EQ(director.getSceneCount(), 1u);

    game->runSceneWithID(static_cast<SceneType>(2));
    // An id without a scene clears the current scene, but the director goes on running the one it
    // has.
    EXPECT_EQ(game->getCurrentScene(), nullptr);
    host.step();
    EXPECT_NE(director.getRunningScene(), nullptr);
}

}  // namespace
}  // namespace halvane
