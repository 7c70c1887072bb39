/*
 * Opens a token chest or a dialog over the screen and passes keys to whichever is open. Opening
 * the chest sets busy_ and cancelling clears it, while an overlay that is no longer open is
 * answered as null.
 */
#include "classes/menus/PurchaseScreen.h"

#include "classes/hud/DialogOverlay.h"
#include "classes/hud/TokenChestOverlay.h"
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
    // Without a chest no outcome would be reported, so the screen must not become busy.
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
    if (busy_) return false;  // the chest takes the keys itself
    if (DialogOverlay* dialog = getDialog()) return answerDialogKey(*dialog, keyCode);
    return LayoutScreen::keypadDown(keyCode);
}

}  // namespace halvane
