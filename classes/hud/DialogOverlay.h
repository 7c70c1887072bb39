// The game's modal message box: pages of text beside an optional portrait, and at the end perhaps a list of choices.
// It builds itself on entering the stage and removes itself when it closes.
#pragma once

#include "classes/Common.h"
#include "classes/hud/OverlayDelegates.h"
#include "classes/hud/Typewriter.h"
#include "classes/layers/HVLayer.h"

namespace halvane {

class DialogOverlay : public HVLayer {
public:
    /// As the speaker: some member of the crew other than the captain, or this picture when there is none.
    static constexpr const char* kAnyCrewSpeaker = "crewmember_dialog.png";

    /// Each choice is a dictionary of a "title" and either a label to "goto" or an "action" to run on a "target".
    /// No body name gives no portrait; an empty one, some member of the crew (`kAnyCrewSpeaker`). The font size is
    /// only recorded: every dialog uses the same type.
    static DialogOverlay* create(DialogOverlayDelegate* delegate, const std::vector<std::string>& messages,
                                 const Value& choices, const std::optional<std::string>& speakerBody,
                                 const std::optional<std::string>& speakerHead, bool showDecline, float fontSize,
                                 TextAlignment alignment);
    /// The pages of a script's dialog event: its "msgs", or else its one "msg".
    static std::vector<std::string> pagesOfEvent(const Value& event);

    bool init() override { return false; }
    bool init(DialogOverlayDelegate* delegate, const std::vector<std::string>& messages, const Value& choices,
              const std::optional<std::string>& speakerBody, const std::optional<std::string>& speakerHead,
              bool showDecline, float fontSize, TextAlignment alignment);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override { typewriter_.update(dt); }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* /*touch*/) override { return true; }
    void touchEnded(Touch* /*touch*/) override { advanceOverlay(); }
    bool keypadDown(int keyCode) override;
    void accept(Node* sender) override;
    void decline(Node* sender) override;

    /// What a tap does: nothing while choices are shown, else `accept`.
    void advanceOverlay();
    void dialogCompleted();
    void menuOptionSelected(Node* item);

    /// The items on show, in the order of the choices; none while pages are left.
    std::vector<MenuItem*> getChoiceItems() const;
    int getPageIndex() const { return pageIndex_; }
    bool isTyping() const { return typewriter_.isTyping(); }

    DialogOverlayDelegate* getDelegate() const { return delegate_; }
    void setDelegate(DialogOverlayDelegate* delegate) { delegate_ = delegate; }
    const Value& getInfoDict() const { return infoDict_; }
    void setInfoDict(Value info) { infoDict_ = std::move(info); }
    bool getAnimateLetters() const { return animateLetters_; }
    /// To be set before the dialog is added to a layer.
    void setAnimateLetters(bool animate) { animateLetters_ = animate; }
    const std::vector<std::string>& getMessages() const { return messages_; }
    void setMessages(std::vector<std::string> messages) { messages_ = std::move(messages); }
    const Value& getChoices() const { return choices_; }
    void setChoices(Value choices) { choices_ = std::move(choices); }
    const std::string& getSpeakerBodyFrameName() const { return speakerBodyFrameName_; }
    void setSpeakerBodyFrameName(std::string name) { speakerBodyFrameName_ = std::move(name); }
    const std::string& getSpeakerHeadFrameName() const { return speakerHeadFrameName_; }
    void setSpeakerHeadFrameName(std::string name) { speakerHeadFrameName_ = std::move(name); }

private:
    void setup();
    void resolveSpeaker();
    void addPortrait();
    void addElement(Node* element);
    bool hasPageLeft() const { return pageIndex_ < static_cast<int>(messages_.size()); }
    void showNextMessage();
    void showChoices();
    bool checkDialogNextEvent();
    /// Tells the delegate that the dialog closed and then, if given, the outcome.
    void close(void (DialogOverlayDelegate::*outcome)(DialogOverlay*), const char* sound);

    Weak<DialogOverlayDelegate> delegate_;
    Value infoDict_;
    bool animateLetters_ = false;
    std::vector<std::string> messages_;
    Value choices_;
    std::string speakerBodyFrameName_;
    std::string speakerHeadFrameName_;
    TextAlignment alignment_ = TextAlignment::Left;

    int pageIndex_ = -1;
    Typewriter typewriter_;
    Ref<BitmapLabel> textLabel_;
    Ref<Menu> choiceMenu_;  // null until the display is built
};

}  // namespace halvane
