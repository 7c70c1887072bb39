#include "classes/menus/PurchaseScreen.h"

#include "classes/hud/DialogOverlay.h"
#include "classes/hud/TokenChestOverlay.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/RenamePanel.h"

namespace halvane {

TokenChestOverlay* PurchaseScreen::getTokenChest() const {
    return isOpen(chest_) ? chest_.get() : nullptr;
}

DialogOverlay* PurchaseScreen::getDialog() const {
    return isOpen(dialog_) ? dialog_.get() : nullptr;
}

void PurchaseScreen::openTokenChest(const std::vector<std::string>& price, int tag) {
    chest_ = TokenChestOverlay::openForPurchase(this, this, price, tag);
    if (!chest_) return;
    busy_ = true;
    showAccept(false);
}

void PurchaseScreen::didCancelTokenChestOverlay() {
    busy_ = false;
    showAccept(true);
}

void PurchaseScreen::openDialog(DialogOverlay* dialog) {
    dialog_ = dialog;
    addChild(dialog);
}

bool PurchaseScreen::keypadDown(int keyCode) {
    if (busy_) return false;
    DialogOverlay* dialog = getDialog();
    if (!dialog) return LayoutScreen::keypadDown(keyCode);

    // Left to itself a dialog takes every key for "yes", and the back key must not delete a room.
    if (keyCode == kKeyBack || keyCode == kKeyButtonB) dialog->decline(nullptr);
    if (keyCode == kKeyButtonA) dialog->advanceOverlay();
    return true;
}

void PurchaseScreen::startTutorialIfFirstTime(FirstTimeFlag visit) {
    const bool due = tutorialManager_->firstTime(visit);
    tutorialManager_->setIsActive(due);
    if (due) tutorialSetup();
}

void PurchaseScreen::advanceTutorialIfAwaiting(AllowFlag action) {
    if (tutorialManager_->checkFlagAllowed(action)) tutorialNextStep();
}

bool PurchaseScreen::passesTutorialGate(AllowFlag action, std::optional<AllowFlag> alternative) {
    advanceTutorialIfAwaiting(kAllowFlagMenuTouched);
    if (tutorialManager_->checkFlagNotAllowed(action)) {
        return alternative && !tutorialManager_->checkFlagNotAllowed(*alternative);
    }
    advanceTutorialIfAwaiting(action);
    return true;
}

}  // namespace halvane
