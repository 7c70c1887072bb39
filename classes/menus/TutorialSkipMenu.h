/// The last screen of a new game on the easier levels: with tooltips, or, after a second question, without.
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

class TutorialSkipMenu : public HVLayer {
public:
    static TutorialSkipMenu* create() { return makeInitialised<TutorialSkipMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    bool keypadDown(int keyCode) override;

    bool isConfirming() const { return confirmation_->isVisible(); }

private:
    void tooltipsOn();
    void skipTooltips();
    void showConfirmation(bool confirming);

    Ref<Menu> menu_;
    Ref<Node> question_;
    Ref<Node> confirmation_;
};

}  // namespace halvane
