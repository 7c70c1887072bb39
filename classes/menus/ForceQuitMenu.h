/// Asks before the game ends its process.
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

class ForceQuitMenu : public HVLayer {
public:
    static ForceQuitMenu* create() { return makeInitialised<ForceQuitMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;

    void decline(Node* /*sender*/) override { dismiss(); }
    /// Only the button quits: the accept key is swallowed.
    bool keypadDown(int keyCode) override { return keyCode == kKeyButtonA || HVLayer::keypadDown(keyCode); }
};

}  // namespace halvane
