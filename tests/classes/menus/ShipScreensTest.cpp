// The screens that the game scene pushes: hiring, building, room details, crew details and ship status.

#include "classes/HVGlobals.h"
#include "classes/hud/DialogOverlay.h"
#include "classes/hud/TokenChestOverlay.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/BuildRoomMenu.h"
#include "classes/menus/CrewDetailsMenu.h"
#include "classes/menus/CrewUniformMenu.h"
#include "classes/menus/HireMenu.h"
#include "classes/menus/RoomDetailsMenu.h"
#include "classes/menus/ShipStatsMenu.h"
#include "classes/scenes/GameScene.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

using Names = std::vector<std::string>;

// Opens screens over a running ship and works them by touch, key and typed text. Tokens are named
// by their index in the chest, so a test that checks the price first fixes the chest's order with
// fillChest.
class ShipScreensTest : public ShipTest {
protected:
    // A test whose own checks all pass still fails here if the host recorded an error while it
    // ran.
    void TearDown() override { EXPECT_EQ(host.errors(), Names{}); }

    // Gives the pushed scene a moment to start, then casts its first child. The result is null
    // when another screen is showing, and the scene must have at least one child.
    template <class Screen>
    Screen* shown() {
        host.wait(0.1f);
        return dynamic_cast<Screen*>(Director::shared().getRunningScene()->getChildren().front().get());
    }
    bool backInGame() {
        host.wait(0.1f);
        return layer->isRunning();
    }
    HireMenu* openHiring() {
        layer->getGameScene()->showHireCrewMenu();
        return shown<HireMenu>();
    }
    /// Hiring, with the chest open over it to pay for the first card.
    HireMenu* openHiringChest() {
        HireMenu* screen = openHiring();
        host.tap(screen->getCardItem(0));
        host.waitUntil([&] { return !screen->getDialog()->isTyping(); });
        host.tap(screen->getDialog()->getAcceptButton());
        return screen;
    }
    // Goes in by way of the empty slot's tile, which leaves that slot selected; a paid-for room
    // needs the selection to be built.
    BuildRoomMenu* openBuilding() {
        tapTile(game->emptyRoomWithId("slot_1")->centerTileCoord());
        host.wait(0.5f);
        tapPicture("icons__build_off.png");
        return shown<BuildRoomMenu>();
    }
    RoomDetailsMenu* openRoom(HVRoom* room, RoomDetailsMenu::Tab tab) {
        layer->getGameScene()->showRoomDetailsMenu(room);
        auto* screen = shown<RoomDetailsMenu>();
        host.tap(screen->getTabItem(tab));
        return screen;
    }
    CrewDetailsMenu* openCrew(CrewMember* crew) {
        layer->getGameScene()->showCrewDetailsWithCrew(crew);
        return shown<CrewDetailsMenu>();
    }

    // Replaces the contents, so the order given is the order of the indices that craft takes.
    void fillChest(const Names& tokens) {
        game->getTokenChest().clear();
        for (const std::string& token : tokens) game->addToken(token);
    }
    Names chest() {
        Names names;
        for (const Token& token : game->getTokenChest()) names.push_back(token.name);
        return names;
    }
    /// Drags the chest's tokens of these indices into the recipe, and presses the craft button.
    void craft(const PurchaseScreen* screen, std::initializer_list<std::size_t> indices) {
        // Held by a Ref, so the overlay outlives its removal from the screen if the last tap
        // closes it.
        const Ref<TokenChestOverlay> overlay = screen->getTokenChest();
        ASSERT_TRUE(overlay);
        for (const std::size_t index : indices) {
            host.drag(overlay->getTokenSprite(index)->worldBoundingBox().center(),
                      overlay->getRecipePanel()->worldBoundingBox().center());
        }
        host.tap(overlay->getPurchaseMenuItem());
    }
    // Leads from a card to its question, and on to the chest once the question is accepted. The
    // question must have finished typing before it is accepted, and token is an index into the
    // chest as it stands.
    void payForFirstCard(HireMenu* screen, std::size_t token) {
        host.tap(screen->getCardItem(0));
        host.waitUntil([&] { return !screen->getDialog()->isTyping(); });
        host.tap(screen->getDialog()->getAcceptButton());
        craft(screen, {token});
    }
    void tapText(const std::string& text) {
        const auto label = host.findText(text);
        ASSERT_TRUE(label) << text << "\n" << host.dump();
        host.tap(label->box.center());
    }
    /// Taps the rename button, and again through the dimmed screen, then types a name and accepts: a second panel
    /// must not stack on the first, which would then stay on screen.
    void renameWithASecondTap(const std::string& typed, const Node* accept) {
        tapPicture("rename_button_off.png");
        tapPicture("rename_button_off.png");
        tapPicture("box_name.png");  // the tap outside it ended the entry
        host.type(typed);
        host.tap(accept);
        EXPECT_FALSE(host.findPicture("box_name.png"));
    }
    void expectTexts(const Names& texts) {
        for (const std::string& text : texts) EXPECT_TRUE(host.findText(text)) << text << "\n" << host.dump();
    }
};

// ---- Hiring

TEST_F(ShipScreensTest, AHireCostsOnlyTheLastCraftedTokenAndTakesTheTypedName) {
    HVGlobals::KeepNameWhenHire = false;  // a setting that an earlier game in the process may have left on
    fillChest({"token_eng_1", "token_sci_1", "token_tac_1"});
    HireMenu* screen = openHiring();
    // Token 0 goes into the recipe and comes back when the chest is closed, so the count is still
    // three. The second try spends token 2, and the two others remain in their order.
    payForFirstCard(screen, 0);
    host.key(kKeyBack);  // abandons the craft
    EXPECT_EQ(chest().size(), 3u);

    payForFirstCard(screen, 2);
    tapText("Rename");
    host.key(kKeyBack);  // only back to the choice
    tapText("Rename");
    // The first word becomes the first name, the second the last name and the third is dropped;
    // the percent and angle signs must pass through as plain characters.
    host.type("\u00C5sa %s<& Third");
    host.tap(screen->getAcceptButton());

    ASSERT_TRUE(backInGame());
    EXPECT_EQ(chest(), (Names{"token_eng_1", "token_sci_1"}));
    reload();
    EXPECT_EQ(game->getCrewMembers().back()->getFirstName(), "\u00C5sa");
    EXPECT_EQ(game->getCrewMembers().back()->getLastName(), "%s<&");
}

TEST_F(ShipScreensTest, AnEmptyTypedNameKeepsTheGeneratedOne) {
    HVGlobals::KeepNameWhenHire = false;
    // With one name in both lists the generated name is known in advance, whichever sex is drawn.
    HVGlobals::humanFemaleNames = HVGlobals::humanMaleNames = {"Ada Voss"};
    fillChest({"token_eng_1"});
    HireMenu* screen = openHiring();
    payForFirstCard(screen, 0);
    tapText("Rename");
    host.type("");
    host.tap(screen->getAcceptButton());
    ASSERT_TRUE(backInGame());
    EXPECT_EQ(game->getCrewMembers().back()->fullName(), "Ada Voss");
}

TEST_F(ShipScreensTest, ACardTapThatReachesAnOpenChestAsksNothing) {
    HVGlobals::KeepNameWhenHire = false;
    fillChest({"token_eng_1"});
    HireMenu* screen = openHiringChest();
    ASSERT_TRUE(screen->getTokenChest());
    screen->menuAction(screen->getCardItem(1));  // as a tap that the chest lets through
    host.wait(0.1f);
    EXPECT_FALSE(screen->getDialog());
    craft(screen, {0});
    host.wait(0.1f);
    // The question names the first candidate, so the stray tap on card 1 has changed neither the
    // choice nor the purchase under way.
    EXPECT_TRUE(
        host.findText(formatText("Change %s's Name?", screen->getAvailableCrewMemberTypes().front()->getFirstName())));
}

TEST_F(ShipScreensTest, WhileTheChestIsOpenTheKeysAreItsOwn) {
    // The screen hears a key before the chest over it: the back key must close the chest, not the screen under it.
    fillChest({"token_eng_1"});
    HireMenu* screen = openHiringChest();
    ASSERT_TRUE(screen->getTokenChest());
    host.key(kKeyBack);
    EXPECT_FALSE(backInGame());
    EXPECT_EQ(shown<HireMenu>(), screen);
    EXPECT_FALSE(screen->getTokenChest());
    EXPECT_FALSE(screen->getAcceptButton()->isVisible());
    EXPECT_EQ(chest(), Names{"token_eng_1"});
}

TEST_F(ShipScreensTest, KeepingNamesHiresAtOnceUntilTheShipIsFull) {
    HVGlobals::KeepNameWhenHire = true;
    HVGlobals::humanFemaleNames = HVGlobals::humanMaleNames = {"\u00C9l\u00E9onorella Voss"};
    HireMenu* screen = openHiring();
    // The card shows the first 8 characters of the first name, counted as letters and not as
    // bytes, so the ninth must be absent. The hired crew member still gets the name in full.
    expectTexts({"\u00C9l\u00E9onore"});
    EXPECT_FALSE(host.findText("\u00C9l\u00E9onorel"));
    // The chest is not filled here, so this spends token 0 of whatever the new ship starts with.
    payForFirstCard(screen, 0);
    ASSERT_TRUE(backInGame());
    EXPECT_EQ(game->getCrewMembers().back()->fullName(), "\u00C9l\u00E9onorella Voss");

    while (!game->hasMaxCrewForShip()) hireAt(openFloor());
    screen = openHiring();
    // Even the question must not appear, since no place is left for the crew member it would pay
    // for.
    host.tap(screen->getCardItem(1));
    host.wait(0.5f);
    EXPECT_FALSE(screen->getDialog());
    expectTexts({"Crew Max Reached"});
}

TEST_F(ShipScreensTest, AlienNamesWrapAtTheShortestList) {
    HVGlobals::midorianFemaleNames = {"a0", "a1"};
    // The female list has 2 names and the male list 40, of which the first two alone are real.
    // With 30 candidates an index taken modulo 40 would reach the others; modulo 2 stays at 0 and
    // 1.
    HVGlobals::midorianMaleNames.assign(40, "unreached");
    HVGlobals::midorianMaleNames[0] = HVGlobals::midorianMaleNames[1] = "b";
    game->setCurrentLocationId("noorfoo");
    const HireMenu::Candidates& candidates = openHiring()->getAvailableCrewMemberTypes();
    EXPECT_EQ(candidates.size(), 30u);
    for (const CrewMemberType* candidate : candidates) {
        EXPECT_NE(candidate->getFirstName(), "unreached");
        EXPECT_EQ(lowercaseString(candidate->getRaceName()), candidate->getSkin());
    }
}

// ---- Building

TEST_F(ShipScreensTest, TheBuildLessonLeadsToARoomThatIsPaidFor) {
    fillChest({"token_tac_1", "token_sci_1", "token_eng_1", "token_tac_1"});
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->setIsEnabled(true);
    // Marks the chest's own lesson as done, so that it does not start when the chest opens during
    // this one.
    tutorial->firstTimeCompleted(kFirstTimeTokenChest);
    BuildRoomMenu* screen = openBuilding();
    host.tap(winCenter());
    host.tap(winCenter());
    host.key(kKeyBack);
    ASSERT_FALSE(backInGame());
    host.tap(screen->getDetailsButton());
    expectTexts({screen->getShownType()->getDesc()});
    host.tap(screen->getDeclineButton());
    host.tap(screen->getAcceptButton());
    EXPECT_FALSE(tutorial->getIsActive());
    host.key(kKeyBack);  // closes the chest, not the screen
    host.tap(screen->getAcceptButton());
    // Drags in a tac, an eng and a tac token, so the price is met in a mixed order and index 1,
    // the sci token, is left over.
    craft(screen, {3, 2, 0});

    ASSERT_TRUE(backInGame());
    EXPECT_TRUE(game->builtRoomWithId("laser"));
    EXPECT_EQ(chest(), Names{"token_sci_1"});
    EXPECT_FALSE(tutorial->firstTime(kFirstTimeBuildRooms));
}

TEST_F(ShipScreensTest, AcceptWithNoRoomOnOfferDoesNothing) {
    game->getAvailableRoomTypes().clear();
    BuildRoomMenu* screen = openBuilding();
    expectTexts({"No Available Rooms"});
    // Stepping through an empty list must neither fail nor bring up a room to pay for.
    host.tap(screen->getNextMenuItem());
    host.tap(screen->getAcceptButton());
    EXPECT_FALSE(screen->getTokenChest());
    host.key(kKeyBack);
    EXPECT_TRUE(backInGame());
}

TEST_F(ShipScreensTest, ARoomPaidForWithNoEmptySlotChosenIsNotBuilt) {
    BuildRoomMenu* screen = openBuilding();
    // Takes away the slot that openBuilding selected. The tokens are exactly the shown price, so
    // the missing slot is the one reason to refuse.
    layer->setSelectedRoom(nullptr);
    ASSERT_TRUE(screen->getShownType());
    std::vector<Token> paid;
    for (const std::string& name : screen->getShownType()->getCostTokenSet()) paid.push_back({name});
    const std::size_t rooms = game->getRooms().size();
    screen->didCraftTokenSet(paid);
    EXPECT_EQ(game->getRooms().size(), rooms);
    EXPECT_TRUE(screen->getAcceptButton()->isVisible());
}

TEST(BuildRoomCost, NeedsADistinctTokenForEachEntryInAnyOrder) {
    // Spare tokens do no harm: a, a and b are found and c is left over. One token cannot serve two
    // entries, so a, a against a, b fails below.
    EXPECT_TRUE(BuildRoomMenu::tokenSetEqual({"a", "a", "b"}, {{"b"}, {"a"}, {"c"}, {"a"}}));
    EXPECT_TRUE(BuildRoomMenu::tokenSetEqual({}, {}));
    EXPECT_FALSE(BuildRoomMenu::tokenSetEqual({"a", "a"}, {{"a"}, {"b"}}));
    EXPECT_FALSE(BuildRoomMenu::tokenSetEqual({"token_any"}, {{"token_eng_1"}}));
}

// ---- Room details and ship status

TEST_F(ShipScreensTest, AnUpgradeIsPaidForOnce) {
    HVRoom* bridge = game->builtRoomWithId("bridge");
    const Value upgrade = bridge->getUpgrades().at(1);
    // The chest gets the price twice, so a second payment would be possible and would show as a
    // chest smaller than one price.
    Names twice = upgrade["TokenCost"].asStrings();
    const Names price = twice;
    ASSERT_EQ(price.size(), 2u);
    twice.insert(twice.end(), price.begin(), price.end());
    fillChest(twice);

    RoomDetailsMenu* screen = openRoom(bridge, RoomDetailsMenu::kTabUpgrades);
    host.tap(screen->getUpgradeItem(1));
    host.tap(screen->getUpgradeItem(1));
    craft(screen, {0, 1});
    EXPECT_TRUE(HVRoom::isUnlocked(upgrade));
    EXPECT_FALSE(screen->isUpgradeDetailOpen());
    EXPECT_FALSE(host.findPicture(upgrade["BaseName"].asString() + "_tab_off.png"));

    host.tap(screen->getUpgradeItem(1));
    EXPECT_FALSE(host.findPicture(price.front() + ".png")) << "an owned upgrade shows no price, not even the last one";
    host.key(kKeyButtonA);
    EXPECT_FALSE(screen->getTokenChest());
    EXPECT_EQ(chest(), price);
    host.key(kKeyBack);  // to the information tab
    EXPECT_FALSE(backInGame());
    host.key(kKeyBack);
    EXPECT_TRUE(backInGame());
}

TEST_F(ShipScreensTest, ALessonThatAwaitsDeclineLetsThePlayerLeaveTheUpgradesTab) {
    RoomDetailsMenu* screen = openRoom(game->builtRoomWithId("bridge"), RoomDetailsMenu::kTabUpgrades);
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->setIsEnabled(true);
    tutorial->setIsActive(true);
    // Decline is the one action allowed. The first back key hides the upgrades even though no
    // other tab may be opened, and the second leaves the screen; otherwise the lesson would trap
    // the player.
    tutorial->setAllowedAction(kAllowFlagDecline);
    host.key(kKeyBack);  // the tabs are refused, but the upgrades go
    EXPECT_FALSE(screen->getUpgradeItem(1)->getParent()->isVisible());
    host.key(kKeyBack);
    EXPECT_TRUE(backInGame());
}

TEST_F(ShipScreensTest, AnUpgradeThatTheRoomLacksLeavesNoTabToTap) {
    HVRoom* laser = build("laser");
    // The item for index 3 is still there to be tapped although its entry is gone, so the screen
    // must check the list first; index 2 shows that the rest still works.
    laser->getUpgrades().eraseAt(3);
    RoomDetailsMenu* screen = openRoom(laser, RoomDetailsMenu::kTabUpgrades);
    host.tap(screen->getUpgradeItem(3));
    EXPECT_FALSE(screen->isUpgradeDetailOpen());
    host.tap(screen->getUpgradeItem(2));
    EXPECT_TRUE(screen->isUpgradeDetailOpen());
}

TEST_F(ShipScreensTest, OnlyAConfirmedOrdinaryRoomIsDeleted) {
    openRoom(game->builtRoomWithId("engine"), RoomDetailsMenu::kTabDelete);
    host.wait(0.5f);
    expectTexts({"You can't delete the engine room"});
    host.key(kKeyBack);
    ASSERT_TRUE(backInGame());

    RoomDetailsMenu* screen = openRoom(build("laser"), RoomDetailsMenu::kTabDelete);
    host.wait(3);
    // Back answers no: the question closes, the room stays and the screen remains open for the
    // next tap.
    host.key(kKeyBack);
    EXPECT_FALSE(screen->getDialog());
    ASSERT_TRUE(game->builtRoomWithId("laser"));
    host.tap(screen->getTabItem(RoomDetailsMenu::kTabDelete));
    host.wait(3);
    host.key(kKeyButtonA);
    EXPECT_TRUE(backInGame());
    EXPECT_FALSE(game->builtRoomWithId("laser"));
}

TEST_F(ShipScreensTest, StatusRowsCountWhoIsAtWorkAndTheCaptainTwice) {
    HVRoom* bridge = game->builtRoomWithId("bridge");
    CrewMember* captain = game->getCrewMembers().front();
    // Assignment alone does not count; the captain has to stand in the room as well, unlike the
    // hire below who is still on the way.
    captain->setPosition(layer->getTileMap()->centerForTileCoord(bridge->openTileFromTile(kNoTile)));
    captain->assignToRoom(bridge);
    hireAt(openFloor())->assignToRoom(game->builtRoomWithId("engine"));  // still on the way there
    HVRoom* laser = build("laser");
    staff(laser);
    laser->setCurrentProdToken(laser->getProdTokenSet().front());

    openRoom(laser, RoomDetailsMenu::kTabStatus);
    // The rows add up to the percentage: 25 + 13 + 0 is 38.
    expectTexts({"25/50", "13/25", "00/25", "38%", "Producing"});
    host.key(kKeyBack);
    ASSERT_TRUE(backInGame());

    // Two more hands beside the captain, who counts twice, fill the bridge; the figure stops at
    // 99, which keeps it to two digits.
    staff(bridge);
    staff(bridge);
    openRoom(bridge, RoomDetailsMenu::kTabStatus);
    expectTexts({"99/99", "99%"});
    EXPECT_FALSE(host.findText("/25"));
    host.key(kKeyBack);
    ASSERT_TRUE(backInGame());

    layer->getGameScene()->showShipStatsMenu();
    ASSERT_TRUE(shown<ShipStatsMenu>());
    expectTexts({"50/50", "00/50", "50%"});
}

TEST_F(ShipScreensTest, TheShipKeepsItsNameForAnEmptyBoxAndIsCutAtFourteenCharacters) {
    game->setShipName("Petrel");
    layer->getGameScene()->showShipStatsMenu();
    auto* screen = shown<ShipStatsMenu>();
    // Order matters: the empty entry has to meet Petrel before the second case renames the ship.
    // That one is 14 characters but 16 bytes long once cut.
    const std::pair<const char*, const char*> cases[] = {{"", "Petrel"},
                                                         {"\u00C5ngstr\u00F6m %s <&> etc", "\u00C5ngstr\u00F6m %s <&"}};
    for (const auto& [typed, name] : cases) {
        tapPicture("rename_button_off.png");
        host.type(typed);
        host.tap(screen->getAcceptButton());
        EXPECT_EQ(game->getShipName(), name);
        EXPECT_FALSE(screen->getRenameOverlay());
        expectTexts({name});
    }

    renameWithASecondTap("Tern", screen->getAcceptButton());
    EXPECT_EQ(game->getShipName(), "Tern");
}

// ---- Crew details

TEST_F(ShipScreensTest, CrewDetailsStepRoundTheCrewAndRename) {
    CrewMember* captain = game->getCrewMembers().front();
    hireAt(openFloor());
    CrewMember* last = hireAt(openFloor());
    // A rank beyond the known ones must give a fallback text and zeros, not a read past the end of
    // a table.
    last->setCurrentRank(99);
    CrewDetailsMenu* screen = openCrew(captain);
    tapPicture("arrow_left_off.png");
    EXPECT_EQ(screen->getCrewMember(), last);
    expectTexts({"Unassigned", "UNKNOWN RANK", "000/000"});

    // The cases build on each other: two words are kept and the third dropped, an empty entry
    // changes nothing, and a single word clears the last name.
    const std::array<const char*, 3> cases[] = {{"Bo Ray Junior", "Bo", "Ray"}, {"", "Bo", "Ray"}, {"Kit", "Kit", ""}};
    for (const auto& [typed, first, second] : cases) {
        tapPicture("rename_button_off.png");
        host.type(typed);
        host.tap(screen->getAcceptButton());
        EXPECT_EQ(last->getFirstName(), first);
        EXPECT_EQ(last->getLastName(), second);
    }
    tapPicture("arrow_right_off.png");
    EXPECT_EQ(screen->getCrewMember(), captain);

    renameWithASecondTap("Zed", screen->getAcceptButton());
    EXPECT_EQ(captain->getFirstName(), "Zed");
}

TEST_F(ShipScreensTest, OnlySkillItemsWithinTheLevelCanBeChosen) {
    CrewMember* crew = hireAt(openFloor());
    // 29.9 must not be rounded up to 30: item 11, which stores skills_sci_20, is within the level
    // and item 12 is not.
    crew->setSkillLevels({0, 29.9f, 0});
    CrewDetailsMenu* screen = openCrew(crew);
    tapPicture("menu_tab_skills_off.png");
    EXPECT_TRUE(screen->getSkillItem(11)->isEnabled());
    EXPECT_FALSE(screen->getSkillItem(12)->isEnabled());
    EXPECT_FALSE(screen->getSkillItem(0)->isEnabled());

    host.tap(screen->getSkillItem(11));
    // Back drops the choice, so nothing is stored until accept is tapped on the second try.
    host.key(kKeyBack);
    EXPECT_EQ(crew->getSkillSci(), "");
    host.tap(screen->getSkillItem(11));
    host.tap(screen->getAcceptButton());
    EXPECT_EQ(crew->getSkillSci(), "skills_sci_20");
    EXPECT_FALSE(backInGame());
}

TEST_F(ShipScreensTest, TheUniformScreenStoresTheChosenStyle) {
    Director::shared().pushScene(CrewUniformMenu::scene());
    auto* screen = shown<CrewUniformMenu>();
    tapPicture("arrow_right_off.png");  // the frontmost, which is the style's
    expectTexts({"Tech Command"});
    EXPECT_TRUE(host.findPicture("human_body_female_blue_tech_stand_se_001.png"));
    host.tap(screen->getAcceptButton());
    EXPECT_EQ(game->getCrewUniformType(), "_tech");
}

}  // namespace
}  // namespace halvane
