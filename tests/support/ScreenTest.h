/// The fixture for menu screens: it opens them, and taps what a player can read or see.
#pragma once

#include "classes/managers/GameManager.h"
#include "tests/support/GameTest.h"

namespace halvane {

class ScreenTest : public GameTest {
protected:
    static GameManager& game() { return *GameManager::sharedManager(); }

    /// The screen of the running scene, if it is of that class.
    template <class Screen>
    static Screen* running() {
        return dynamic_cast<Screen*>(Director::shared().getRunningScene()->getChildren().front().get());
    }
    template <class Screen>
    Screen* open(Scene* scene) {
        Director::shared().pushScene(scene);
        settle();
        return running<Screen>();
    }

    void settle() {
        host.step();
        host.waitUntil([] { return !Director::shared().isChangingScene(); });
    }
    void tap(const Node* node) {
        ASSERT_NE(node, nullptr);
        host.tap(node);
        settle();
    }
    /// A name that ends in ".png" is a picture's; anything else is part of a label.
    void tap(const std::string& name) {
        const auto found = name.ends_with(".png") ? host.findPicture(name) : host.findText(name);
        ASSERT_TRUE(found) << name << " is not among\n" << host.dump();
        tap(found->node);
    }
    void accept() { tap("accept_button_off.png"); }
    void press(int key) {
        host.key(key);
        settle();
    }
};

}  // namespace halvane
