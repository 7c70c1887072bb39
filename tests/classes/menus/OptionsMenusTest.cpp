/*
 * Plays the save, load, options and game-over screens with taps, keys and typed text, then checks
 * what reached storage as well as what is shown. The fixture starts a game before the body of each
 * of its tests, and its helpers write slots and read them back without any screen. Where a save or
 * load is checked, the live ship and the stored slot get different names, so that a step which did
 * nothing is noticed. The test of the time formats needs no game.
 */
#include "classes/HVGlobals.h"
#include "classes/managers/MissionManager.h"
#include "classes/menus/GameOptionsMenu.h"
#include "classes/menus/MainMenu.h"
#include "classes/menus/SaveLoadMenu.h"
#include "classes/menus/SoundOptionsMenu.h"
#include "classes/scenes/GameScene.h"
#include "tests/support/ScreenTest.h"

namespace halvane {
namespace {

TEST(SaveLoadMenuTimes, AreToldInWords) {
    constexpr double kDay = 86400;
    // The pairs sit on the edges between wordings, and fractions are dropped: 2699 / 60 is 44.98
    // and reads as 44 minutes, one second more switches to hours, and 5400 / 3600 is 1.5 and reads
    // as 1.
    const std::pair<double, const char*> cases[] = {
        {-1, "!In the future!"},      {1, "One second ago"},        {59, "59 seconds ago"},
        {121, "a minute ago"},        {122, "2 minutes ago"},       {2699, "44 minutes ago"},
        {2700, "an hour ago"},        {5400, "1 hours ago"},        {kDay, "yesterday"},
        {2 * kDay, "2 days ago"},     {30 * kDay, "one month ago"}, {360 * kDay - 1, "11 months ago"},
        {360 * kDay, "one year ago"}, {730 * kDay, "2 years ago"},
    };
    for (const auto& [seconds, words] : cases) EXPECT_EQ(SaveLoadMenu::relativeStringFromSeconds(seconds), words);
    EXPECT_EQ(SaveLoadMenu::dateStringFromSeconds(3725), "01:02:05");
    EXPECT_EQ(SaveLoadMenu::dateStringFromSeconds(90000), "01:00:00");
    // The value fits no integer type, so converting it without a range check would be undefined;
    // zeros are expected.
    EXPECT_EQ(SaveLoadMenu::dateStringFromSeconds(-1e300), "00:00:00");
}

class OptionsMenusTest : public ScreenTest {
protected:
    OptionsMenusTest() { startGame(); }
    SaveLoadMenu* openSlots(bool load) { return open<SaveLoadMenu>(SaveLoadMenu::sceneWithLoad(load)); }
    static void save(int slot, const std::string& shipName) {
        game().setShipName(shipName);
        ASSERT_TRUE(game().saveGameWithIndex(slot));
    }
    static std::string shipIn(int slot) {
        return KVDevice::sharedInstance()->gameDictWithIndex(slot)["st"]["shnm"].asString();
    }
};

TEST_F(OptionsMenusTest, OverwritingAsksFirstAndOnlyAboutThatSlot) {
    save(1, "First");
    save(3, "Third");
    game().setShipName("Newer");
    SaveLoadMenu* screen = openSlots(false);
    tap(screen->getSlotItem(1));
    accept();
    EXPECT_TRUE(host.findText("First (Beginner)"));
    press(kKeyBack);
    EXPECT_FALSE(host.findText("overwrite"));
    EXPECT_EQ(shipIn(1), "First");

    accept();
    // A tap on another slot while the question is up must not move the selection, or the next
    // accept would overwrite slot 3 without having asked about it.
    tap(screen->getSlotItem(3));
    accept();
    EXPECT_EQ(shipIn(1), "Newer");
    EXPECT_EQ(shipIn(3), "Third");
    EXPECT_TRUE(host.findText("GAME SAVED!"));
    EXPECT_TRUE(screen->isAskingToOverwrite()) << "the question stays under the notice";
    EXPECT_TRUE(host.findText("overwrite"));
    press(kKeyButtonA);
    EXPECT_EQ(Director::shared().getRunningScene(), GameManager::gameScene());
}

TEST_F(OptionsMenusTest, TheCloudSwitchWaitsWhileTheOverwriteQuestionIsUp) {
    KVDevice::sharedInstance()->setSupportsCloudSaves(true);
    save(1, "First");
    save(3, "Third");
    const Value third = KVDevice::sharedInstance()->gameDictWithIndex(3);
    third["st"].set("last", third["st"]["last"].asDouble() + 100);  // the newest, which the switch would select
    KVDevice::sharedInstance()->writeDictWithIndex(third, 3);
    game().setShipName("Newer");
    SaveLoadMenu* screen = openSlots(false);
    tap(screen->getSlotItem(1));
    accept();
    // Called directly, so that the refusal has to come from the method itself. Were slot 3
    // selected here, the accept below would write over it.
    screen->toggleCloudSaves();
    accept();
    EXPECT_EQ(shipIn(1), "Newer");
    EXPECT_EQ(shipIn(3), "Third");
}

TEST_F(OptionsMenusTest, AFailedSaveSaysSoAndTheEarlierOneStillLoads) {
    save(1, "Earlier");
    game().setShipName("Later");
    openSlots(false);
    // This first accept raises the overwrite question while the path is still good; the second,
    // below, confirms it and meets the bad path.
    accept();
    // A copy, not a reference: the path changes below and is then put back.
    const std::string folder = writablePath();      // NOLINT(performance-unnecessary-copy-initialization)
    setWritablePath(folder + "game-save-001.hvg");  // no account can write inside a file
    accept();
    setWritablePath(folder);
    tap("GAME FAILED TO SAVE! PLEASE TRY AGAIN");

    openSlots(true);
    accept();
    EXPECT_EQ(game().getShipName(), "Earlier");
}

TEST_F(OptionsMenusTest, LoadingAnEmptyOrUnplayableSlotLeavesTheScreenWorking) {
    SaveLoadMenu* screen = openSlots(true);
    EXPECT_FALSE(screen->getAcceptButton()->isVisible());
    EXPECT_TRUE(host.findText("-  Auto Load -"));
    press(kKeyButtonA);

    save(2, "Sound");
    // No ship name is stored, hence the undefined in the list, and the huge time makes this the
    // newest save, so that the screen selects it.
    const Value state = Value::dict({{"v", 3}, {"shsz", 9}, {"last", 1e12}});
    KVDevice::sharedInstance()->writeDictWithIndex(Value::dict({{"st", state}}), 1);
    game().setShipName("Unsaved");
    screen->resetMenu();
    screen->updateMenu();
    EXPECT_TRUE(host.findText("undefined [Beginner]"));
    accept();
    tap(screen->getSlotItem(3));
    EXPECT_EQ(screen->getSelectedSlot(), 1);

    tap(screen->getSlotItem(2));
    accept();
    EXPECT_EQ(game().getShipName(), "Sound");
}

TEST_F(OptionsMenusTest, RenamingCutsByCharactersAndKeepsTheOldNameForAnEmptyOne) {
    open<GameOptionsMenu>(GameOptionsMenu::scene());
    tap("Rename Ship");
    // Cut at 14 characters, not bytes: the two accented letters take two bytes each in UTF-8, so
    // the kept name is 16 bytes long. The %s would be lost if the name were used as a format
    // string.
    host.type("Ångström %s <&> overflow");
    tap("Exit Game");
    accept();
    EXPECT_EQ(game().getShipName(), "Ångström %s <&");

    tap("Rename Ship");
    host.type("");
    accept();
    EXPECT_EQ(game().getShipName(), "Ångström %s <&");
    tap("Exit Game");
    EXPECT_TRUE(running<MainMenu>());
}

TEST_F(OptionsMenusTest, EachItemOpensTheSlotsInTheModeItNames) {
    const auto modeOpenedBy = [this](const char* item) {
        tap(item);
        const SaveLoadMenu* slots = running<SaveLoadMenu>();
        const bool loads = slots && slots->isLoadMode();
        press(kKeyBack);
        // An empty optional equals neither true nor false, so a screen that did not open fails
        // both comparisons. The mode is read before the back key, since the screen may not outlive
        // it.
        return slots ? std::optional(loads) : std::nullopt;
    };
    open<GameOptionsMenu>(GameOptionsMenu::scene());
    EXPECT_EQ(modeOpenedBy("Save Game"), false);
    EXPECT_EQ(modeOpenedBy("Load Game"), true);
}

TEST_F(OptionsMenusTest, NothingIsSavedDuringAMission) {
    MissionManager::sharedManager()->loadEvents(Value::array({Value::dict({{"type", "waitfor"}, {"condition", "x"}})}));
    open<GameOptionsMenu>(GameOptionsMenu::scene());
    tap("Save Game");
    EXPECT_TRUE(running<GameOptionsMenu>());
}

TEST_F(OptionsMenusTest, SettingsAreStoredAsTheyChange) {
    auto* screen = open<SoundOptionsMenu>(SoundOptionsMenu::scene());
    tap(screen->getToggle(1));
    tap(screen->getToggle(6));
    const Rect track = screen->getChildByTag(SoundOptionsMenu::kTagMusicSlider)->worldBoundingBox();
    // Ends at 7% of the track, near enough to the left end to count as silent.
    host.drag(track.center(), track.origin + track.size.at(0.07f, 0.5f));

    // Loading again replaces the values in memory, so the checks see what was stored.
    HVGlobals::load();
    EXPECT_FALSE(HVGlobals::SoundEnabled);
    EXPECT_TRUE(HVGlobals::KeepNameWhenHire);
    EXPECT_EQ(HVGlobals::MusicVolume, 0);
    EXPECT_EQ(HVGlobals::SoundVolume, HVGlobals::kDefaultSoundVolume);
}

TEST_F(OptionsMenusTest, GameOverShowsWhatWasLostAndLeadsOnlyToTheTitle) {
    const std::pair<const char*, const char*> cases[] = {
        {"special", "game_over_princess.png"},
        {"friendlies", "game_over_midorians.png"},
        {"countdown_expired", "game_over_ship_destroyed.png"},
        {"captain", "game_over_captain.png"},
    };
    for (const auto& [type, picture] : cases) {
        game().gameOverWithType(type);
        settle();
        // Back must do nothing here: the picture is still looked for after it.
        press(kKeyBack);
        EXPECT_TRUE(host.findPicture(picture)) << type;
    }
    accept();
    EXPECT_TRUE(running<MainMenu>());
}

}  // namespace
}  // namespace halvane
