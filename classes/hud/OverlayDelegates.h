// How the overlays and the mini-games report to whoever opened them. They hold their delegates weakly.
#pragma once

#include "classes/Common.h"

namespace halvane {

class DialogOverlay;
class HailOverlay;
class MiniGameBase;
class TutorialOverlay;
class VictoryOverlay;
struct Token;

class DialogOverlayDelegate {
public:
    virtual ~DialogOverlayDelegate() = default;
    virtual void dialogAccepted(DialogOverlay* /*dialog*/) {}
    virtual void dialogDeclined(DialogOverlay* /*dialog*/) {}
    /// Comes before either of the two above, and alone when a choice closed the dialog.
    virtual void dialogDidClose(DialogOverlay* /*dialog*/) {}
    /// Never sent by the dialog.
    virtual void dialogDidDeclined(DialogOverlay* /*dialog*/) {}
};

class HailOverlayDelegate {
public:
    virtual ~HailOverlayDelegate() = default;
    virtual void didCloseHailOverlay(HailOverlay* overlay) = 0;
};

class TutorialOverlayDelegate {
public:
    virtual ~TutorialOverlayDelegate() = default;
    virtual void overlayDidClose(TutorialOverlay* card) = 0;
};

class VictoryOverlayDelegate {
public:
    virtual ~VictoryOverlayDelegate() = default;
    virtual void didCloseVictoryOverlay(VictoryOverlay* overlay) = 0;
};

class TokenChestOverlayDelegate {
public:
    virtual ~TokenChestOverlayDelegate() = default;
    /// The tokens in the recipe's slots, in slot order. They are still in the chest: the buyer takes them out.
    virtual void didCraftTokenSet(const std::vector<Token>& tokens) = 0;
    virtual void didCancelTokenChestOverlay() {}
};

class MiniGameDelegate {
public:
    virtual ~MiniGameDelegate() = default;
    virtual void didFinishMiniGame(MiniGameBase* game) = 0;
};

}  // namespace halvane
