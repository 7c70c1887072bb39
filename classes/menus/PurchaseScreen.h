/// A screen that sells something for tokens. It opens a confirmation dialog or the token chest over itself, and lets
/// them have the keys while they are open.
#pragma once

#include "classes/hud/OverlayDelegates.h"
#include "classes/managers/TutorialFlags.h"
#include "classes/menus/LayoutScreen.h"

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

    /// Runs the menu tutorial on a first visit, and otherwise lifts the gate.
    void startTutorialIfFirstTime(FirstTimeFlag visit);
    void advanceTutorialIfAwaiting(AllowFlag action);
    /// Steps a tutorial that waits for any tap, then asks the gate, then steps one that waits for this action.
    /// An action also passes while the gate waits for `alternative`.
    bool passesTutorialGate(AllowFlag action, std::optional<AllowFlag> alternative = {});

    bool busy_ = false;

private:
    Weak<TokenChestOverlay> chest_;
    Weak<DialogOverlay> dialog_;
};

}  // namespace halvane
