/*
 * Tests the runner that carries a mission's script from event to event, together with the travel
 * that starts missions. A test builds a list of events and runs it, mostly with a named stop at
 * the end, then posts conditions, steps the host's clock or taps the screen and asks which stop
 * the script has reached. Events act on shared state, namely the game manager, the battle layer
 * and the mission catalogue, and the tests read the results from there. Timed checks come in
 * pairs, one just before the moment and one just after it.
 */
#include <set>

#include "classes/KVDevice.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/hud/DialogOverlay.h"
#include "classes/managers/NavManager.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/objects/HVWeapon.h"
#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

class MissionManagerTest : public ScriptTest {
protected:
    static Value battle() {
        // The weapon period is far longer than these tests run, so that the enemy's own fire does
        // not disturb them.
        const Value ship = Value::dict({{"hp_max", 100}, {"race", "Test"}, {"weapon_period", 9999}});
        return event("battle", {{"ship_config", ship}, {"show_cutscene", false}});
    }
    static Value gift(const char* id, const char* lastName) {
        // No first name is given; the crew choices in the tests below show these gifts as "John",
        // for example "Crew John Abel".
        return event("crew_spawn", {{"character_id", id}, {"lastname", lastName}, {"skin", "white_long_red"}});
    }
    // Builds one entry of the mission catalogue. "prereqs" names the missions that must be
    // completed before this one is due.
    static Value mission(bool locked, bool completed, const std::vector<std::string>& prereqs = {}) {
        return Value::dict({{"locked", locked}, {"completed", completed}, {"prereqs", texts(prereqs)}});
    }
};

TEST_F(MissionManagerTest, AWaitCountsOnlyWhatIsPostedAfterItBeganAndWithItsData) {
    run({waitFor("first"), event("waitfor", {{"condition", "built"}, {"data", "12"}}), waitFor("built"),
         stopAt("end")});
    // This "built" matches the next wait in name and data but is posted while the script still
    // waits for "first", so it must not count later.
    missions->triggerCondition("built", "12");
    missions->triggerCondition("first");
    EXPECT_EQ(missions->getCurrentEventIndex(), 1u);

    missions->triggerCondition("built", "13");
    host.wait(0.2f);
    EXPECT_EQ(missions->getCurrentEventIndex(), 1u);
    missions->triggerCondition("built", "12");
    host.wait(0.2f);
    EXPECT_EQ(missions->getCurrentEventIndex(), 2u);

    // A wait that names no data accepts any. The "built" that ended the previous wait has not
    // ended this one too, which is why it has to be posted again. Unlike "first" above, it moves
    // the script only in the next frame step.
    missions->triggerCondition("built", "anything");
    EXPECT_EQ(stop(), "built");
    host.step();
    EXPECT_EQ(stop(), "end");
}

TEST_F(MissionManagerTest, TimersRunOutWhenTheyShouldAndStandStillInAPause) {
    const Value either = event("waitfor_any", {{"conditions", texts({"countdown_expires", "crew_death"})}});
    // The delay is over after 1 s and the countdown then starts at once, so it runs on underneath
    // both waits that follow.
    run({event("delay", {{"duration", 1}}), event("countdown", {{"duration", 2}}), either, either, stopAt("end")});
    EXPECT_FALSE(reaches("waitfor_any", 0.9f));
    EXPECT_TRUE(reaches("waitfor_any", 0.2f));

    // A posted "death" answers the "crew_death" in the list and ends the first wait. The second
    // begins afresh and is left for the countdown to end.
    missions->triggerCondition("death", "someone");
    layer->pauseGameActions();
    host.wait(3);
    layer->resumeGameActions();
    // About 0.1 s of the countdown had passed before the pause, and 1.7 s more make 1.8 of its 2
    // s. Had the 3 s of pause counted, it would have run out long ago.
    EXPECT_FALSE(reaches("end", 1.7f));
    EXPECT_EQ(missions->getCurrentEventIndex(), 3u);
    EXPECT_TRUE(reaches("end", 0.5f));
}

TEST_F(MissionManagerTest, TheFailureCountdownEndsTheGameUnlessItIsReset) {
    const Value start = event("start_failure_countdown", {{"duration", 2}});
    const auto left = [&] { return game->getCurrentScene() != static_cast<Node*>(layer->getParent()); };
    // The lambda asks the layer for its parent even after a game over has replaced the scene, so
    // the layer must be kept alive here.
    const Ref<GameLayer> kept = layer;
    // The reset comes after 1 s of the 2, and 3 s of waiting then show that nothing is left
    // running.
    run({start, event("delay", {{"duration", 1}}), event("reset_failure_countdown")});
    EXPECT_FALSE(host.waitUntil(left, 3));
    run({start});
    EXPECT_FALSE(host.waitUntil(left, 1.9f));
    EXPECT_TRUE(host.waitUntil(left, 0.3f));
}

TEST_F(MissionManagerTest, VariablesSteerJumps) {
    const struct {
        const char* value;
        const char* otherwise;
        // Each case names the stop it should reach. A match goes to "yes"; otherwise the script
        // takes the "else" label, and it simply goes on to the next event when that label is empty
        // or does not exist. The script has two labels "yes", and the first one wins, so "twin" is
        // not reached.
        const char* reached;
    } cases[] = {{"yes", "no", "taken"}, {"maybe", "no", "else"}, {"maybe", "", "next"}, {"maybe", "nowhere", "next"}};
    for (const auto& each : cases) {
        run({event("setvar", {{"key", "answer"}, {"value", each.value}}),
             event("ifthen", {{"var_key", "answer"}, {"var_value", "yes"}, {"goto", "yes"}, {"else", each.otherwise}}),
             stopAt("next"), label("yes"), stopAt("taken"), label("no"), stopAt("else"), label("yes"), stopAt("twin")});
        EXPECT_TRUE(reaches(each.reached)) << each.value << " " << each.otherwise;
    }

    // A saved game gives back what the script set, so a number stays a number.
    run({event("setvar", {{"key", "count"}, {"value", 3}}), event("setvar", {{"key", "crew"}, {"value", texts({"a"})}}),
         stopAt("set")});
    ASSERT_TRUE(reaches("set"));
    EXPECT_TRUE(game->getMissionVariables()["count"].isInt());
    EXPECT_EQ(game->getMissionVariables()["count"].asInt(), 3);
    EXPECT_EQ(game->getMissionVariables()["crew"].asStrings(), std::vector<std::string>{"a"});
}

TEST_F(MissionManagerTest, WaitsForTheCaptainsTileAWeaponsChargeAndTheVictorySummary) {
    run({event("waitfor", {{"condition", "enter_tile"}, {"tile_id", "lounge"}}), waitFor("weapons_charged_percent_max"),
         event("end_combat"), stopAt("end")});
    host.wait(0.3f);
    EXPECT_EQ(stop(), "enter_tile");
    Character* captain = game->characterById(CrewMember::kCaptainId);
    ASSERT_TRUE(captain);
    // Any walk in progress is stopped first, or it could carry the captain off the tile before the
    // script looks.
    captain->stopAllActions();
    captain->setPosition(layer->getTileMap()->centerForTileCoord(missions->getTileCoordWithId("lounge")));
    ASSERT_TRUE(reaches("weapons_charged_percent_max"));

    host.step();
    EXPECT_EQ(stop(), "weapons_charged_percent_max") << "without weapons it waits";
    Ref<HVWeapon> gun = HVWeapon::create();
    gun->setCharge(80);
    // The second weapon keeps the charge it was created with, so one weapon above 80 is enough to
    // end the wait.
    game->setCombatWeapons({gun, HVWeapon::create()});
    host.step();
    EXPECT_EQ(stop(), "weapons_charged_percent_max") << "80 is not above 80";
    gun->setCharge(80.5f);
    ASSERT_TRUE(reaches("end_combat"));

    EXPECT_FALSE(reaches("end", 0.5f));
    // Stands for the player closing the victory summary, which "end_combat" waits for.
    layer->didCloseVictoryOverlay(nullptr);
    EXPECT_TRUE(reaches("end"));
}

TEST_F(MissionManagerTest, AFileThatCannotBeReadChangesOnlyTheMissionName) {
    run({stopAt("running")});
    // The mission's name is the file name up to its last dot, so "a.b.plist" gives "a.b" and a
    // name without a dot gives an empty one. It changes even though the load fails, while the
    // running script keeps its place.
    for (const auto& [file, name] :
         {std::pair{"missing.plist", "missing"}, {"no_extension", ""}, {"a.b.plist", "a.b"}}) {
        missions->loadFile(file);
        EXPECT_EQ(missions->getMissionName(), name) << file;
        EXPECT_EQ(stop(), "running") << file;
    }
}

TEST_F(MissionManagerTest, InsertingNothingLeavesTheScriptWhereItWaits) {
    run({event("delay", {{"duration", 0.5}}), stopAt("end")});
    // Neither an empty list nor a null value may restart or skip the current event. The delay of
    // 0.5 s still ends on time, after 0.4 s and before 0.6 s.
    missions->insertEvents(list({}));
    missions->insertEvents({});
    EXPECT_EQ(stop(), "delay");
    EXPECT_FALSE(reaches("end", 0.4f));
    EXPECT_TRUE(reaches("end", 0.2f));
}

TEST_F(MissionManagerTest, ALabelCostsAStepOnlyWhenItIsReachedInTurn) {
    run({label("here"), stopAt("after")});
    // A label met in sequence takes up a frame of its own. A goto lands behind its label instead,
    // so in the second script "jumped" is reached without a step.
    EXPECT_EQ(stop(), "label");
    host.step();
    EXPECT_EQ(stop(), "after");

    run({event("goto", {{"label", "there"}}), stopAt("skipped"), label("there"), stopAt("jumped")});
    EXPECT_EQ(stop(), "jumped");
}

TEST_F(MissionManagerTest, LoopsThatNeverWaitGoOnInTheNextFrame) {
    // Without "out" set, this script circles between "top" and the goto and has nothing to wait
    // for. The runner has to break off within a frame and carry on in the next, otherwise the wait
    // below would not return.
    run({label("top"), event("ifthen", {{"var_key", "out"}, {"var_value", "1"}, {"goto", "done"}}),
         event("goto", {{"label", "top"}}), label("done"), stopAt("end")});
    host.wait(0.1f);
    game->getMissionVariables().set("out", "1");
    EXPECT_TRUE(reaches("end"));

    // The script's only event loads its own file. The load must return to the test, and since the
    // file is read anew each time round, rewriting it is enough to end the circle.
    writeMission("again", {event("load_file", {{"filename", "again.plist"}})});
    missions->loadMission("again");
    writeMission("again", {stopAt("rewritten")});
    EXPECT_TRUE(reaches("rewritten"));
}

TEST_F(MissionManagerTest, KeysOfTheWrongTypeAreHarmless) {
    // An entry that is plain text and an event of unknown type both have to be passed over.
    const Value script = list({Value("no event"), event("no_such_type")});
    for (const char* type : {"setvar", "goto", "lock", "unlock", "travel", "fake_travel", "board", "ship_state",
                             "sound", "load_ship", "camera_panzoom", "character_moveto", "character_state",
                             "build_room", "highlight_room", "highlight_tile", "load_file", "game_state"}) {
        const Value bad = event(type);
        for (const char* key : {"key", "value", "label", "mission", "location", "background", "filename", "ship_shell",
                                "tile_id", "character_id", "room_id", "empty_room_id", "pan_enabled", "zoom"}) {
            // A list is neither text, number nor flag, so it is the wrong type for these keys
            // whichever event reads them. "board_groups" gets the opposite treatment below: text
            // in place of a list.
            bad.set(key, list({1}));
        }
        bad.set("board_groups", "text");
        script.push(bad);
    }
    script.push(stopAt("end"));
    missions->loadEvents(script);
    EXPECT_TRUE(reaches("end"));
    // A "pan_enabled" that cannot be read as a flag must not switch panning off.
    EXPECT_TRUE(game->getPanEnabled());
}

TEST_F(MissionManagerTest, InsertedEventsRunBeforeTheRest) {
    run({stopAt("current"), stopAt("rest")});
    // Inserting gives up the wait at "current" and moves straight on to the first inserted event.
    // "current" is not posted anywhere here, and the script does not come back to it.
    missions->insertEvents(list({waitFor("a"), waitFor("b")}));
    missions->triggerCondition("a");
    missions->triggerCondition("b");
    EXPECT_EQ(stop(), "rest");
    missions->triggerCondition("rest");
    EXPECT_FALSE(missions->isActive());

    missions->insertEvents(list({stopAt("orphan")}));
    EXPECT_FALSE(missions->isActive()) << "with no script running there is nothing to insert them into";
}

TEST_F(MissionManagerTest, CompletingAMissionAutosavesAndStartsTheNextWhenItIsDue) {
    // Each mission waits for the one before it. "three" also names "unknown", which is not in the
    // catalogue and so can never be completed.
    missions->setMissions(Value::dict({{"one", mission(false, false)},
                                       {"two", mission(true, false, {"one"})},
                                       {"three", mission(true, false, {"two", "unknown"})}}));
    writeMission("one", {event("mission_complete", {{"next_mission", "two"}})});
    writeMission("two", {waitFor("go"), event("mission_complete", {{"next_mission", "three"}})});

    writeMission("uncatalogued",
                 {event("mission_complete", {{"mission", "one"}, {"next_mission", "two"}}), stopAt("after")});
    // A mission outside the catalogue shows its summary but leaves the catalogue alone, even
    // though its event names "one". No entry is made for it, nothing is saved, and "two" is not
    // started because "one" is still open.
    missions->loadMission("uncatalogued");
    EXPECT_TRUE(shows("Mission Completed"));
    EXPECT_FALSE(missions->missionById("one")["completed"].asBool());
    EXPECT_FALSE(missions->missionById("uncatalogued"));
    EXPECT_FALSE(KVDevice::sharedInstance()->gameDictWithIndex(0));
    // The tap closes the summary, which has been holding the script back.
    tapScreen();
    EXPECT_TRUE(reaches("after"));

    // "one" completes as soon as it is loaded. That saves the game to slot 0, unlocks "two", whose
    // only prerequisite is now met, and starts it in the same call.
    missions->loadMission("one");
    EXPECT_TRUE(KVDevice::sharedInstance()->gameDictWithIndex(0));
    EXPECT_EQ(missions->getMissionName(), "two");
    EXPECT_FALSE(missions->missionById("two")["locked"].asBool());
    missions->triggerCondition("go");
    EXPECT_TRUE(missions->missionById("two")["completed"].asBool());
    // "two" is done, but the unknown prerequisite keeps "three" locked, so the name of the mission
    // stays "two".
    EXPECT_TRUE(missions->missionById("three")["locked"].asBool());
    EXPECT_EQ(missions->getMissionName(), "two");
}

TEST_F(MissionManagerTest, LockingTakesTheFirstOfALocationASystemAndAMission) {
    const Value place = Value::dict({{"id", "dock"}, {"locked", false}});
    // The table shares its contents with "place", so what the script changes in the table can be
    // read from "place" below. The same goes for "job" and the catalogue.
    game->getLocationsDict().set("dock", place);
    missions->setMissions(Value::dict({{"job", mission(false, false)}}));
    const Value job = missions->missionById("job");

    run({event("lock", {{"location", "dock"}, {"mission", "job"}}), stopAt("locked")});
    EXPECT_TRUE(place["locked"].asBool());
    EXPECT_FALSE(job["locked"].asBool()) << "only the location is locked";

    run({event("lock", {{"mission", "job"}}), stopAt("shut")});
    ASSERT_TRUE(reaches("shut"));
    EXPECT_TRUE(job["locked"].asBool());
    run({event("unlock", {{"mission", "job"}}), stopAt("open")});
    ASSERT_TRUE(reaches("open"));
    EXPECT_FALSE(job["locked"].asBool());
    // Unlocking alone does not mark a mission as completed; that takes the "completed" key used in
    // the next script.
    EXPECT_FALSE(job["completed"].asBool());
    run({event("lock", {{"mission", "job"}}), event("unlock", {{"mission", "job"}, {"completed", true}}),
         event("unlock", {{"location", "dock"}}), stopAt("done")});
    ASSERT_TRUE(reaches("done"));
    EXPECT_FALSE(job["locked"].asBool());
    EXPECT_TRUE(job["completed"].asBool());
    EXPECT_FALSE(place["locked"].asBool());
}

TEST_F(MissionManagerTest, TravelStartsOnlyAMissionThatIsDue) {
    const struct {
        Value entry;
        // Only the first entry is due, being unlocked, not completed and with its prerequisite
        // done. The others are in turn locked, empty, held back by the uncompleted "open", and
        // already completed.
        bool starts;
    } cases[] = {{mission(false, false, {"done"}), true},
                 {mission(true, false), false},
                 {Value::dict(), false},
                 {mission(false, false, {"open"}), false},
                 {mission(false, true), false}};
    writeMission("here", {stopAt("started")});
    for (const auto& each : cases) {
        // The reset drops a mission started by the previous case, which would otherwise still
        // count as active.
        missions->resetManager();
        missions->setMissions(
            Value::dict({{"here", each.entry}, {"done", mission(false, true)}, {"open", mission(false, false)}}));
        NavManager::getInstance()->travelToLocation(Value::dict({{"id", "there"}, {"mission", "here"}}));
        EXPECT_EQ(missions->isActive(), each.starts) << serializePropertyList(each.entry);
    }
    // Each first visit has a character in this text, '1' until it is made and '0' afterwards. The
    // journeys above clear that of navigation alone.
    std::string flags(64, '1');
    flags[kFirstTimeNavigation] = '0';
    EXPECT_EQ(tutorial->dataDict()["first_time_flags"].asString(), flags) << "a journey is the first visit it records";
}

TEST_F(MissionManagerTest, ACompletedMissionSometimesReplaysOneOfItsEncounters) {
    writeMission("ambush", {stopAt("ambushed")});
    writeMission("patrol", {stopAt("patrolled")});
    const Value done = mission(true, true);
    std::map<std::string, int> replays;
    constexpr int kVisits = 200;
    for (int visit = 0; visit < kVisits; ++visit) {
        missions->resetManager();
        done.set("completed_missions", texts({}));
        missions->setMissions(Value::dict({{"here", done}}));
        NavManager::getInstance()->startMission("here");
        EXPECT_FALSE(missions->isActive()) << "nothing to replay";

        // The catalogue holds the same value, so the new list takes effect without another
        // setMissions.
        done.set("completed_missions", texts({"ambush", "patrol"}));
        NavManager::getInstance()->startMission("here");
        ++replays[missions->isActive() ? stop() : "none"];
    }
    // About one visit in five should replay nothing, which is 40 of 200 with a margin of 20 either
    // way. The other 160 are shared by two encounters, some 80 each, so a lower bound of 40 leaves
    // ample room for chance.
    EXPECT_NEAR(replays["none"], kVisits / 5.0, kVisits / 10.0);
    EXPECT_GT(replays["ambushed"], kVisits / 5);
    EXPECT_GT(replays["patrolled"], kVisits / 5);
}

TEST_F(MissionManagerTest, AJourneyTakesItsDistanceWithinLimits) {
    const Value home = Value::dict({{"id", "home"}, {"distance", 10}});
    game->getLocationsDict().set("home", home);
    // The seconds follow the distance from home at 10, held between 3 and 15: to 12 it is 2 and
    // becomes 3, to 3 it is 7 and stays 7, to 30 it is 20 and becomes 15.
    for (const auto& [distance, seconds] : {std::pair{12, 3}, {3, 7}, {30, 15}}) {
        // Each journey is measured from the current location, so the ship is put back home before
        // the next one.
        game->setCurrentLocationId("home");
        const double start = host.now();
        NavManager::getInstance()->travelToLocation(Value::dict({{"id", "there"}, {"distance", distance}}));
        ASSERT_TRUE(host.waitUntil([&] { return !layer->isTravelling(); }, 20));
        // The ship arrives once 1.1 s of the journey are left, at the next of the five travel steps a second.
        EXPECT_NEAR(host.now() - start, seconds - 1.1, 0.25);
    }
}

TEST_F(MissionManagerTest, ABattleIsFollowedThroughItsHullToVictory) {
    run({battle(), event("waitfor", {{"condition", "ship_hull_energy_lteq"}, {"data", "40"}}), waitFor("victory"),
         event("end_combat", {{"show_victory", false}}), stopAt("end")});
    HVShip* enemy = layer->getCurrentEnemyShip();
    ASSERT_TRUE(enemy);
    enemy->setShipHp(41);
    EXPECT_FALSE(reaches("victory"));
    enemy->setShipHp(5);
    EXPECT_TRUE(reaches("victory"));
    // The hull had dropped to 5, well past the 40 the script waits for, and is set back up to 40
    // when the wait ends. The enemy thus survives until the script has moved on to "victory".
    EXPECT_EQ(enemy->getShipHp(), 40);
    EXPECT_FALSE(reaches("end"));
    // A hull of 0 set by the script counts as a victory. As "end_combat" asks for no summary here,
    // nothing has to be closed before "end".
    missions->shipStateWithEvent(Value::dict({{"ship_id", "enemy"}, {"hull", 0}}));
    EXPECT_TRUE(reaches("end"));
    EXPECT_FALSE(layer->isInCombat());
}

TEST_F(MissionManagerTest, ANamedBattleDrawsItsRandomRewards) {
    const Value fight = battle();
    // A "random" in a token's name is replaced by one of the three kinds while its number is kept.
    // The second reward names its kind and has to come through unchanged.
    fight.set("victory_rewards", texts({"token_random_1", "token_sci_2"}));
    missions->setMissionBattles(Value::dict({{"only", fight}}));
    run({event("battle", {{"battle_id", "absent"}})});
    EXPECT_FALSE(layer->isInCombat());

    // The id "random" draws from the catalogue of battles, which holds just one, so the outcome is
    // certain. The id "absent" above starts no battle.
    run({event("battle", {{"battle_id", "random"}}), stopAt("fighting")});
    EXPECT_EQ(stop(), "fighting");
    const std::vector<std::string> rewards = missions->getVictoryRewards().asStrings();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_TRUE(std::set<std::string>({"token_eng_1", "token_sci_1", "token_tac_1"}).contains(rewards[0]));
    EXPECT_EQ(rewards[1], "token_sci_2");
}

TEST_F(MissionManagerTest, CutscenesAndBombsMoveTheScriptOnInTheirOwnTime) {
    run({event("run_cutscene", {{"scene_id", "tutorial_earth_to_moon"}}), waitFor("run_cutscene_finished"),
         event("spawn_bomb", {{"tile_id", "exterior_center"}, {"duration", 2}, {"damage_factor", 0.01}}),
         stopAt("end")});
    // The cutscene takes about 6 s, between 5.8 and 6.2. The bomb's own 2 s are counted only from
    // the moment its event is reached.
    EXPECT_FALSE(reaches("spawn_bomb", 5.8f));
    EXPECT_TRUE(reaches("spawn_bomb", 0.4f));
    EXPECT_FALSE(reaches("end", 1.8f));
    EXPECT_TRUE(reaches("end", 0.4f));
}

TEST_F(MissionManagerTest, TheDepartureCutsceneEndsEvenWhenItsShipLeavesEarly) {
    // The script goes on by the battle view's clock, so a ship taken off the map in mid-flight cannot strand it.
    const Ref<Node> ship = Node::create();
    // The cutscene moves the node that carries this tag, so a bare node can take the place of its
    // ship.
    layer->addChild(ship, 0, 12345);
    run({event("run_cutscene", {{"scene_id", "tutorial_earth_to_moon"}}), waitFor("run_cutscene_finished"),
         stopAt("end")});
    host.wait(3.5f);
    EXPECT_LT(ship->getPosition().y, 0) << "the ship flies off";
    ship->removeFromParent();
    // The 3.5 s above and these 2.3 s make 5.8 s, the same moment as in the test before, so losing
    // the ship neither shortens nor lengthens the scene.
    EXPECT_FALSE(reaches("end", 2.3f));
    EXPECT_TRUE(reaches("end", 0.4f));
}

TEST_F(MissionManagerTest, ScriptsFindTheTilesAndCharactersThatTheyName) {
    EXPECT_NE(missions->getTileCoordWithId("exterior_center"), kNoTile);
    EXPECT_EQ(missions->getTileCoordWithId("exterior_center"), layer->tileInMapWithName("exterior_center"));
    EXPECT_EQ(missions->getTileCoordWithId("nowhere"), kNoTile);

    // The beginner level's crew never reach 50 hit points.
    game->setDifficultyLevel(kDifficultyEasy);
    const Value prodigy = gift("prodigy", "Voss");
    prodigy.set("special", "5_plus_max_sci");
    // "5_plus_max_sci" adds 5 to the best science level aboard. With 12.5 here the gift would get
    // 17.5, and 17 is what the whole number below expects.
    game->getCrewMembers().front()->setSkillLevels({0, 12.5f, 0});
    // From the frame step, as scripts run in play: whoever is spawned joins the ship's lists at the end of that frame.
    run({label("start"), prodigy, event("character_state", {{"character_id", "prodigy"}, {"hp", 3}}),
         event("waitfor_character_state", {{"character_id", "prodigy"}, {"hp", 50}}), stopAt("healed")});
    EXPECT_FALSE(reaches("healed", 0.3f));
    auto* member = dynamic_cast<CrewMember*>(game->characterById("prodigy"));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->getSkillLevels().getSci(), 17);
    EXPECT_TRUE(member->getIsGift());
    // Full health has to reach the 50 that the script waits for; until now the gift stood at the 3
    // the script gave it.
    member->setHp(member->getHpMax());
    EXPECT_TRUE(reaches("healed"));
}

TEST_F(MissionManagerTest, AGiftTakesTheScriptsIdAndSkillLevelsAndNothingMore) {
    run({event("crew_spawn", {{"lastname", "Nameless"}, {"eng", 0}, {"sci", -3}, {"tac", 20}}), stopAt("end")});
    host.step();
    const auto& crew = game->getCrewMembers();
    const auto found =
        std::find_if(crew.begin(), crew.end(), [](const auto& member) { return member->getLastName() == "Nameless"; });
    ASSERT_NE(found, crew.end());
    CrewMember* member = found->get();
    EXPECT_EQ(member->getCharacterId(), "") << "a gift without \"character_id\" keeps no id of its own";
    EXPECT_EQ(member->getSkillLevels().getEng(), 0);
    // The level of -3 in the event is held at 0.
    EXPECT_EQ(member->getSkillLevels().getSci(), 0);
    EXPECT_EQ(member->getSkillLevels().getTac(), 20);
    // Its next skill levels stay those it was hired with, so its first gain is a level-up to the item of 20.
    member->increaseSkill(kSkillTac, 0.5f);
    EXPECT_EQ(member->getSkillTac(), "skills_tac_20");

    // An event that names nobody finds nobody, not the one whose id is empty.
    run({event("character_remove"), stopAt("removed")});
    ASSERT_TRUE(reaches("removed"));
    EXPECT_TRUE(std::any_of(crew.begin(), crew.end(), [member](const auto& each) { return each.get() == member; }));
}

TEST_F(MissionManagerTest, TheCameraZoomsWheneverTheEventNamesAZoom) {
    KVLayerPanZoom* view = layer->getPanZoomLayer();
    ASSERT_TRUE(view);
    view->setScale(1);
    run({event("camera_panzoom"), stopAt("kept")});
    EXPECT_EQ(view->getScale(), 1);
    // A zoom of 0 is still a zoom that was named, unlike the event above without the key, which
    // leaves the scale alone.
    run({event("camera_panzoom", {{"zoom", 0}}), stopAt("zoomed")});
    EXPECT_EQ(view->getScale(), view->minScale()) << "a zoom below the layer's least is held there";
    run({event("camera_panzoom", {{"zoom", 2}}), stopAt("zoomed")});
    EXPECT_EQ(view->getScale(), 2);
}

TEST_F(MissionManagerTest, ASacrificeRemovesTheOneWhoIsChosen) {
    // A removal before the choice leaves "character_removed" in the queue, and a running lesson steps the script
    // while the dialog pauses the game.
    tutorial->setIsEnabled(true);
    tutorial->setIsActive(true);
    tutorial->setAllowedAction(kAllowFlagNone);
    run({gift("a", "Abel"), gift("b", "Brook"), event("character_remove", {{"character_id", "nobody"}}),
         event("delay", {{"duration", 0.1}}), event("crew_sacrafice", {{"msg", ""}, {"select_count", 5}}),
         stopAt("end")});
    ASSERT_TRUE(reaches("crew_sacrafice"));
    host.wait(0.2f);
    EXPECT_EQ(stop(), "crew_sacrafice") << "the earlier removal is not the player's choice";
    // The first tap gets past the message, and only then are the crew to choose from shown.
    tapScreen();
    EXPECT_TRUE(shows("Crew John Abel"));
    tapText("Crew John Brook");
    EXPECT_TRUE(reaches("end"));
    EXPECT_TRUE(game->characterById("a"));
    EXPECT_FALSE(game->characterById("b"));
    EXPECT_TRUE(game->characterById(CrewMember::kCaptainId));
}

TEST_F(MissionManagerTest, ASacrificeDrawsItsCandidatesByTheFractionOfTheList) {
    // A fraction near 1 picks the last candidate; the 32-bit roll of 0 would pick the first.
    class NearlyOne : public RandomSource {
        float fraction() override { return 0.99f; }
        // The two rolls point to opposite ends of the list, so the name on offer tells which of
        // them was used.
        std::uint32_t integer() override { return 0; }
    };
    run({gift("a", "Abel"), gift("b", "Brook"), event("delay", {{"duration", 0.1}}),
         event("crew_sacrafice", {{"msg", ""}, {"select_count", 1}}), stopAt("end")});
    ASSERT_TRUE(reaches("delay"));
    // The source is swapped only after the gifts have been spawned, so that it decides the draw
    // and not how they are made.
    setRandomSource(std::make_unique<NearlyOne>());
    const bool reached = reaches("crew_sacrafice");
    // The usual source is put back before the assertion, since a failed ASSERT leaves the test at
    // once and later tests would go on with the fixed rolls.
    setRandomSource(nullptr);
    ASSERT_TRUE(reached);
    tapScreen();
    EXPECT_TRUE(shows("Crew John Brook"));
    EXPECT_FALSE(shows("Crew John Abel"));
}

TEST_F(MissionManagerTest, ASacrificeOffersOnlyCrewWhomItCanName) {
    // Three without an id, whom no choice can name, and one with: every draw must go to the one who can be chosen,
    // or a ship with someone to give up could end the game. Four rounds, so that chance cannot hide it.
    const Value nameless = event("crew_spawn", {{"lastname", "Nameless"}});
    run({nameless, nameless, nameless, stopAt("spawned")});
    for (const auto& [id, lastName] : {std::pair{"d", "Dale"}, {"e", "Eames"}, {"f", "Fox"}, {"g", "Gale"}}) {
        run({gift(id, lastName), event("delay", {{"duration", 0.1}}),
             event("crew_sacrafice", {{"msg", ""}, {"select_count", 1}}), stopAt("end")});
        ASSERT_TRUE(reaches("crew_sacrafice")) << lastName;
        tapScreen();
        const std::string title = formatText("Crew John %s", lastName);
        ASSERT_TRUE(shows(title));
        EXPECT_FALSE(shows("Crew John Nameless"));
        tapText(title);
        ASSERT_TRUE(reaches("end")) << lastName;
        // The named gift is gone at the end of each round, so the next round again has a single
        // one who can be chosen among the three nameless.
        EXPECT_FALSE(game->characterById(id));
    }
}

TEST_F(MissionManagerTest, WithoutABattleViewTheScriptStandsStill) {
    run({waitFor("go"), event("dialog", {{"msg", "Nobody to show it"}}), stopAt("end")});
    // The layer is held while the game manager does without it, and handed back at the end.
    const Ref<GameLayer> kept = layer;
    game->setGameLayer(nullptr);
    missions->triggerCondition("go");
    // The posted condition still moves the script on to the dialog, but there it stays, both now
    // and after an update.
    EXPECT_EQ(missions->getCurrentEventIndex(), 1u);
    missions->update(1);
    EXPECT_EQ(missions->getCurrentEventIndex(), 1u);
    game->setGameLayer(kept);
}

TEST_F(MissionManagerTest, StoryAndShipEventsChangeOnlyWhatTheyName) {
    HVShipHUD* stats = game->getShipStats();
    ASSERT_TRUE(stats);
    const float hull = stats->getHp();
    run({event("game_state", {{"zoom_enabled", false}}),
         event("ship_state", {{"ship_id", "player"}, {"hull", 1}, {"shield", 3}}),
         event("dialog", {{"msg", "Left out"}, {"msgs", texts({"Shown"})}}), stopAt("end")});
    ASSERT_TRUE(reaches("dialog"));
    EXPECT_FALSE(game->getZoomEnabled());
    // "game_state" names only the zoom, so the other switches must keep their values.
    EXPECT_TRUE(game->getPanEnabled() && game->getCrewSelectionEnabled() && game->getTokenChestEnabled());
    EXPECT_EQ(stats->getShield(), 3);
    EXPECT_EQ(stats->getHp(), hull) << "the player's hull is not the script's to set";
    host.wait(2);
    EXPECT_TRUE(shows("Shown"));
    // When a dialog has both "msgs" and "msg", the list is shown and the single text is dropped.
    EXPECT_FALSE(shows("Left out"));
    const auto* dialog = layer->getChildByTag<DialogOverlay>(kTagDialog);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getSpeakerBodyFrameName(), "") << "a dialog that names no speaker shows no portrait";
}

// A type that the runner does not know is passed over without a word, so a script that names one stalls or skips a
// step in silence. Every script that the campaign can reach, from the catalogue and from one another, must be clear.
TEST_F(MissionManagerTest, EveryScriptOfTheCampaignUsesOnlyEventsTheRunnerKnows) {
    // The list serves as a queue of scripts still to be read. It starts with the battle of the
    // tutorial and takes in each mission of the catalogue with its encounters.
    std::vector<std::string> files{"tutorial-battle.plist"};
    for (const auto& [id, entry] : missions->getMissions().entries()) {
        files.push_back(id + ".plist");
        for (const std::string& encounter : entry["completed_missions"].asStrings())
            files.push_back(encounter + ".plist");
    }
    const auto check = [&](const Value& events, const std::string& where) {
        for (const Value& step : events.items()) {
            const std::string type = step["type"].asString();
            EXPECT_TRUE(MissionManager::isKnownEventType(type)) << where << ": " << type;
            // A script found here joins the queue while the loop below is running, so scripts
            // named only by other scripts are checked as well.
            if (type == "load_file") files.push_back(step["filename"].asString());
        }
    };
    check(tutorial->tutorialSequence(), "the tutorial");
    std::set<std::string> read;
    while (!files.empty()) {
        // The name is copied, as it is needed after its entry has been removed and the list has
        // grown again.
        const std::string file = files.back();
        files.pop_back();
        // A script that is already read is passed over. Without this, scripts that load themselves
        // or each other would keep the loop going for good.
        if (!read.insert(file).second) continue;
        const Value script = loadPropertyList(file);
        ASSERT_TRUE(script) << file << " is named but cannot be read";
        // A script is either a bare list of events or a table that holds the list under "events".
        check(script.isArray() ? script : script["events"], file);
    }
    // Guards against passing on an empty catalogue, where there would be hardly anything to check.
    EXPECT_GT(read.size(), 20u);
}

}  // namespace
}  // namespace halvane
