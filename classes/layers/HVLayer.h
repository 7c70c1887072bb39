/// The base of every screen: the accept and decline buttons, the keys that stand for them, a dismissal that happens
/// once, the flash message, and the steps of a menu tutorial.
#pragma once

#include "classes/Common.h"
#include "classes/Tags.h"

namespace halvane {

class TutorialManager;

class HVLayer : public Layer {
public:
    /// Ahead of every menu. The layer itself never claims a touch.
    static constexpr int kScreenTouchPriority = -4096;
    static constexpr float kDefaultFlashSeconds = 3;

    bool init() override;
    void setupAcceptDecline();
    virtual void showAccept(bool visible);
    virtual void showDecline(bool visible);

    /// For good: a closing screen must not answer a second tap.
    virtual void disable() { disabled_ = true; }
    bool isDisabled() const { return disabled_; }
    /// Disables the screen and pops its scene.
    virtual void dismiss();
    virtual void hide() {}
    virtual void show() {}

    // The base only plays their sound. The sender is null for a key.
    virtual void accept(Node* sender);
    virtual void decline(Node* sender);
    virtual void prevItem(Node* sender);
    virtual void nextItem(Node* sender);

    /// Red text in a dark band across the middle of the screen.
    void flashMessage(const std::string& text, float seconds = kDefaultFlashSeconds);

    /// The steps of the screen's menu tutorial, an array of dictionaries.
    virtual Value tutorialSequence() { return {}; }
    /// Turns a step's "offset" into the place of its arrow.
    virtual Point tutorialPointFromOffset(Point offset) { return offset; }
    void tutorialSetup();
    void tutorialNextStep();
    void tutorialNextEvent(const Value& step);
    void highlightUIWithEvent(const Value& step);
    void disableTutorialWithEvent(const Value& step);
    /// Lets only the action of that name through the tutorial gate.
    void allowFlagName(const std::string& name);

    void registerWithTouchDispatcher() override { registerTargeted(kScreenTouchPriority); }
    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    virtual void layerTouchEnded(Touch* /*touch*/) {}
    bool keypadDown(int keyCode) override;

    const Value& getTutorialEvents() const { return tutorialEvents_; }
    void setTutorialEvents(Value events) { tutorialEvents_ = std::move(events); }
    MenuItem* getAcceptButton() const { return acceptButton_; }
    void setAcceptButton(MenuItem* button) { acceptButton_ = button; }
    MenuItem* getDeclineButton() const { return declineButton_; }
    void setDeclineButton(MenuItem* button) { declineButton_ = button; }
    Menu* getButtonMenu() const { return buttonMenu_; }

protected:
    TutorialManager* tutorialManager_ = nullptr;
    Weak<MenuItem> acceptButton_;
    Weak<MenuItem> declineButton_;
    Weak<Menu> buttonMenu_;
    Value tutorialEvents_;
    bool tutorialActive_ = false;
    unsigned tutorialStep_ = 0;  // the next one to run
    bool disabled_ = false;

private:
    void playUnlessDisabled(const std::string& sound) const;
};

/// A new scene that holds the screen; null for a null screen.
Scene* sceneWithScreen(Node* screen, int tag = kTagScreenLayer);

/// The screen of such a scene, for an opener that has to configure it.
template <class Screen>
Screen* screenOf(const Scene* scene) {
    return scene ? scene->getChildByTag<Screen>(kTagScreenLayer) : nullptr;
}

}  // namespace halvane
