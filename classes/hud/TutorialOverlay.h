// A card that explains one thing with a picture and a short text, over a dimmed screen, until it is accepted.
#pragma once

#include "classes/Common.h"
#include "classes/hud/OverlayDelegates.h"
#include "classes/layers/HVLayer.h"

namespace halvane {

class TutorialOverlay : public HVLayer {
public:
    /// A raised card draws above the other overlays of the battle view. Null without a picture name or a text.
    static TutorialOverlay* createWithFrameName(const std::string& frameName, const std::string& text, bool raised);
    bool initWithFrameName(const std::string& frameName, const std::string& text, bool raised);

    void accept(Node* sender) override;

    TutorialOverlayDelegate* getDelegate() const { return delegate_; }
    void setDelegate(TutorialOverlayDelegate* delegate) { delegate_ = delegate; }

private:
    Weak<TutorialOverlayDelegate> delegate_;
};

}  // namespace halvane
