// A transmission from another ship, shown as a scene of its own: an animated speaker greets, talks while its pages are
// typed, and may offer choices that steer the script. Its large pictures leave the caches with it.
#pragma once

#include "classes/Common.h"
#include "classes/hud/OverlayDelegates.h"
#include "classes/hud/Typewriter.h"

namespace halvane {

class HailOverlay : public Layer {
public:
    static HailOverlay* create() { return makeInitialised<HailOverlay>(); }
    /// The overlay is its child kTagScreenLayer. Give that a delegate and the hail event before pushing the scene.
    static Scene* scene();

    bool init() override;
    void onEnter() override;
    void cleanup() override;
    void update(float dt) override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* /*touch*/) override { return true; }
    void touchEnded(Touch* touch) override;
    bool keypadDown(int keyCode) override;

    void advanceOverlay();
    void menuOptionSelected(Node* item);
    void closeDialog();

    /// The items on show, in the order of the choices; none while pages are left.
    std::vector<MenuItem*> getChoiceItems() const;
    int getPageIndex() const { return progress_.pageIndex; }

    HailOverlayDelegate* getDelegate() const { return delegate_; }
    void setDelegate(HailOverlayDelegate* delegate) { delegate_ = delegate; }
    Animation* getIdleAnim() const { return idleAnim_; }
    void setIdleAnim(Animation* animation) { idleAnim_ = animation; }
    Animation* getGreetAnim() const { return greetAnim_; }
    void setGreetAnim(Animation* animation) { greetAnim_ = animation; }
    Animation* getTalkAnim() const { return talkAnim_; }
    void setTalkAnim(Animation* animation) { talkAnim_ = animation; }
    const Value& getInfoDict() const { return infoDict_; }
    void setInfoDict(Value info) { infoDict_ = std::move(info); }
    const std::string& getBackground() const { return background_; }
    void setBackground(std::string picture) { background_ = std::move(picture); }
    const std::string& getSpeaker() const { return speaker_; }
    void setSpeaker(std::string speaker) { speaker_ = std::move(speaker); }
    const std::vector<std::string>& getMessages() const { return messages_; }
    void setMessages(std::vector<std::string> messages) { messages_ = std::move(messages); }
    const Value& getChoices() const { return choices_; }
    void setChoices(Value choices) { choices_ = std::move(choices); }

private:
    /// How far the hail on show has come. A chained hail starts it afresh.
    struct Progress {
        int pageIndex = -1;
        Typewriter typewriter;
        Ref<BitmapLabel> textLabel;
        bool messageComplete = false;
        bool choicesShown = false;
        bool zombieMode = false;  // no words: the speaker acts once, and the hail ends
        double zombieTimer = 0;   // seconds to that action
        bool closed = false;
    };

    void setup();
    void setupPictures();
    Animation* animationForHail(const std::string& name);
    void playOnSpeaker(Action* action);
    void loopOnSpeaker(Ref<Animation>& stored, const char* nameFormat);
    void runIdleAnimation() { loopOnSpeaker(idleAnim_, "%s_hail_idle"); }
    void finishedGreeting();
    void updateZombie(float dt);
    void zombieAnimComplete() { closeDialog(); }

    bool hasPageLeft() const { return progress_.pageIndex < static_cast<int>(messages_.size()); }
    void showNextMessage();
    void completeMessage();
    /// The dark panel behind the page; none without a label.
    void placeTextPanel(const BitmapLabel* label);
    /// A dark panel behind a choice, so that it reads as something to tap.
    void dialogCompleted();
    void showChoices();
    bool checkHailNextEvent();

    Weak<HailOverlayDelegate> delegate_;
    Value infoDict_;
    std::string background_;
    std::string speaker_;
    std::vector<std::string> messages_;
    Value choices_;

    Progress progress_;
    bool greetingPending_ = true;
    Ref<Sprite> speakerNode_;
    Ref<Animation> idleAnim_;
    Ref<Animation> greetAnim_;
    Ref<Animation> talkAnim_;

    std::vector<Ref<Texture>> loadedTextures_;
    std::set<std::string> loadedAnimations_;
};

}  // namespace halvane
