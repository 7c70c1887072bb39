/*
 * Shows a question with a single button that terminates the process; the way back is the decline
 * control, which dismisses the screen.
 */
#include "classes/menus/ForceQuitMenu.h"

#include "classes/menus/MenuWidgets.h"

namespace halvane {

namespace {

constexpr int kMenuZ = 1004;
constexpr float kItemPadding = 10;

void quit() {
    logDebug("calling terminate process");
    Platform::shared().terminateProcess();
}

}  // namespace

bool ForceQuitMenu::init() {
    if (!HVLayer::init()) return false;
    addCoveringBackground(this);
    addQuestionPanel(this, "tutorial_dialog_1_line.png", "Are you sure you want to quit?", questionWidth());

    const ButtonStyle style{.normal = {248, 248, 248}, .selected = kBlack};
    Menu* menu = Menu::create({makeLabelledButton("red_button", "Yes, Quit App", quit, style)});
    menu->alignItemsHorizontallyWithPadding(kItemPadding);
    addChild(menu, kMenuZ);

    // Accept is hidden because the labelled button is the one control that confirms; decline has
    // to stay visible as the answer "no".
    showAccept(false);
    showDecline(true);
    return true;
}

}  // namespace halvane
