/*
 * Checks that a game survives being saved and loaded, and that old, damaged or unplayable records
 * are handled without harm. Some tests hand a small state dictionary straight to the game manager
 * through restore, with no file involved. The others save to numbered slots, read or alter the
 * stored dictionary through KVDevice, and load it again. Loading replaces the running scene, so
 * these tests let the host run on before they look at the new game. The second fixture adds a
 * built ship, whose rooms, upgrades and crew are part of the record.
 */
#include "classes/KVDevice.h"
#include "classes/characters/CrewMember.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/scenes/GameLayer.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

class SavedGamesTest : public GameTest {
protected:
    // Writes a catalogue of four missions, all locked, before any test body runs. Whatever a test
    // later finds open was therefore opened by the state it restored. A test can write another
    // catalogue over this one.
    SavedGamesTest() {
        // Copies of a Value share their contents, and const guards only the handle, so set works
        // on it. Tests further down rely on this when they edit a saved record through const
        // references.
        const Value missions = Value::dict();
        for (const char* id : {"mission-00", "mission-10", "mission-15", "p2m3-loyalties"}) {
            missions.set(id, Value::dict({{"id", id}, {"locked", true}}));
        }
        writeAsset("missions.plist", serializePropertyList(missions));
    }

    // Resets first, so that a key left out of the state falls back to a fresh game's value instead
    // of keeping what the previous restore set.
    void restore(std::initializer_list<Value::Entry> state) {
        game->resetAll();
        game->updateStateWithDict(Value::dict(state));
    }
    static Value missionState(const std::vector<std::string>& unlocked, const std::vector<std::string>& completed) {
        return Value::dict(
            {{"unlocked", Value::arrayOfStrings(unlocked)}, {"completed", Value::arrayOfStrings(completed)}});
    }
    // Lets a scene change run to its end, with a step before the wait and one after it for the new
    // scene. A failed ASSERT in here leaves only this function, and the calling test carries on.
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
    // Version 2 ignores the size: model 3 means a medium ship, while model 0 gives small model 1
    // although the size says 1. From version 3 on the size counts and the model is clamped to it:
    // small 4 becomes 2, medium -5 becomes 1 and medium 9 becomes 4.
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
    // Has mission-15 open but not completed, next to an id the catalogue does not know, which must
    // do no harm.
    restore({{"v", 3}, {"mst", missionState({"mission-15", "unknown"}, {})}});
    EXPECT_EQ(game->getCurrentLocationId(), "noorfoo");
    // The same open mission under version 1 leads to earth instead, and deimos stays locked.
    restore({{"v", 1}, {"sys", 1}, {"mst", missionState({"mission-15"}, {})}});
    EXPECT_EQ(game->getCurrentLocationId(), "earth");
    EXPECT_TRUE(game->locationById("deimos")["locked"].asBool());

    // With mission-15 and mission-10 completed, home is earth again. Deimos and p2m3-loyalties
    // open too, although the record's unlocked list names neither of them.
    restore({{"v", 3}, {"mst", missionState({"mission-15"}, {"mission-15", "mission-10"})}});
    EXPECT_EQ(game->getCurrentLocationId(), "earth");
    // The fallback of true makes a missing locked flag fail the check instead of passing as open.
    EXPECT_FALSE(game->locationById("deimos")["locked"].asBool(true));
    EXPECT_FALSE(MissionManager::sharedManager()->missionById("p2m3-loyalties")["locked"].asBool(true));

    writeAsset("missions.plist",
               serializePropertyList(Value::dict({{"mission-00", Value::dict({{"id", "mission-00"}})}})));
    restore({{"v", 3}});
    EXPECT_EQ(game->getCurrentLocationId(), "noorfoo") << "a catalogue without the away mission counts it as open";
}

TEST_F(SavedGamesTest, BadValuesAreSkippedOrClamped) {
    // The limit is set before restore and has to outlast the reset in there, as the two tokens
    // expected below show.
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
    // An index beyond the end becomes the last system, while the negative ship type below becomes
    // 0.
    EXPECT_EQ(game->getCurrentSystemIndex(), game->getSystems().size() - 1);
    EXPECT_EQ(game->getShipType(), 0);
    EXPECT_EQ(game->getElapsedGameTime(), 0.1);
    EXPECT_EQ(game->getCaptainName(), "Captain Name");
    // A text where a dictionary belongs must not replace it, because missions set their variables
    // in it by key.
    EXPECT_TRUE(game->getMissionVariables().isDict());
    ASSERT_EQ(game->getTokenChest().size(), 2u);
    EXPECT_EQ(game->getTokenChest()[1].name, "b");
}

TEST_F(SavedGamesTest, SaveLoadAndSaveAgainGivesTheSameState) {
    // Held weakly, so that the test itself does not keep the first layer alive and the last check
    // can see it go.
    const Weak<GameLayer> first = startGame(kShipSizeMedium, 3);
    // The name mixes a letter outside ASCII, characters that XML must escape and a percent
    // sequence that would go wrong if the name were ever used as a format.
    game->setShipName("Ré <%s> & co");
    game->setDifficultyLevel(kDifficultyMedium);
    game->removeToken("token_sci_1");
    game->getMissionVariables().set("met_envoy", "yes");
    game->lockLocation("europa", false);
    MissionManager::sharedManager()->missionById("mission-00").set("completed", true);
    ASSERT_TRUE(game->saveGameWithIndex(2));

    // Without this change the two records could match even if loading did nothing. Slot 3 equals
    // slot 2 only if the old name came back from the file.
    game->setShipName("Changed");
    ASSERT_TRUE(game->loadGameWithIndex(2));
    ASSERT_TRUE(game->saveGameWithIndex(3));
    const Value before = device->gameDictWithIndex(2)["st"];
    const Value after = device->gameDictWithIndex(3)["st"];
    EXPECT_EQ(before["tks"].size(), 11u);
    // The time stamp is taken anew at each save, so it is copied across before the comparison.
    after.set("last", before["last"]);
    EXPECT_EQ(serializePropertyList(after), serializePropertyList(before));

    // The old layer goes only with the change of scene, so the change must finish before the weak
    // pointer is checked.
    settle();
    EXPECT_EQ(first.get(), nullptr) << "the earlier game is freed";
}

TEST_F(SavedGamesTest, MissionsNamedOnlyByTheirKeyAreSavedAndRestored) {
    // The baked catalogue names a mission by its key alone.
    const Value missions = Value::dict({{"mission-00", Value::dict({{"locked", false}})},
                                        {"mission-01", Value::dict({{"locked", true}})},
                                        {"mission-02", Value::dict({{"locked", true}})}});
    writeAsset("missions.plist", serializePropertyList(missions));
    startGame();
    MissionManager* runner = MissionManager::sharedManager();
    runner->missionById("mission-00").set("completed", true);
    // The catalogue on disk still has this mission locked and mission-00 not completed, so after
    // loading both changes have to come from the record.
    runner->missionById("mission-01").set("locked", false);
    ASSERT_TRUE(game->saveGameWithIndex(0));
    const Value saved = device->gameDictWithIndex(0)["st"]["mst"];
    // Mission-00 was open from the start and stays on this list although it is completed.
    // Mission-02 was never opened and is on neither list.
    EXPECT_EQ(saved["unlocked"].asStrings(), (std::vector<std::string>{"mission-00", "mission-01"}));
    EXPECT_EQ(saved["completed"].asStrings(), std::vector<std::string>{"mission-00"});

    ASSERT_TRUE(game->loadGameWithIndex(0));
    settle();
    EXPECT_TRUE(runner->missionById("mission-00")["completed"].asBool());
    EXPECT_FALSE(runner->missionById("mission-01")["locked"].asBool(true));
    EXPECT_TRUE(runner->missionById("mission-02")["locked"].asBool());
    EXPECT_FALSE(runner->isActive()) << "a loaded game past the opening runs no script";
}

TEST_F(SavedGamesTest, AnUnplayableSlotLeavesTheRunningGameAlone) {
    const GameLayer* layer = startGame();
    // Slot 1 gets a ship but no state, slot 2 a state with a ship size of 3 and no ship, and slot
    // 3 is not written here at all.
    device->writeDictWithIndex(Value::dict({{"shp", Value::dict()}}), 1);
    device->writeDictWithIndex(Value::dict({{"st", Value::dict({{"v", 3}, {"shsz", 3}})}}), 2);
    const auto file = [&](int slot) {
        return readFile(device->getLocalSavePath() + KVDevice::slotName(slot) + ".hvg");
    };
    const auto unplayable = file(2);
    // Makes sure there is a file to compare, since two failed reads would also look equal.
    ASSERT_TRUE(unplayable);
    for (const int slot : {1, 2, 3}) EXPECT_FALSE(game->loadGameWithIndex(slot));
    EXPECT_EQ(file(2), unplayable) << "the file is left as it was";
    EXPECT_FALSE(Director::shared().isChangingScene());
    EXPECT_EQ(GameManager::gameLayer(), layer);
    // The refused loads must leave the running game in a state that can still be saved.
    EXPECT_TRUE(game->saveGameWithIndex(0));
}

TEST_F(SavedGamesTest, EverySlotSavesAndLoadsItsOwnGame) {
    startGame(kShipSizeSmall, 2);
    for (int slot = 0; slot < 4; ++slot) {
        game->setShipName(formatText("Slot %d", slot));
        ASSERT_TRUE(game->saveGameWithIndex(slot));
    }
    // All four slots are written before the first is read, and they are read backwards. If slots
    // shared a file, the name of the last one saved would turn up in the others.
    for (int slot = 3; slot >= 0; --slot) {
        ASSERT_TRUE(game->loadGameWithIndex(slot));
        // Each change of scene is finished before the next load begins.
        settle();
        EXPECT_EQ(game->getShipName(), formatText("Slot %d", slot));
        EXPECT_EQ(game->getShipSize(), kShipSizeSmall);
        EXPECT_EQ(game->getShipModel(), 2);
        EXPECT_NE(GameManager::gameLayer(), nullptr);
    }
}

TEST_F(SavedGamesTest, TheNextLevelKeepsCrewAndClockButANewGameDoesNot) {
    startGame(kShipSizeSmall, 2);
    game->setElapsedGameTime(500);
    game->getCrewMembers().at(0)->setFirstName("Ada");
    // Prepares the transfer only: the small ship is to become a medium one. The next scene run
    // carries it out.
    game->endGameTransferToNextLevel();
    EXPECT_EQ(game->getTransferShipSize(), kShipSizeMedium);
    EXPECT_EQ(game->getTransferDifficultyLevel(), kDifficultyEasy);

    game->runSceneWithID(kSceneGame);
    settle();
    ASSERT_EQ(game->getCrewMembers().size(), 1u);
    EXPECT_EQ(game->getCrewMembers()[0]->getFirstName(), "Ada");
    EXPECT_EQ(game->getTokenChest().size(), 12u);
    // The clock goes on from 500 while the new scene settles, so only a lower bound holds.
    EXPECT_GE(game->getElapsedGameTime(), 500);

    game->setLoadState(kLoadStateNewGame);
    game->runSceneWithID(kSceneGame);
    // Checked without running the host, so the clock must already be set back when runSceneWithID
    // returns.
    EXPECT_LT(game->getElapsedGameTime(), 1);
}

/// A medium ship with rooms, upgrades, crew and damage.
class SavedShipTest : public ShipTest {
protected:
    /// The whole record as a property list, without what a new save always changes: its time stamp and the ids
    /// that every new game hands out afresh.
    static std::string withoutStampAndIds(const Value& savedGame) {
        // Strips a deep copy, because erasing from a shared one would reach the caller's record.
        // The test still reads the room ids of the first record after this call.
        const Value copy = savedGame.deepCopy();
        strip(copy);
        return serializePropertyList(copy);
    }
    // Walks arrays through their items and dictionaries through their keys, and changes the value
    // it is given.
    static void strip(const Value& value) {
        for (const Value& item : value.items()) strip(item);
        for (const std::string& key : value.keys()) {
            const Value& entry = value[key];
            // The key id holds both kinds of name. A text of digits only, such as 1024, is an id
            // handed out by the game and goes, while a room's armory stays and is compared.
            const bool isGuid = key == "id" && entry.isString() && !entry.asString().empty() &&
                                entry.asString().find_first_not_of("0123456789") == std::string::npos;
            if (key == "last" || key == "gid" || key == "rgid" || isGuid) {
                value.erase(key);
            } else {
                strip(entry);
            }
        }
    }
    std::string slotFile(int slot) const {
        return KVDevice::sharedInstance()->getLocalSavePath() + KVDevice::slotName(slot) + ".hvg";
    }
};

TEST_F(SavedShipTest, SaveLoadAndSaveAgainGivesTheSameRecord) {
    HVRoom* armory = build("armory");
    ASSERT_NE(armory, nullptr);
    ASSERT_GE(armory->getUpgrades().size(), 4u);
    // Unlocks the upgrades at 1 and 3. With the one at 0, which the armory has already, the saved
    // list becomes 0, 1, 3.
    armory->getUpgrades().at(1).set("State", "unlocked");
    armory->getUpgrades().at(3).set("State", "unlocked");
    armory->refreshUpgrades();
    staff(armory);
    DamageManager::sharedManager()->addFireDamage(40, armory->openTileFromTile(kNoTile));
    host.wait(0.5f);

    ASSERT_TRUE(game->saveGameWithIndex(1));
    // Read into memory now, because the second save goes to the same slot and replaces the file.
    const Value first = KVDevice::sharedInstance()->gameDictWithIndex(1);
    const Value& rooms = first["shp"]["shp"]["rms"];
    ASSERT_EQ(rooms.size(), 3u) << "bridge, engine room and armory";
    EXPECT_EQ(rooms.at(2)["upgs"], Value::array({0, 1, 3}));
    EXPECT_EQ(first["shp"]["shp"]["crw"].size(), 2u);

    reload();
    ASSERT_TRUE(game->saveGameWithIndex(1));
    const Value second = KVDevice::sharedInstance()->gameDictWithIndex(1);
    EXPECT_EQ(withoutStampAndIds(second), withoutStampAndIds(first));
    // Shows that the ids really do change with a reload, so the rooms were built anew and the
    // comparison above has to leave the ids out.
    EXPECT_NE(first["shp"]["shp"]["rms"].at(2)["gid"], second["shp"]["shp"]["rms"].at(2)["gid"]);

    // Another reader of property lists takes the file as it is.
    if (std::system("python3 -c '' 2>/dev/null") != 0) GTEST_SKIP() << "no Python here";
    // A failed assert makes Python exit with an error, which std::system reports as a value other
    // than 0. The script gets the path of the slot file as its argument.
    const std::string check =
        "python3 -c \"import plistlib, sys\n"
        "game = plistlib.load(open(sys.argv[1], 'rb'))\n"
        "rooms = game['shp']['shp']['rms']\n"
        "assert game['slot'] == 'game-save-001' and game['st']['v'] == 3\n"
        "assert [room['id'] for room in rooms] == ['bridge', 'engine', 'armory']\n"
        "assert rooms[2]['upgs'] == [0, 1, 3]\n"
        "assert isinstance(game['st']['last'], float)\" " +
        slotFile(1);
    EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST_F(SavedShipTest, BadValuesInTheShipRecordAreSkippedOrClamped) {
    build("armory");
    ASSERT_TRUE(game->saveGameWithIndex(1));
    const Value saved = KVDevice::sharedInstance()->gameDictWithIndex(1);
    // Refers into the saved record, so every edit below ends up in what is written back to the
    // slot.
    const Value& ship = saved["shp"]["shp"];
    ship.set("px", std::nan(""));
    ship.set("zm", 1e30);
    const Value& rooms = ship["rms"];
    // Only 2 is usable here: a text, a negative index, one past the end and a dictionary are
    // dropped. The room comes back with 0 and 2, as 0 is there without being listed.
    rooms.at(2).set("upgs", Value::array({"x", -1, 99, 2, Value::dict()}));
    // Three rooms that must not be built: a bare text, a known room far off the ship, and an
    // unknown room at a place that would do. The count of rooms therefore stays at 3.
    rooms.push("lab");
    rooms.push(Value::dict({{"v", 2}, {"id", "lab"}, {"ct", "{9000,-40}"}}));
    rooms.push(Value::dict({{"v", 2}, {"id", "nothing-of-the-kind"}, {"ct", rooms.at(2)["ct"]}}));
    const Value& captain = ship["crw"].at(0);
    // Puts the captain on a tile far outside the ship. After loading, the captain must stand on a
    // walkable one.
    captain.set("tx", 1e7);
    captain.set("ty", -3);
    captain.set("rk", 400);
    captain.set("hp", std::nan(""));
    ASSERT_TRUE(KVDevice::sharedInstance()->writeDictWithIndex(saved, 1));

    ASSERT_TRUE(game->loadGameWithIndex(1));
    layer = GameManager::gameLayer();
    ASSERT_NE(layer, nullptr);
    // Lets the loaded game run for a while, so that a bad value that slipped through has time to
    // spread into position, scale or health.
    host.wait(2);
    EXPECT_EQ(game->getRooms().size(), 3u);
    EXPECT_EQ(game->builtRoomWithId("armory")->dataDict()["upgs"], Value::array({0, 2}));
    const KVLayerPanZoom* view = layer->getPanZoomLayer();
    EXPECT_TRUE(std::isfinite(view->getPosition().x));
    EXPECT_LE(view->getScale(), view->maxScale());
    ASSERT_EQ(game->getCrewMembers().size(), 1u);
    const CrewMember* loaded = game->getCrewMembers()[0];
    EXPECT_TRUE(layer->isWalkable(loaded->getCurrentTile())) << "back on board";
    EXPECT_TRUE(std::isfinite(loaded->getHp()));
    // What was repaired on loading must also be fit to be saved again.
    EXPECT_TRUE(game->saveGameWithIndex(1));
}

TEST_F(SavedShipTest, AHandWrittenVersionTwoGameLoads) {
    // Version 2 knew no ship size: a model above 0 is a medium ship. Its rooms list their upgrades as texts.
    const std::string file = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>slot</key><string>game-save-002</string>
  <key>st</key>
  <dict>
    <key>v</key><integer>2</integer>
    <key>cap</key><string>Mara Quill</string>
    <key>shnm</key><string>Old Faithful</string>
    <key>shmd</key><integer>3</integer>
    <key>shtp</key><integer>1</integer>
    <key>dflv</key><integer>2</integer>
    <key>sys</key><integer>0</integer>
    <key>time</key><real>1234.5</real>
    <key>tks</key><array><string>token_eng_1</string><string>token_tac_2</string></array>
    <key>mst</key><dict><key>completed</key><array><string>mission-00</string></array></dict>
  </dict>
  <key>shp</key>
  <dict>
    <key>shp</key>
    <dict>
      <key>rms</key>
      <array>
        <dict>
          <key>v</key><integer>2</integer>
          <key>id</key><string>armory</string>
          <key>ct</key><string>{ARMORY_CENTER}</string>
          <key>upgs</key><array><string>0</string><string>2</string><string>9</string><string>1.5</string><string>two</string></array>
        </dict>
      </array>
    </dict>
  </dict>
</dict>
</plist>
)";
    // Starts the same ship as the record describes and builds an armory in it, only to learn a
    // centre that is valid on this hull.
    layer = startGame(kShipSizeMedium, 3);
    const Point center = build("armory")->centerTileCoord();
    std::string text = file;
    // The placeholder is 15 characters long, braces included, and the new text brings its own
    // braces.
    text.replace(text.find("{ARMORY_CENTER}"), 15, formatText("{%f,%f}", center.x, center.y));
    ASSERT_TRUE(writeFileAtomically(slotFile(2), text));

    ASSERT_TRUE(game->loadGameWithIndex(2));
    layer = GameManager::gameLayer();
    host.wait(0.5f);
    EXPECT_EQ(game->getShipSize(), kShipSizeMedium);
    EXPECT_EQ(game->getShipModel(), 3);
    EXPECT_EQ(game->getShipName(), "Old Faithful");
    EXPECT_EQ(game->getTokenChest().size(), 2u);
    EXPECT_GE(game->getElapsedGameTime(), 1234.5);
    // The clock may run on from 1234.5 during the wait after loading, but only a little.
    EXPECT_LT(game->getElapsedGameTime(), 1236);
    HVRoom* armory = game->builtRoomWithId("armory");
    ASSERT_NE(armory, nullptr);
    // The texts 0 and 2 are read as indexes. The text 9 is past the end, 1.5 is not a whole number
    // and two is no number, so these are dropped.
    EXPECT_EQ(armory->dataDict()["upgs"], Value::array({0, 2}));
    ASSERT_EQ(game->getCrewMembers().size(), 1u) << "the captain alone";
    // The record has no crew list, so the captain is made from the saved name, with Mara Quill
    // giving the first name Mara.
    EXPECT_EQ(game->getCrewMembers()[0]->getFirstName(), "Mara");
}

}  // namespace
}  // namespace halvane
