/*
 * Two pages share one layer and are switched by visibility alone: the question with its two
 * buttons, and the confirmation with the accept button. The confirmation's visibility is the only
 * record of the page, and isConfirming reads it. Tooltips On starts the tutorial game directly,
 * while skipping takes a second step through accept.
 */
#include "classes/menus/TutorialSkipMenu.h"

#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {

namespace {

// In design units.
constexpr float kButtonPadding = 40;
constexpr float kMenuDrop = 30;

// The load state is set before the scene is run, so the game scene can already find it when it
// starts.
void startGame(LoadState state) {
    GameManager::sharedManager()->setLoadState(state);
    GameManager::sharedManager()->runSceneWithID(kSceneGame);
}

}  // namespace

bool TutorialSkipMenu::init() {
    if (!HVLayer::init()) return false;
    addCoveringBackground(this);
    const float wrapWidth = questionWidth() / contentScale();
    question_ = addQuestionPanel(this, "tutorial_dialog_1_line.png", "Would you like tooltips?", wrapWidth);
    confirmation_ =
        addQuestionPanel(this, "tutorial_dialog_2_line.png", "Are you sure you want to skip tooltips?", wrapWidth);

    const ButtonStyle style{.scale = exactScale() * 2};
    const MenuCallback on = [this] { tooltipsOn(); };
    const MenuCallback skip = [this] { skipTooltips(); };
    menu_ = Menu::create({makeLabelledButton("green_button", "Tooltips On", on, style),
                          makeLabelledButton("red_button", "Skip Tooltips", skip, style)});
    menu_->alignItemsVerticallyWithPadding(kButtonPadding * exactFactor());
    menu_->setPosition(winCenter() - Point(0, kMenuDrop * exactFactor()));
    addChild(menu_);

    showDecline(true);
    // The first page is set up last, since showConfirmation uses the menu and both panels. The
    // decline button was shown once above and stays on both pages.
    showConfirmation(false);
    return true;
}

void TutorialSkipMenu::showConfirmation(bool confirming) {
    showNodes({menu_, question_}, !confirming);
    confirmation_->setVisible(confirming);
    showAccept(confirming);
}

void TutorialSkipMenu::tooltipsOn() {
    playSound("menu_ok");
    startGame(kLoadStateTutorial);
}

// Calling this again on the second page changes nothing but plays the sound once more.
void TutorialSkipMenu::skipTooltips() {
    showConfirmation(true);
    playSound("left_right_arrow");
}

void TutorialSkipMenu::accept(Node* sender) {
    HVLayer::accept(sender);
    startGame(kLoadStateNewGame);
}

void TutorialSkipMenu::decline(Node* sender) {
    HVLayer::decline(sender);
    // From the confirmation, decline goes back to the question; only from the question does it
    // leave the screen.
    if (isConfirming()) {
        showConfirmation(false);
    } else {
        dismiss();
    }
}

bool TutorialSkipMenu::keypadDown(int keyCode) {
    // The button stands for "Skip Tooltips" on both pages, so a second press asks nothing new and starts no game.
    if (keyCode != kKeyButtonA) return HVLayer::keypadDown(keyCode);
    skipTooltips();
    return true;
}

}  // namespace halvane
