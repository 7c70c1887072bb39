// The player's orders to the crew, given by taps as a player gives them.
#include "classes/HVGlobals.h"
#include "classes/characters/Sentry.h"
#include "classes/managers/EventManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVTask.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

// Gives orders through taps and keys, steps the game on, and reads the outcome from the layer, the
// game and the crew members. An order goes through stages: a tap selects somebody and opens the
// menu, an icon starts a command, and a further tap aims it. The command mode read in between
// tells the stage, with Menu while choosing, Running while an aim is open and Normal once it has
// ended. Walks and production take time, so their results are awaited with a limit, while refusals
// are mostly read straight after the tap. CrossingTest reuses the same helpers on several ships.
class CrewOrdersTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        // With automatic assignment off, somebody hired without a post stays without one, so a
        // post seen later comes from the test's own orders.
        HVGlobals::AutoAssignEnabled = false;
        // A hint would pause the game.
        for (int hint = 0; hint < 64; ++hint) TutorialManager::sharedManager()->firstTimeCompleted(FirstTimeFlag(hint));
        host.step();
    }

    // Taps 30 above the crew member's position and demands that exactly this one is now selected.
    // A failing ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on with its next tap.
    void tapCrew(const CrewMember* crew) {
        tapMap(crew->getPosition() + Point(0, 30));
        ASSERT_EQ(layer->getSelectedCrewMember(), crew);
    }
    // The order of the taps matters: the Assign icon belongs to the menu that the first tap opens,
    // and the room tapped last is the target. The same sequence on the room somebody is already
    // posted to takes the post away.
    void assignByTaps(const CrewMember* crew, const HVRoom* room) {
        tapCrew(crew);
        tapPicture("icons_assign.png");
        tapTile(room->centerTileCoord());
    }
    // Polls with a limit of 1 instead of looking once, so a message that comes some frames after
    // the tap still counts. A check that the text is absent uses up the whole limit.
    bool shows(const std::string& text) {
        return host.waitUntil([&] { return host.findText(text).has_value(); }, 1);
    }
};

TEST_F(CrewOrdersTest, ATapSelectsAndTheNextOneOrdersAWalkUnlessItHitsAWall) {
    const Point start = openFloor();
    const Ref<CrewMember> crew = hireAt(start);
    tapMap(crew->getPosition() + Point(0, 30));
    ASSERT_EQ(layer->getSelectedCrewMember(), crew.get());
    // Selecting somebody pauses the game as long as CrewSelectPauseGame is on; the test of an
    // armed order in a running game turns it off first.
    EXPECT_TRUE(game->getIsGamePaused());

    // The bounds above 0 keep the search off the map's first row and column. A tap on the wall
    // leaves the menu mode on, so the selection survives and the next tap can still order the
    // walk.
    tapTile(findTile([&](Point tile) { return tile.x > 0 && tile.y > 0 && layer->isWall(tile); }));
    EXPECT_EQ(layer->getCommandMode(), kCommandModeMenu);

    tapTile(start + Point(2, 2));
    // The selection ends as soon as the walk is ordered, whereas the arrival needs time and is
    // awaited.
    EXPECT_EQ(layer->getSelectedCrewMember(), nullptr);
    EXPECT_TRUE(host.waitUntil([&] { return crew->getCurrentTile() == start + Point(2, 2); }));
}

TEST_F(CrewOrdersTest, AGrenadeWithoutATokenIsRefusedAndTheMenuStaysOpen) {
    layer->selectCrewMember(staff(build("armory")));
    tapPicture("icons_grenade.png");
    EXPECT_TRUE(host.waitUntil([&] { return host.findText("No Grenade Tokens!").has_value(); }, 1));
    EXPECT_EQ(layer->getCommandMode(), kCommandModeMenu);

    // The token is all that changes between the two taps on the icon. The refusal left the menu
    // open, so the crew member need not be selected again.
    game->addToken("token_grenade");
    tapPicture("icons_grenade.png");
    EXPECT_EQ(layer->getCommandMode(), kCommandModeRunning);
}

TEST_F(CrewOrdersTest, AButtonGivesTheTaskItWasMadeForWhateverTheCrewMembersKind) {
    // A Grenade order does nothing on a ship without an armory, as a later test shows, so one is
    // built here although the crew member is posted to the lab.
    build("armory");
    HVRoom* post = build("lab");
    post->setRoomId("armory-annex");  // a science room whose name earns its crew the Grenade
    const Ref<CrewMember> crew = staff(post);
    // The new id does not change the kind of the post, which is still science. Kind and button now
    // disagree, and that is the case under test.
    ASSERT_EQ(crew->getAssignmentType(), kAssignmentSci);
    game->addToken("token_grenade");
    // With a revive token in the chest too, a button that led to the Revive by mistake would not
    // be stopped for want of a token, and the check of the current action would catch it.
    game->addToken("token_revive");
    tapCrew(crew);
    tapPicture("icons_grenade.png");
    EXPECT_EQ(layer->getCommandMode(), kCommandModeRunning);
    EXPECT_EQ(crew->getCurrentAction(), static_cast<unsigned>(kCrewCommandGrenade));
}

TEST_F(CrewOrdersTest, AnAimWhoseCrewMemberWasLetGoEndsAtTheNextTap) {
    const Ref<CrewMember> crew = staff(build("armory"));
    game->addToken("token_grenade");
    tapCrew(crew);
    tapPicture("icons_grenade.png");
    ASSERT_EQ(layer->getCommandMode(), kCommandModeRunning);
    layer->deselectCurrentCrewMember();  // as a knock-back does
    // The mode is still Running but nobody is selected to carry the order out. The tap has to end
    // the aim, and the token must remain unspent.
    tapTile(openFloor());
    EXPECT_EQ(layer->getCommandMode(), kCommandModeNormal);
    EXPECT_EQ(game->numTokensOfType("token_grenade"), 1);
}

TEST_F(CrewOrdersTest, AnActionWhoseRoomTheShipLacksDoesNothing) {
    const Ref<CrewMember> crew = hireAt(openFloor());
    // The tasks are handed over directly, so this crew member has a Grenade button without a post
    // and without an armory on the ship.
    crew->setShipTasks({game->taskWithName("Goto"), game->taskWithName("Grenade")});
    game->addToken("token_grenade");
    tapCrew(crew);
    tapPicture("icons_grenade.png");
    EXPECT_EQ(layer->getCommandMode(), kCommandModeMenu);
    // The tap leaves no trace: no message with this word, the menu still open, and the token count
    // still 1.
    EXPECT_FALSE(shows("online"));
    EXPECT_EQ(game->numTokensOfType("token_grenade"), 1);

    // Nor does a crew member without a post look for the engine when there is no bridge.
    host.key(kKeyBack);
    // The room still stands, but a search for the id "bridge" no longer finds it.
    game->builtRoomWithId("bridge")->setRoomId("wreck");
    // Automatic assignment, off since the set-up, now gets a wait of 40 in which to act. Neither a
    // post nor a target room may come of it.
    HVGlobals::AutoAssignEnabled = true;
    host.wait(40);
    EXPECT_EQ(crew->getRoomAssignment(), nullptr);
    EXPECT_EQ(crew->getCommandTargetRoom(), nullptr);
}

TEST_F(CrewOrdersTest, ARoomIconAssignsAndTheOwnRoomsIconUnassigns) {
    HVRoom* lab = build("lab");
    const Ref<CrewMember> crew = hireAt(layer->tileInMapWithName("hall_mid"));
    assignByTaps(crew, lab);
    // The crew member starts in the hall and has to walk, so the post is awaited and not read
    // right after the taps.
    ASSERT_TRUE(host.waitUntil([&] { return crew->getRoomAssignment() == lab; }, 60));
    host.wait(5);
    EXPECT_EQ(lab->crewInside(), 1);
    EXPECT_GT(lab->currentRoomOutput(), 0);
    // Being posted is not the end of the walk: the crew member goes on until the tile underfoot
    // has an object to use and no path is left.
    EXPECT_TRUE(host.waitUntil([&] { return lab->useObjFromTile(crew->getCurrentTile()) && !crew->hasPath(); }, 120));

    // The same three taps on the own room undo the post. No wait follows them, so post, uniform
    // and the count of crew inside must already have changed when they are read.
    assignByTaps(crew, lab);
    EXPECT_EQ(crew->getRoomAssignment(), nullptr);
    EXPECT_EQ(crew->getUniform(), "white");
    EXPECT_EQ(lab->crewInside(), 0);
    EXPECT_EQ(layer->getCommandMode(), kCommandModeNormal);
}

TEST_F(CrewOrdersTest, AFullRoomRefusesItsIconAndWhoeverWasOnTheWay) {
    HVRoom* lab = build("lab");
    const Ref<CrewMember> late = hireAt(layer->tileInMapWithName("hall_aft"));
    // The order is given while the lab still has a place. The loop then fills the lab before the
    // latecomer gets there from the hall, so the refusal comes on the way and not at the icon.
    assignByTaps(late, lab);
    while (!lab->isFull()) staff(lab);
    EXPECT_TRUE(host.waitUntil([&] { return host.findText("Max Reached!").has_value(); }, 60));
    EXPECT_EQ(late->getRoomAssignment(), nullptr);

    assignByTaps(late, lab);
    // This time the lab is full from the start and the icon itself refuses. The aim stays open and
    // no target room is set.
    EXPECT_EQ(layer->getCommandMode(), kCommandModeRunning);
    EXPECT_EQ(late->getCommandTargetRoom(), nullptr);
}

TEST_F(CrewOrdersTest, AmmunitionIsOrderedMadeAndCollectedUnlessTheChestIsFull) {
    HVRoom* armory = build("armory");
    const Ref<CrewMember> smith = staff(armory);
    // One step in x and y before the room's south-west corner. A tap there selects the room while
    // there is nothing to collect, and collects the token once it is ready.
    const Point corner = armory->getCornerTileSW() - Point(1, 1);
    tapTile(corner);
    ASSERT_EQ(layer->getSelectedRoom(), armory);
    tapTile(armory->centerTileCoord() + Point(-1.5f, 1.5f));  // the left of the room's two buttons
    ASSERT_EQ(armory->getCurrentProdToken(), "token_grenade");
    // The pointer is tested first because there may be no icon yet; only then can its visibility
    // be asked.
    ASSERT_TRUE(host.waitUntil([&] { return armory->getIconToken() && armory->getIconToken()->isVisible(); }, 900));

    while (game->getTokenChest().size() < game->getMaxTokens()) game->addToken("token_eng_1");
    // The same tap as before now tries to collect. With the chest at its maximum the token stays
    // in the room and the message appears.
    tapTile(corner);
    EXPECT_TRUE(shows("Token Chest is Full!"));
    host.key(kKeyBack);

    // Taking out one filler frees one place. The count of 1 below also shows that the refused tap
    // neither lost the grenade nor put it in twice.
    game->removeToken("token_eng_1");
    tapTile(corner);
    EXPECT_EQ(game->numTokensOfType("token_grenade"), 1);
    // A tap that collects does not select the room as well.
    EXPECT_EQ(layer->getSelectedRoom(), nullptr);
}

TEST_F(CrewOrdersTest, ASentryIsDeployedOnTheTappedTileAndThenCoolsDown) {
    const Ref<CrewMember> engineer = staff(build("sentry"));
    const Point spot = openFloor();
    // Two tokens, so that one is left after the first sentry. The refusal at the end is then due
    // to the cooldown and not to an empty chest.
    for (int i = 0; i < 2; ++i) game->addToken("token_sentry");
    tapCrew(engineer);
    tapPicture("icons_sentry_off.png");
    tapTile(spot);
    ASSERT_TRUE(host.waitUntil([&] { return !game->getSentries().empty(); }, 60));
    EXPECT_EQ(game->getSentries().front()->getCurrentTile(), spot);
    EXPECT_EQ(game->numTokensOfType("token_sentry"), 1);

    tapCrew(engineer);
    tapPicture("icons_sentry_off.png");
    EXPECT_TRUE(shows("Wait for it to cool down!"));
}

TEST_F(CrewOrdersTest, AReviveIsAimedAtAMarker) {
    HVRoom* medical = build("medical");
    const Ref<CrewMember> medic = staff(medical);
    const Ref<CrewMember> patient = hireAt(medical->getCornerTileSW() - Point(2, 2));
    game->addToken("token_revive");
    patient->makeDying("hit_death");
    tapCrew(medic);
    tapPicture("icons_revive.png");
    // This tap lands 150 above the patient and gives no order, so the aim stays open. The last tap
    // of the test, on the position itself, does revive.
    tapMap(patient->getPosition() + Point(0, 150));
    EXPECT_EQ(layer->getCommandMode(), kCommandModeRunning);

    // One who dies meanwhile keeps a marker, which takes no order.
    const Ref<CrewMember> lost = hireAt(layer->tileInMapWithName("hall_aft"));
    lost->makeDying("hit_death");
    host.key(kKeyBack);
    tapCrew(medic);
    // The Revive is armed while the second casualty is still dying, so the death comes in the
    // middle of the aim.
    tapPicture("icons_revive.png");
    // The place is noted before the death, and the tap afterwards goes there.
    const Point lostAt = lost->getPosition();
    lost->kill();
    tapMap(lostAt);
    EXPECT_EQ(layer->getCommandMode(), kCommandModeRunning);
    EXPECT_EQ(medic->getCommandTargetCharacter(), nullptr);
    // The same aim, never armed anew, still reaches the first patient, so the tap on the dead
    // one's marker did not use it up.
    tapMap(patient->getPosition());
    EXPECT_TRUE(host.waitUntil([&] { return patient->selectable(); }));
    EXPECT_FALSE(host.findPicture("token_revive.png"));
}

TEST_F(CrewOrdersTest, ACommandThatIsNeverAimedLeavesAWalkerFreeToReturnToPost) {
    HVRoom* armory = build("armory");
    const Ref<CrewMember> crew = staff(armory);
    game->addToken("token_grenade");
    // Nothing in the test orders the way back to the armory; the return awaited at the end relies
    // on this setting.
    HVGlobals::AutoReturnEnabled = true;
    ASSERT_TRUE(crew->gotoCommand(kCrewCommandGoto, layer->tileInMapWithName("engine_door")));
    ASSERT_TRUE(host.waitUntil([&] { return !crew->getInsideAssignedRoom(); }, 20));

    tapCrew(crew);
    tapPicture("icons_grenade.png");
    // Calls the grenade off before a target is picked. Anything left of the command, such as its
    // marker, could keep the crew member from counting as free, and the return to post would not
    // come.
    host.key(kKeyBack);
    EXPECT_EQ(crew->getActionMarker(), nullptr);
    EXPECT_TRUE(host.waitUntil([&] { return crew->getInsideAssignedRoom(); }, 60));
}

TEST_F(CrewOrdersTest, AnArmedOrderOutlastsTheFallOfWhoeverGaveItInARunningGame) {
    // Selecting somebody now leaves the game running, so the frame stepped after the fall is one
    // of a live game and not of a paused one.
    HVGlobals::CrewSelectPauseGame = false;
    const Ref<CrewMember> crew = staff(build("armory"));
    game->addToken("token_grenade");
    layer->selectCrewMember(crew);
    tapPicture("icons_grenade.png");
    ASSERT_EQ(layer->getCommandMode(), kCommandModeRunning);
    EXPECT_FALSE(game->getIsGamePaused());

    // The frame step only steps: what the player chose stays chosen until the player takes it back.
    crew->makeDying("hit_death");
    host.step();
    EXPECT_EQ(layer->getSelectedCrewMember(), crew.get());
    EXPECT_EQ(layer->getCommandMode(), kCommandModeRunning);
}

TEST_F(CrewOrdersTest, TheTopBarDescribesTheSelectionAndLeadsToItsRoom) {
    HVRoom* lab = build("lab");
    const Ref<CrewMember> crew = hireAt(layer->tileInMapWithName("hall_aft"));
    crew->setLastName("Featherstonehaugh-Zellwick");
    // A skill of 3.9 is shown as 3: the fraction is dropped, not rounded up to 4.
    crew->setSkillLevels({3.9f, 0, 0});
    tapCrew(crew);
    // A name longer than the bar's line keeps the bar's face and runs on to a second line.
    EXPECT_GT(host.findText("Ada Featherstonehaugh").value().box.size.height, 20);
    // A search also matches part of a longer text, as with the name above, so the whole text found
    // is compared.
    EXPECT_EQ(host.findText("3").value().text, "3");
    EXPECT_FALSE(host.findPicture("room_icon_bridge_off.png"));

    host.key(kKeyBack);
    // The post is given while nobody is selected. The tap that follows fills the bar afresh, now
    // with the lab's icon.
    crew->assignToRoom(lab);
    tapCrew(crew);
    tapPicture(lab->getIconFilename());
    host.wait(1);
    // The camera has had a wait of 1 to get there. Its point in the world is turned into a tile,
    // and any tile of the lab will do.
    const Point looksAt = CameraManager::sharedManager()->currentWorldCoord();
    EXPECT_TRUE(lab->containsTile(layer->getTileMap()->tileCoordForPosition(looksAt)));

    host.key(kKeyBack);
    tapTile(game->getEmptyRooms().front()->centerTileCoord());
    EXPECT_TRUE(shows(game->getEmptyRooms().front()->getName()));
    EXPECT_TRUE(host.findPicture("icons__build_off.png"));
}

TEST_F(CrewOrdersTest, WithARoomsMenuOpenATapOnTheMapOnlyDismissesIt) {
    HVRoom* lab = build("lab");
    HVRoom* slot = game->getEmptyRooms().front();
    const Ref<CrewMember> crew = hireAt(layer->tileInMapWithName("hall_aft"));
    MissionManager* missions = MissionManager::sharedManager();
    // Whatever the tap lands on, the slot itself, a built room or a crew member, nothing is selected by it.
    for (const Point tile : {slot->getCornerTileSW(), lab->getCornerTileSW(), crew->getCurrentTile()}) {
        tapTile(slot->centerTileCoord());
        ASSERT_TRUE(host.findPicture("icons__build_off.png"));
        // Cleared only after the menu is open, since the tap that opens it may post a condition
        // itself. What is found below can then come only from the second tap.
        missions->clearOutCondition("emptyroom_select");
        missions->clearOutCondition("character_selected");
        tapTile(tile);
        EXPECT_FALSE(host.findPicture("icons__build_off.png"));
        EXPECT_FALSE(host.findPicture("icons_info_off.png"));
        EXPECT_EQ(layer->getSelectedRoom(), nullptr);
        EXPECT_EQ(layer->getSelectedCrewMember(), nullptr);
        EXPECT_EQ(layer->getCommandMode(), kCommandModeNormal);
        EXPECT_FALSE(missions->checkForCondition("emptyroom_select"));
        EXPECT_FALSE(missions->checkForCondition("character_selected"));
    }
    // The next tap selects again.
    tapTile(lab->getCornerTileSW());
    // The same lab tile that only closed a menu in the loop now selects the lab, so it was the
    // open menu that swallowed the tap.
    EXPECT_TRUE(host.findPicture("icons_info_off.png"));
}

TEST_F(CrewOrdersTest, TheArrowsGoOnFromTheEndOfACrewThatHasShrunk) {
    const Ref<CrewMember> first = hireAt(openFloor());
    // The references keep both objects alive after their death, and a braced list makes its calls
    // from left to right, so lost.back() is the last one hired.
    const std::vector<Ref<CrewMember>> lost = {hireAt(openFloor()), hireAt(openFloor())};
    layer->selectCrewMember(game->getCrewMembers().front());
    // The crew is the captain, first and the two in lost, at places 0 to 3. Three presses from
    // place 0 end on place 3.
    for (int press = 0; press < 3; ++press) layer->nextItem(nullptr);
    ASSERT_EQ(layer->getSelectedCrewMember(), lost.back().get());
    for (CrewMember* crew : lost) crew->kill();
    // Called by hand so that the list shrinks to two while the arrows' last place was 3. A step
    // back must then give the new last one, first at place 1, and not place 2, which is gone.
    layer->updateRemoveCharacters();
    ASSERT_EQ(game->getCrewMembers().size(), 2u);

    layer->prevItem(nullptr);
    EXPECT_EQ(layer->getSelectedCrewMember(), first.get());
}

TEST_F(CrewOrdersTest, TheSkillButtonWorksOnceAndThenRecharges) {
    const Ref<CrewMember> crew = staff(build("armory"));
    crew->increaseSkill(kSkillTac, 11);
    // The first round finds the skill charged: no message, and the selection ends. The second
    // follows at once, gets the message and keeps the menu open.
    for (const bool isCharged : {true, false}) {
        tapCrew(crew);
        tapPicture("skills_tac_10_grey.png");
        EXPECT_EQ(shows("THIS SKILL MUST RECHARGE"), !isCharged);
        EXPECT_EQ(layer->getCommandMode(), isCharged ? kCommandModeNormal : kCommandModeMenu);
    }
}

TEST_F(CrewOrdersTest, APromotionShowsItsMarkerForAWhile) {
    const Ref<CrewMember> crew = hireAt(openFloor());
    CameraManager::sharedManager()->moveTo(crew->getPosition(), false, 0);
    // A hundred times the xp listed for the rank at place 1, so the promotion comes without the
    // test naming a number from the table.
    crew->increaseBP(100 * game->getRanks().at(1)["xp"].asFloat());
    EXPECT_TRUE(host.findPicture("icons_rank_up.png"));
    host.wait(11);
    EXPECT_FALSE(host.findPicture("icons_rank_up.png"));
}

TEST_F(CrewOrdersTest, ASkillTabOfSomebodyWhoIsGoneLeadsNowhere) {
    // A plain pointer, because a Ref would keep the crew member alive and the wait for the weak
    // reference to empty would run out.
    CrewMember* crew = hireAt(openFloor());
    crew->increaseSkill(kSkillSci, 11);
    // This Ref does the opposite for the tab: it can still be tapped after its crew member is
    // destroyed.
    const Ref<MenuItem> tab = EventManager::sharedManager()->getActiveTabs().back();
    const Weak<CrewMember> gone = crew;
    crew->kill();
    ASSERT_TRUE(host.waitUntil([&] { return !gone; }, 5));

    host.wait(1);
    host.tap(tab.get());
    host.wait(1);
    EXPECT_FALSE(shows("new Skill Level"));
}

TEST_F(CrewOrdersTest, TheArrowsPassOverTheDying) {
    const Point floor = openFloor();
    hireAt(floor)->makeDying("hit_death");
    const Ref<CrewMember> last = hireAt(floor + Point(1, 1));
    const Ref<CrewMember> captain = game->getCrewMembers().front();
    tapCrew(captain);
    // The crew stands as captain, dying, last. Right from the captain skips the dying one, right
    // again wraps round to the captain, and left wraps back to last.
    for (const auto& [arrow, chosen] :
         {std::pair{"arrow_right_off.png", last}, {"arrow_right_off.png", captain}, {"arrow_left_off.png", last}}) {
        tapPicture(arrow);
        EXPECT_EQ(layer->getSelectedCrewMember(), chosen.get()) << arrow;
    }
}

TEST_F(CrewOrdersTest, ADoorStaysOpenUntilTheLastOneIsThrough) {
    const Point door = findTile([&](Point tile) { return layer->isDoorAtTile(tile); });
    // Reads the tile anew at each call, so the pictures before, during and after can be compared.
    // The closed one is taken before anybody stands in the door.
    const auto doorPicture = [&] { return layer->getWallLayer()->tileGIDAt(door); };
    const auto closed = doorPicture();
    const Ref<CrewMember> first = hireAt(door);
    const Ref<CrewMember> second = hireAt(door);
    host.wait(1);
    const auto open = doorPicture();
    ASSERT_NE(open, closed);

    first->moveToSpawnPosition();
    host.wait(1);
    // The second crew member is still on the door tile, so the first one's leaving must not close
    // it.
    EXPECT_EQ(doorPicture(), open);
    second->moveToSpawnPosition();
    host.wait(1);
    EXPECT_EQ(doorPicture(), closed);
}

/// The parameter is a ship's size and model.
class CrossingTest : public CrewOrdersTest, public ::testing::WithParamInterface<std::pair<ShipSize, int>> {
protected:
    // Puts the parameter's ship in place of the fixture's usual one, so the inherited set-up and
    // helpers serve each size and model.
    GameLayer* startOnShip() override { return startGame(GetParam().first, GetParam().second); }
};

TEST_P(CrossingTest, ADozenOrderedPastEachOtherAcrossTheShipAllArrive) {
    for (const char* id : {"lab", "laser", "medical", "armory", "shield"}) build(id);
    HVRoom* const ends[] = {game->builtRoomWithId("bridge"), game->builtRoomWithId("engine")};
    constexpr int kDozen = 12;
    std::vector<Ref<CrewMember>> crew;
    crew.reserve(kDozen);
    // Even numbers start on the bridge and odd ones in the engine room, and each is sent to the
    // other end. Number 3 starts in ends[1] and goes to ends[0], so the two streams meet on the
    // way.
    for (int i = 0; i < kDozen; ++i) crew.emplace_back(hireAt(ends[i % 2]->openTileFromTile(kNoTile)));

    std::vector<Point> goals;
    for (std::size_t i = 0; i < crew.size(); ++i) {
        goals.push_back(ends[1 - i % 2]->openTileFromTile(kNoTile));
        tapCrew(crew[i]);
        tapTile(goals.back());
        ASSERT_EQ(crew[i]->getCurrentCommand(), kCrewCommandGoto) << i;
    }
    for (std::size_t i = 0; i < crew.size(); ++i) {
        // The crew are awaited in turn, but all of them walk meanwhile, so 90 is the limit for
        // each further wait and not for the dozen together.
        ASSERT_TRUE(host.waitUntil([&] { return crew[i]->isStandingIdle(); }, 90)) << i;
        // Whoever finds somebody on the goal stops beside it.
        EXPECT_LT(crew[i]->getCurrentTile().distanceTo(goals[i]), 1.5f) << i;
    }
}

// The battle view's tests list the same six ships in two places of their own, so a new model has
// to be added to each list by hand.
INSTANTIATE_TEST_SUITE_P(EveryShip, CrossingTest,
                         ::testing::Values(std::pair{kShipSizeSmall, 1}, std::pair{kShipSizeSmall, 2},
                                           std::pair{kShipSizeMedium, 1}, std::pair{kShipSizeMedium, 2},
                                           std::pair{kShipSizeMedium, 3}, std::pair{kShipSizeMedium, 4}));

}  // namespace
}  // namespace halvane
