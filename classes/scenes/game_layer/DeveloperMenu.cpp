// The developer panel: shortcuts into battles, boardings, overlays and mini-games.
// Only a build with HALVANE_DEVELOPER_MENU has a game menu item that opens it.
#include "classes/HVGlobals.h"
#include "classes/characters/CrewMember.h"
#include "classes/hud/DialogOverlay.h"
#include "classes/managers/EventManager.h"
#include "classes/minigames/MiniGameLaser.h"
#include "classes/minigames/MiniGameMachineGun.h"
#include "classes/minigames/MiniGameTorpedo.h"
#include "classes/objects/HVShip.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

constexpr int kPanelDepth = 600;
// The sign matters as well as the distance: addMenuItemToMenu aligns a text left when its x is
// negative and right otherwise, so a column moved across the centre changes its alignment too.
constexpr float kLeft = -110;
constexpr float kRight = 110;

struct PanelEntry {
    // Each text goes through formatText with the time scale as its single argument, so it can hold
    // one pattern for a float at most, and a bare percent sign would be taken for a pattern.
    const char* text;  // a pattern that may show the time scale
    Point position;    // in design points from the window's centre
    // The button's callback does nothing but call this, so an action that wants the panel gone
    // must see to it itself, through closeGameMenu, closeDebugMenu or gameMenuDismissAction.
    void (GameLayer::*action)();
};

constexpr PanelEntry kPanelEntries[] = {
    {"Close", {kLeft, -90}, &GameLayer::closeGameMenu},
    {"TOGGLE SPEED: %.1f", {kLeft, -66}, &GameLayer::toggleTimeScale},
    {"TEST SPAWN TAB", {kLeft, -42}, &GameLayer::testSpawnTab},
    {"TEST VICTORY SUMMARY", {kLeft, -18}, &GameLayer::TestVictoryOverlay},
    {"REFILL TOKENS", {kLeft, 6}, &GameLayer::debugRefillTokens},
    {"Force Quit", {kLeft, 90}, &GameLayer::forceQuit},
    {"FIGHT ENEMY SHIP", {kRight, -100}, &GameLayer::testShipCombat},
    {"ENEMY BOARD SHIP", {kRight, -80}, &GameLayer::testEnemyBoardedShip},
    {"FRIEND BOARD SHIP", {kRight, -60}, &GameLayer::testFriendlyBoardedShip},
    {"ATTACK SHIELD", {kRight, -40}, &GameLayer::testShieldAttack},
    {"Attack Tile (touch)", {kRight, -20}, &GameLayer::testShipAttack},
    {"Hull Breach (touch)", {kRight, 0}, &GameLayer::testShipVacuum},
    {"HAIL DIALOG", {kRight, 20}, &GameLayer::testHailDialog},
    {"Dialog", {kRight, 40}, &GameLayer::testChoiceDialog},
    {"Laser Minigame", {kRight, 60}, &GameLayer::testMiniGame1},
    {"Plasma Minigame", {kRight, 80}, &GameLayer::testMiniGame2},
    {"M.Gun Minigame", {kRight, 100}, &GameLayer::testMiniGame3},
};

// The same weapon in two forms: the names go into the ship's configuration in startTestBattle,
// while testShipAttackAtTile hands the enum value straight to spawnReticle. Keep typeName and type
// in agreement, or a battle and a single attack would test different weapons.
struct TestWeapon {
    const char* asset;
    const char* typeName;
    WeaponType type;
};

constexpr TestWeapon kTestWeapons[] = {
    {"antorian_missile", "missile", kWeaponMissile},
    {"cortex_laser", "beam", kWeaponBeam},
    {"clusterbomb", "cluster", kWeaponCluster},
};

/// Each is shown over its own background.
constexpr const char* kSampleSpeakers[] = {
    "admiral",  "officer",        "engineer",  "trader",  "raider",    "soldier", "princess", "midorian",
    "antorian", "antorian_queen", "trilaxian", "avarian", "cortexian", "vocar",   "zombie",
};

/// The table's entry at the counter, which moves on to the next.
template <class T, std::size_t kCount>
const T& takeInTurn(const T (&table)[kCount], int& counter) {
    // The counter must already lie within the table, as nothing checks it here. With three entries
    // it runs 0, 1, 2, 0. Give each counter to one table only: a counter left at 10 by a long
    // table would read past the end of a short one. The reference points into the table itself, so
    // it stays good for as long as the table does.
    const T& entry = table[counter];
    counter = (counter + 1) % static_cast<int>(kCount);
    return entry;
}

void addMenuItemToMenu(Menu* menu, const std::string& text, Point position, MenuCallback action) {
    const TextAlignment alignment = position.x < 0 ? TextAlignment::Left : TextAlignment::Right;
    MenuItem* item = MenuItemLabel::create(BitmapLabel::create(text, fonts::kMedium, 220, alignment), action);
    // Dividing by the design size turns design points into a fraction of the window, so the
    // columns spread with the window: an x of a quarter of the design width lands a quarter of the
    // real width from the centre. The text's size follows largeScale() separately.
    item->setPosition(winSize().at(position.x / kDesignSize.width, position.y / kDesignSize.height));
    item->setScale(largeScale());
    menu->addChild(item);
}

Value sampleChoices() {
    Value choices = Value::array();
    for (const char* title : {"Yes", "No", "Ask me after lunch"}) choices.push(Value::dict({{"title", title}}));
    return choices;
}

// The result is a list of groups, here with just one group in it: two "cortexian" entries become
// [["cortexian", "cortexian"]]. A repeated name is kept, one entry for each boarder.
Value boardGroups(const std::vector<std::string>& species) {
    Value groups = Value::array();
    groups.push(Value::arrayOfStrings(species));
    return groups;
}

CrewMember* randomCrewMember() {
    const GameManager::CrewList& crew = game()->getCrewMembers();
    // An empty crew gives null, which also keeps randomIndex from being asked to choose among
    // zero, so callers must check. The pointer is only borrowed from the crew list; use it at once
    // and don't store it.
    return crew.empty() ? nullptr : crew[randomIndex(crew.size())].get();
}

}  // namespace

void GameLayer::showDebugMenu() {
    // The pause lasts beyond this method. closeDebugMenu is the counterpart that resumes the game,
    // and an action that leaves the panel another way has to settle the pause itself.
    pauseGameActions();
    Menu* menu = Menu::create();
    for (const PanelEntry& entry : kPanelEntries) {
        // The text is formatted once, when the panel opens, so the speed shown is the one in force
        // at that moment; toggleTimeScale closes the menu, and the next opening shows the new
        // value.
        addMenuItemToMenu(menu, formatText(entry.text, Scheduler::shared().getTimeScale()), entry.position,
                          [this, action = entry.action] { (this->*action)(); });
    }
    LayerGradient* panel = LayerGradient::create({50, 50, 50, 200}, {80, 80, 80, 100});
    panel->addChild(menu);
    addAtDepth(this, panel, kPanelDepth, kTagDeveloperMenu);
}

/// Closes the panel and lets the game go on, in the given mode.
void GameLayer::closeDebugMenu(CommandMode mode) {
    setCommandMode(mode);
    gameMenuDismissAction();
    showControlMenu(false);
    resumeGameActions();
}

// ---- The game

void GameLayer::toggleTimeScale() {
    // Comparing with a value between the two speeds avoids testing floats for equality: 1 goes to
    // 0.1, and 0.1, being under 0.5, goes back to 1.
    Scheduler::shared().setTimeScale(Scheduler::shared().getTimeScale() >= 0.5f ? 0.1f : 1);
    closeGameMenu();
}

void GameLayer::debugRefillTokens() {
    for (const char* token : {"token_eng_1", "token_sci_1", "token_tac_1"}) {
        // Three kinds at five calls each make 15 tokens asked for at every press, on top of what
        // the player holds, not a top-up to a fixed level.
        for (int i = 0; i < 5; ++i) game()->addToken(token);
    }
    closeGameMenu();
}

void GameLayer::forceQuit() {
    // This ends the process on the spot: no destructors and no atexit handlers run, so anything
    // that relies on an orderly shutdown to be saved is lost.
    std::_Exit(0);
}

void GameLayer::toggleMissionLog() {
    closeGameMenu();
}

void GameLayer::toggleDebugMode() {
    HVGlobals::DebugMode = !HVGlobals::DebugMode;
    HVGlobals::save();
    closeGameMenu();
}

void GameLayer::toggleCrewSelectPauseGame() {
    HVGlobals::CrewSelectPauseGame = !HVGlobals::CrewSelectPauseGame;
    HVGlobals::save();
    closeGameMenu();
}

// ---- The crew

void GameLayer::testSpawnTab() {
    for (int i = 0; i < 3; ++i) {
        // Each round draws afresh, so the same member can come up more than once. An empty crew
        // stops the loop at the first draw, and the menu still closes.
        CrewMember* crew = randomCrewMember();
        if (!crew) break;
        EventManager::sharedManager()->spawnLevelUpTab(crew);
        EventManager::sharedManager()->spawnSkillLevelUpTab(crew);
    }
    closeGameMenu();
}

void GameLayer::testCrewDeath() {
    if (CrewMember* crew = randomCrewMember()) crew->makeDying("hit_death");
    closeDebugMenu();
}

void GameLayer::testSpawnCrew() {
    static constexpr std::pair<const char*, const char*> kLooks[] = {
        {"midorian", "female"}, {"midorian", "male"}, {"trilaxian", "male"}};
    // Only the skin and the gender change from one spawn to the next; the id, the names and the
    // skills below are the same each time. After the third look the first comes round again.
    const auto& [skin, gender] = takeInTurn(kLooks, developer_.crewCounter);
    missions()->crewSpawnWithEvent(Value::dict({{"character_id", "midorian_crew_02"},
                                                {"is_enemy", false},
                                                {"lastname", "Standin"},
                                                {"race", "human"},
                                                {"raceName", "Midorian"},
                                                {"skin", skin},
                                                {"gender", gender},
                                                {"eng", 5},
                                                {"sci", 8},
                                                {"tac", 5},
                                                {"type", "crew_spawn"}}));
}

// ---- Battles

void GameLayer::testShipCombat() {
    // The game goes on when the battle's intro or the enemy's end does.
    combat_.active ? endTestBattle() : startTestBattle();
    gameMenuDismissAction();
    showControlMenu(false);
}

void GameLayer::startTestBattle() {
    // Flipped before use, so every second battle started here has the cutscene. The weapon changes
    // in a cycle of three, so it takes six battles to go through each weapon both with and without
    // it.
    developer_.showCutscene = !developer_.showCutscene;
    const TestWeapon& weapon = takeInTurn(kTestWeapons, developer_.weaponCounter);
    const Value ship = Value::dict({{"level", 1},
                                    {"hp_max", 200},
                                    {"armor_max", 200},
                                    {"armor_charge_rate", 1},
                                    {"invasion_period", 80},
                                    {"weapon_period", 30},
                                    {"weapon_power", 15},
                                    {"weapon_asset", weapon.asset},
                                    {"weapon_type", weapon.typeName},
                                    {"shell", "antorian_scout.png"},
                                    {"race", "Human"},
                                    {"class", "Capital Ship Olympus"},
                                    {"minigame", "minigame_zombie.png"}});
    startShipCombatWithDict(Value::dict({{"ship_config", ship},
                                         {"board_groups", boardGroups({"cortexian", "cortexian"})},
                                         {"show_cutscene", developer_.showCutscene}}));
}

void GameLayer::endTestBattle() {
    missions()->setVictoryCountdown(0);
    // The marker too, which would else land its party after the battle.
    endBoarding();
    // Boarders and shots in flight are cleared before the ending starts, so that neither carries
    // on into the cutscene.
    removeIncomingFire();
    if (combat_.enemyShip) {
        combat_.enemyShip->setShipArmor(0);
        // The hull isn't taken to 0 here: endEnemyShipDestroyedCutscene does that, whether the
        // cutscene runs out or is skipped, and it clears enemyDestroyed as well.
        combat_.enemyShip->setShipHp(kLastOfEnemyHull);
        cutscene_.enemyDestroyed = true;
        startEnemyShipDestroyedCutscene();
    } else if (!missions()->isActive()) {
        // Without an enemy ship there is nothing to blow up, so the battle ends directly, but only
        // outside a mission; during one, it is not ended here.
        endCombat(true);
    }
}

void GameLayer::testEnemyBoardedShip() {
    // An earlier choice of a touch test may have left its own command mode on, so the tests that
    // need no tile first go back to the normal one.
    setCommandMode(kCommandModeNormal);
    const Value boarding =
        Value::dict({{"board_groups", boardGroups({"zombie_nohelmet", "zombie_naked", "zombie_helmet"})},
                     {"is_enemy", true},
                     {"squad_movement_type", "kSquadMovementChaotic"}});
    gameMenuDismissAction();
    showControlMenu(false);
    // The boarding is prepared before resumeGameActions, so the party is set up by the time the
    // game moves again. testFriendlyBoardedShip keeps the same order, with closeDebugMenu doing
    // the resuming.
    prepareEnemyBoardingShipWithDict(boarding);
    resumeGameActions();
}

void GameLayer::testFriendlyBoardedShip() {
    setCommandMode(kCommandModeNormal);
    constexpr const char* kMusic = "silas_following.mp3";
    audio()->playMusic(kMusic, 0);
    setArrivalMusicName(kMusic);
    // Friends come through the same method as enemies; is_enemy is what tells the two apart.
    prepareEnemyBoardingShipWithDict(
        Value::dict({{"board_groups", boardGroups({"midorian_purple_male"})}, {"is_enemy", false}}));
    closeDebugMenu();
}

void GameLayer::testShieldAttack() {
    setCommandMode(kCommandModeNormal);
    attackShields(30);
    closeDebugMenu();
}

void GameLayer::testShipAttack() {
    // No attack starts here. This only switches the mode and lets the game go on;
    // testShipAttackAtTile launches the attack once there is a tile.
    closeDebugMenu(kCommandModeTestAttack);
}

void GameLayer::testShipAttackAtTile(Point tile) {
    // This counter is separate from the one for battles, so tile attacks go through the weapons in
    // their own order, whatever battle was started last.
    spawnReticle(tile, 50, takeInTurn(kTestWeapons, developer_.attackCounter).type, true, true, true);
    showControlMenu(false);
    resumeGameActions();
}

void GameLayer::testShipVacuum() {
    closeDebugMenu(kCommandModeTestVacuum);
}

void GameLayer::testMiniGame(int number) {
    // At least 10 seconds and less than 15, for the games that don't set their own time below.
    float seconds = static_cast<float>(10 + randomBelow(5));
    int targets = 3;
    MiniGameBase* miniGame = nullptr;
    if (number == 1) {
        miniGame = MiniGameLaser::create();
    } else if (number == 2) {
        miniGame = MiniGameTorpedo::create();
        // Adds 0 or 1, so this game has 3 or 4 targets.
        targets += static_cast<int>(randomIndex(2));
    } else if (number == 3) {
        miniGame = MiniGameMachineGun::create();
        targets = machineGunTargetCount();
        seconds = 3;
    }
    // Any number other than 1, 2 or 3 ends here, before hideShip, so the ship is never hidden
    // without a mini-game to show in its place.
    if (!miniGame) return;
    hideShip();
    miniGame->setDelegate(this);
    miniGame->setupWithEnemy(nullptr, 300, targets, seconds);
    addAtDepth(gameScene_, miniGame, kMiniGameDepth, kTagMiniGame);
}

// ---- Overlays

void GameLayer::TestVictoryOverlay() {
    closeGameMenu();
    // One member stands in for all five rows, so their pictures and rank are the same. With no
    // crew the loop doesn't run, and the overlay opens on an empty summary.
    const CrewMember* model = randomCrewMember();
    const Value summary = Value::array();
    // The values grow with i so that the rows can be told apart: row 3 is the dead one, with 21
    // XP, skill gains of 30, 12 and 3, and an engineering level gained because 3 is odd.
    for (int i = 1; model && i <= 5; ++i) {
        summary.push(Value::dict({{"bodyFrame", model->bodyStandFrameName()},
                                  {"headFrame", model->headStandFrameName()},
                                  {"fullName", formatText("Sample %d", i)},
                                  {"rankName", model->characterRank()},
                                  {"isDead", i == 3},
                                  {"xpGain", 7 * i},
                                  {"skillEng", 10 * i},
                                  {"skillSci", 4 * i},
                                  {"skillTac", i},
                                  {"skillEngLevelGained", i % 2 == 1},
                                  {"skillSciLevelGained", i % 2 == 0},
                                  {"skillTacLevelGained", false}}));
    }
    openVictoryOverlay(summary);
}

void GameLayer::testHailDialog() {
    static int counter = 0;  // goes on from game to game, so that every speaker gets a turn
    const char* speaker = takeInTurn(kSampleSpeakers, counter);
    const Value pages = Value::arrayOfStrings({
        "Testing, testing. Is this thing on?",
        "This page is long enough to wrap, so that you can see where the lines break on a window of this size.",
        "Digits: 0123456789.",
        "Marks: , . ! ? ' \" ( ) - + % /",
        "That is all. Did you get it?",
    });
    // The speaker's name also picks the picture, so "admiral" needs hail_admiral_bg.png. A name
    // added to kSampleSpeakers needs a background named the same way.
    showHailWithDict(Value::dict({{"background", formatText("hail_%s_bg.png", speaker)},
                                  {"speaker", speaker},
                                  {"msgs", pages},
                                  {"choices", sampleChoices()}}));
}

void GameLayer::testChoiceDialog() {
    // closeDebugMenu would not do here: it also resumes the game, which would then run on behind
    // the dialog.
    gameMenuDismissAction();
    showControlMenu(false);
    const std::vector<std::string> pages = {
        "Captain, this is a drill.",
        "A tap finishes the typing; another turns the page.",
        "This page is long enough to wrap, so that you can see where the lines break on a window of this size.",
        "Digits: 0123456789.",
        "Marks: , . ! ? ' \" ( ) - + % /",
        "Shall we stand down?",
    };
    presentDialog(DialogOverlay::create(this, pages, sampleChoices(), "", {}, false, 20, TextAlignment::Left), true);
}

}  // namespace halvane
