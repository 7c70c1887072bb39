/*
 * A table of titles and scene functions becomes a column of text items just below the window's
 * centre. Pressing one replaces the running scene with the one its function makes.
 */
#include "classes/menus/TestMenu.h"

#include "classes/ScreenMetrics.h"
#include "classes/menus/BuildRoomMenu.h"
#include "classes/menus/ContrabandMenu.h"
#include "classes/menus/CreditsMenu.h"
#include "classes/menus/CrewCreatorMenu.h"
#include "classes/menus/DifficultyMenu.h"
#include "classes/menus/GameOptionsMenu.h"
#include "classes/menus/MainMenu.h"
#include "classes/menus/SaveLoadMenu.h"
#include "classes/menus/SoundOptionsMenu.h"

namespace halvane {

namespace {

constexpr int kTagLauncherMenu = 31;
constexpr float kFontSize = 11;
constexpr float kItemPadding = 3;
constexpr float kMenuDrop = 10;  // below the window's centre

// The function is called only when the item is pressed, so building the launcher builds none of
// the screens. A screen that needs an argument is wrapped in a lambda without captures, which
// converts to this pointer type.
struct Entry {
    const char* title;
    int tag;
    Scene* (*scene)();  // null opens nothing
};
constexpr Entry kEntries[] = {
    {"Test Game Start", 0, nullptr},
    {"Test Build Room Menu", 1, BuildRoomMenu::scene},
    {"Test Contraband Menu", 2, ContrabandMenu::scene},
    {"Test Credits Menu", 3, CreditsMenu::scene},
    {"Test Crew Creator Menu", 6, CrewCreatorMenu::scene},
    {"Test Difficulty Menu", 7, DifficultyMenu::scene},
    {"Test Game Options Menu", 8, GameOptionsMenu::scene},
    {"Test Main Menu", 11, MainMenu::scene},
    {"Test Save/Load Menu", 14, [] { return SaveLoadMenu::sceneWithLoad(true); }},
    {"Test Sound Options Menu", 16, SoundOptionsMenu::scene},
};

void launch(const Entry& entry) {
    logDebug("selected item: %s", entry.title);
    // The scene is replaced, not pushed, so the launcher does not wait beneath it.
    if (entry.scene) Director::shared().replaceScene(entry.scene());
}

}  // namespace

bool TestMenu::init() {
    if (!Layer::init()) return false;
    Menu* menu = Menu::create();
    for (const Entry& entry : kEntries) {
        Label* label = TrueTypeLabel::create(entry.title, "Helvetica", kFontSize);
        // The callback keeps a reference to the entry, which is sound because kEntries lasts as
        // long as the program. A copy made by the loop would be gone by the time of the press.
        menu->addChild(MenuItemLabel::create(label, [&entry] { launch(entry); }), 0, entry.tag);
    }
    menu->alignItemsVerticallyWithPadding(kItemPadding);
    menu->setPosition(winCenter() - Point(0, kMenuDrop));
    addChild(menu, 0, kTagLauncherMenu);
    return true;
}

}  // namespace halvane
