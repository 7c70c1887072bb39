// The tutorial's gate, which lets through only the action that a step waits for, and the hints shown only once.
#pragma once

#include <bitset>

#include "classes/Common.h"
#include "classes/hud/OverlayDelegates.h"
#include "classes/managers/TutorialFlags.h"

namespace halvane {

class TutorialManager : public Object, public TutorialOverlayDelegate {
public:
    static TutorialManager* sharedManager();
    /// The flags belong to the run of the app, not to a game: only the manager's creation resets them.
    void resetManager() { resetFirstTimeFlags(); }
    void resetFirstTimeFlags() { pending_.set(); }

    // The gate. With no step waiting, or the tutorial off or inactive, both questions answer false.
    /// The action that a script names; kAllowFlagNone for a name that is none.
    static AllowFlag allowFlagName(std::string_view name);
    /// Whether the action must be refused.
    bool checkFlagNotAllowed(AllowFlag flag) const { return isGating() && flag != allowedAction_; }
    /// Whether the action is the awaited one.
    bool checkFlagAllowed(AllowFlag flag) const { return isGating() && flag == allowedAction_; }
    /// Opens the gate to every action.
    void allowFlag(AllowFlag /*flag*/) { allowedAction_ = kAllowFlagNone; }

    // First-time hints.
    bool firstTime(FirstTimeFlag flag) const { return isEnabled_ && pending_[flag]; }
    void firstTimeCompleted(FirstTimeFlag flag) { pending_[flag] = false; }
    /// The first time only: marks the flag done, and a moment later pauses the game under the flag's hint card.
    void firstTimeDialog(FirstTimeFlag flag);
    /// A new card with the flag's picture and text; null for a flag without a hint.
    TutorialOverlay* createHintCard(FirstTimeFlag flag, bool raised) const;
    void overlayDidClose(TutorialOverlay* card) override;
    void dialogDidClose();

    // The scripts, read anew at every call.
    Value tutorialSequence() const;
    Value tutorialSequenceBattle() const;

    /// The flags as a saved game records them.
    Value dataDict() const;
    void loadDict(const Value& record);

    AllowFlag getAllowedAction() const { return allowedAction_; }
    void setAllowedAction(AllowFlag flag) { allowedAction_ = flag; }
    bool getIsEnabled() const { return isEnabled_; }
    void setIsEnabled(bool enabled) { isEnabled_ = enabled; }
    bool getIsActive() const { return isActive_; }
    void setIsActive(bool active) { isActive_ = active; }
    const Value& getScript() const { return script_; }
    void setScript(Value script) { script_ = std::move(script); }
    const Value& getFirstTimeDialogs() const { return firstTimeDialogs_; }
    void setFirstTimeDialogs(Value hints) { firstTimeDialogs_ = std::move(hints); }

private:
    TutorialManager();
    bool isGating() const { return allowedAction_ != kAllowFlagNone && isEnabled_ && isActive_; }
    void openHintCard(FirstTimeFlag flag);

    AllowFlag allowedAction_ = kAllowFlagInitial;
    bool isEnabled_ = false;  // the tutorial is on for this game
    bool isActive_ = false;   // a tutorial step is running
    Value script_;
    Value firstTimeDialogs_;
    std::bitset<kFirstTimeFlagCount> pending_;
    std::vector<Weak<TutorialOverlay>> openCards_;  // weak, so that a card left open ends with its game
};

}  // namespace halvane
