/// A screen that sells something for tokens. It opens a confirmation dialog or the token chest over itself, and lets
/// them have the keys while they are open.
#pragma once

#include "classes/hud/OverlayDelegates.h"
#include "classes/menus/LayoutScreen.h"
#include "classes/menus/MenuInput.h"

namespace halvane {

class TokenChestOverlay;

class PurchaseScreen : public LayoutScreen, public DialogOverlayDelegate, public TokenChestOverlayDelegate {
public:
    /// Shows the accept button again.
    void didCancelTokenChestOverlay() override;
    bool keypadDown(int keyCode) override;

    /// Whether the chest is open.
    bool isBusy() const { return busy_; }
    // Each is null unless it is on screen.
    TokenChestOverlay* getTokenChest() const;
    DialogOverlay* getDialog() const;

protected:
    /// Also hides the accept button. The screen is busy until it hears of the outcome.
    void openTokenChest(const std::vector<std::string>& price, int tag = kNoTag);
    void openDialog(DialogOverlay* dialog);

    bool busy_ = false;

private:
    Weak<TokenChestOverlay> chest_;
    Weak<DialogOverlay> dialog_;
};

}  // namespace halvane
