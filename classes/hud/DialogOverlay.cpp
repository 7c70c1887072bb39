/*
 * Shows messages page by page in a box, then offers choices or closes. init only stores its
 * arguments in infoDict_; setup reads them from there on the first entry and builds the display,
 * so a change must be in infoDict_ by then to have an effect. Taps, keys and the Accept button
 * lead to accept, which finishes the typing, turns the page, shows the choices or closes. A chosen
 * item may move the mission script on, and if a dialog comes next, infoDict_ is refilled and setup
 * runs again in the same layer. Otherwise close tells the delegate and removes the layer.
 */
#include "classes/hud/DialogOverlay.h"

#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/hud/OverlayParts.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"

namespace halvane {
namespace {

constexpr int kTouchPriority = -128;
constexpr int kElementDepth = 700;
constexpr float kButtonDepth = 980;
constexpr float kScriptFontSize = 10;
constexpr const char* kPageSound = "left_right_arrow";

// Places and widths, as fractions of the window.
constexpr float kLoneBodyX = -0.0208333f;
constexpr float kFigureX = 0.13333334f;
constexpr float kPortraitY = 0.53125f;
constexpr float kTextX = 0.104166664f;
constexpr float kPortraitIndent = 0.13541667f;
constexpr float kTextWidth = 0.9f;
constexpr float kTextWidthBesidePortrait = 0.7f;
constexpr float kChoicesX = 0.25f;
constexpr float kChoiceWidth = 0.75f;

constexpr float kChoicePadding = 10;
constexpr Color kChoiceMarkerColor{180, 180, 255};
// The star before a choice: left of the text in design units, and up a quarter of the line to sit on its middle.
constexpr float kChoiceMarkerGap = 1.5f;
constexpr float kChoiceMarkerRise = 0.25f;

float textScale() {
    return exactScale() * 2;
}

/// The first from a random place in the crew list who is neither the captain nor a gift.
const CrewMember* anyOrdinaryCrewMember() {
    const auto& crew = GameManager::sharedManager()->getCrewMembers();
    if (crew.empty()) return nullptr;
    // The walk starts at a random index and wraps round: with five members and a start of 3 it
    // tries 3, 4, 0, 1, 2, so a fitting member is found whenever there is one.
    const std::size_t start = randomIndex(crew.size());
    for (std::size_t step = 0; step < crew.size(); ++step) {
        const CrewMember* member = crew[(start + step) % crew.size()];
        if (!member->getIsCaptain() && !member->getIsGift()) return member;
    }
    return nullptr;
}

}  // namespace

DialogOverlay* DialogOverlay::create(DialogOverlayDelegate* delegate, const std::vector<std::string>& messages,
                                     const Value& choices, const std::optional<std::string>& speakerBody,
                                     const std::optional<std::string>& speakerHead, bool showDecline, float fontSize,
                                     TextAlignment alignment) {
    return makeInitialised<DialogOverlay>(delegate, messages, choices, speakerBody, speakerHead, showDecline, fontSize,
                                          alignment);
}

std::vector<std::string> DialogOverlay::pagesOfEvent(const Value& event) {
    if (event["msgs"].isArray()) return event["msgs"].asStrings();
    if (event["msg"].isScalar()) return {event["msg"].asString()};
    return {};
}

bool DialogOverlay::init(DialogOverlayDelegate* delegate, const std::vector<std::string>& messages,
                         const Value& choices, const std::optional<std::string>& speakerBody,
                         const std::optional<std::string>& speakerHead, bool showDecline, float fontSize,
                         TextAlignment alignment) {
    if (!HVLayer::init()) return false;
    setTouchEnabled(true);
    delegate_ = delegate;

    infoDict_ = Value::dict({{"msgs", Value::arrayOfStrings(messages)},
                             {"show_decline", showDecline},
                             {"font_size", fontSize},
                             {"alignment", static_cast<int>(alignment)}});
    if (choices) infoDict_.set("choices", choices);
    // Left out rather than stored empty, because resolveSpeaker tells a missing speaker (no
    // portrait) from an empty one (some crew member) by whether the key exists.
    if (speakerBody) infoDict_.set("speaker", *speakerBody);
    if (speakerHead) infoDict_.set("speaker_head", *speakerHead);
    return true;
}

void DialogOverlay::onEnter() {
    HVLayer::onEnter();
    if (animateLetters_) scheduleUpdate();
    // Uncovered after another screen, the dialog goes on from the page it was at.
    if (!choiceMenu_) setup();
}

void DialogOverlay::onExit() {
    unscheduleUpdate();
    HVLayer::onExit();
}

void DialogOverlay::cleanup() {
    // A choice's "target" may be the layer that holds this dialog; the two must not keep each other alive.
    infoDict_ = {};
    choices_ = {};
    HVLayer::cleanup();
}

void DialogOverlay::registerWithTouchDispatcher() {
    registerTargeted(kTouchPriority);
}

void DialogOverlay::setup() {
    // showNextMessage counts up before it reads, so -1 makes page 0 the first.
    pageIndex_ = -1;
    typewriter_ = {};
    alignment_ = static_cast<TextAlignment>(infoDict_["alignment"].asInt());
    messages_ = infoDict_["msgs"].asStrings();
    choices_ = infoDict_["choices"];
    // Has to come before addPortrait and showNextMessage, which both go by the frame names it
    // settles.
    resolveSpeaker();

    addElement(makeDimLayer());
    Sprite* box = pictureOrBlank("overlay_confirm.png");
    box->setPosition(winCenter());
    box->setScaleX(fullWidthScale());
    box->setScaleY(exactScale());
    addElement(box);
    addPortrait();

    choiceMenu_ = Menu::create();
    choiceMenu_->setPosition(winSize().at(kChoicesX, 0.5f));
    addElement(choiceMenu_);

    showAccept(true);
    showDecline(infoDict_["show_decline"].asBool());
    getButtonMenu()->setVertexZ(kButtonDepth);
    // Last, since without messages it goes on to accept at once, which fills the choice menu or
    // removes the dialog.
    showNextMessage();
}

void DialogOverlay::addElement(Node* element) {
    element->setVertexZ(kElementDepth);
    addChild(element, kElementDepth);
}

void DialogOverlay::resolveSpeaker() {
    const bool hasSpeaker = infoDict_.has("speaker");
    speakerBodyFrameName_ = infoDict_["speaker"].asString();
    speakerHeadFrameName_ = hasSpeaker ? infoDict_["speaker_head"].asString() : "";
    if (hasSpeaker && speakerBodyFrameName_.empty()) speakerBodyFrameName_ = kAnyCrewSpeaker;

    const CrewMember* member = nullptr;
    if (speakerBodyFrameName_ == "princess_dialog.png") {
        // If no CrewMember has this id, the named picture stays as the portrait.
        member = dynamic_cast<CrewMember*>(GameManager::sharedManager()->characterById("midorian_princess"));
    } else if (speakerBodyFrameName_ == kAnyCrewSpeaker) {
        member = anyOrdinaryCrewMember();
    }
    if (!member) return;
    // Body and head are replaced together, so that a head given for another figure does not land
    // on this one.
    speakerBodyFrameName_ = member->bodyStandFrameName();
    speakerHeadFrameName_ = member->headStandFrameName();
}

void DialogOverlay::addPortrait() {
    Sprite* body = CreateWithSpriteFrameNameOrFile(speakerBodyFrameName_);
    if (!body) return;
    // A body alone is a drawn portrait at the window's edge; with a head it is a figure from the ship.
    Sprite* head = CreateWithSpriteFrameNameOrFile(speakerHeadFrameName_);
    for (Sprite* part : {body, head}) {
        if (!part) continue;
        part->setScale(largeScale() * 2);
        part->setAnchorPoint({head ? 0.5f : 0.0f, 0.5f});
        // On a window 480 wide a lone portrait's left edge is at -10, while a figure is centred on
        // 64; both of its parts share that centre, with the head added last and so on top.
        part->setPosition(winSize().at(head ? kFigureX : kLoneBodyX, kPortraitY));
        addElement(part);
    }
}

void DialogOverlay::showNextMessage() {
    ++pageIndex_;
    // Past the last page the work goes back to accept, which now finds no page left and so shows
    // the choices or closes.
    if (!hasPageLeft()) {
        accept(nullptr);
        return;
    }

    const bool hasPortrait = !speakerBodyFrameName_.empty();
    const bool flushLeft = alignment_ == TextAlignment::Left;
    const float width = winSize().width * (hasPortrait ? kTextWidthBesidePortrait : kTextWidth);
    // With a portrait on a window 480 wide, flush-left text starts at 50 + 65 = 115 and centred
    // text is centred on 240 + 65 = 305.
    const float x = (flushLeft ? kTextX : 0.5f) + (hasPortrait ? kPortraitIndent : 0);

    if (textLabel_) textLabel_->removeFromParent();
    textLabel_ = BitmapLabel::create(messages_[pageIndex_], fonts::kSmall, width, alignment_);
    textLabel_->setAnchorPoint({flushLeft ? 0.0f : 0.5f, 0.5f});
    textLabel_->setPosition(winSize().at(x, 0.5f));
    textLabel_->setScale(textScale());
    addElement(textLabel_);
    if (animateLetters_) typewriter_.start(textLabel_);
}

// Goes one step forward at each call. hasPageLeft is still true on the last page: with two pages
// and no choices the index goes 0, 1, 2, and at 2 showNextMessage calls back into this method,
// which then closes.
void DialogOverlay::accept(Node* /*sender*/) {
    if (typewriter_.isTyping()) {
        typewriter_.finish();
    } else if (hasPageLeft()) {
        showNextMessage();
        playSound(kPageSound);
    } else if (!choices_.items().empty()) {
        if (textLabel_) {
            textLabel_->setString("");
            textLabel_->setVisible(false);
        }
        showChoices();
        playSound(kPageSound);
    } else {
        close(&DialogOverlayDelegate::dialogAccepted, kPageSound);
    }
}

void DialogOverlay::decline(Node* /*sender*/) {
    // While the tutorial forbids declining, the dialog stays open and the delegate hears nothing.
    if (TutorialManager::sharedManager()->checkFlagNotAllowed(kAllowFlagDecline)) return;
    close(&DialogOverlayDelegate::dialogDeclined, "menu_cancel");
}

void DialogOverlay::close(void (DialogOverlayDelegate::*outcome)(DialogOverlay*), const char* sound) {
    // Both calls go to the delegate held at this point, even if dialogDidClose sets another, and
    // this method takes the dialog off its layer only after them.
    if (DialogOverlayDelegate* delegate = delegate_) {
        delegate->dialogDidClose(this);
        if (outcome) (delegate->*outcome)(this);
    }
    if (sound) playSound(sound);
    removeFromParent();
}

void DialogOverlay::showChoices() {
    choiceMenu_->removeAllChildren();
    if (choices_.items().empty()) return;
    // A hidden Accept button also makes keypadDown turn keys away, so that a key cannot skip the
    // choice.
    showAccept(false);

    // Divided by the scale at which the items are shown: with a window 480 wide and a scale of 2
    // this gives 180, which comes out as 360, three quarters of the window.
    const float width = kChoiceWidth * winSize().width / textScale();
    for (std::size_t index = 0; index < choices_.size(); ++index) {
        MenuItemSprite* item = makeChoiceItem(choices_.at(index), fonts::kSmall, width, textScale(),
                                              [this](Node* chosen) { menuOptionSelected(chosen); });
        BitmapLabel* marker = BitmapLabel::create("*", fonts::kMedium);
        marker->setColor(kChoiceMarkerColor);
        marker->setAnchorPoint({1, 0.5f});
        marker->setPosition({-kChoiceMarkerGap * largeFactor(), kChoiceMarkerRise * item->getContentSize().height});
        item->addChild(marker);
        addChoiceItem(choiceMenu_, item, index);
    }
    choiceMenu_->alignItemsVerticallyWithPadding(kChoicePadding * largeFactor());
}

std::vector<MenuItem*> DialogOverlay::getChoiceItems() const {
    return itemsOfMenu(choiceMenu_);
}

void DialogOverlay::menuOptionSelected(Node* item) {
    playSound(kPageSound);
    if (const Value choice = choices_.at(static_cast<std::size_t>(item->getTag()))) {
        Node* target = choice["target"].asObject<Node>();
        Action* action = choice["action"].asObject<Action>();
        // A label wins over an action when a choice has both; an action needs its target as well.
        if (choice.has("goto")) {
            MissionManager::sharedManager()->gotoLabelWithName(choice["goto"].asString());
        } else if (target && action) {
            target->runAction(action);
        }
        if (checkDialogNextEvent()) return;
    }
    // After a choice the delegate hears only dialogDidClose, neither accepted nor declined; the
    // sound was played above.
    close(nullptr, nullptr);
}

bool DialogOverlay::checkDialogNextEvent() {
    const Value event = MissionManager::sharedManager()->chainToNextEvent(
        [](const Value& next) { return next["type"].asString() == "dialog"; });
    if (!event) return false;

    // The old choices and speaker must not carry over, hence a new dictionary. It gets no
    // speaker_head, so a speaker shown from a picture has no separate head.
    infoDict_ = Value::dict({{"msgs", Value::arrayOfStrings(pagesOfEvent(event))},
                             {"show_decline", false},
                             {"font_size", kScriptFontSize},
                             {"alignment", static_cast<int>(TextAlignment::Left)}});
    for (const char* key : {"choices", "speaker"}) {
        if (event.has(key)) infoDict_.set(key, event[key]);
    }
    // This takes the Accept and Decline buttons too; setup needs them, so they are made anew
    // before it.
    removeAllChildren();
    setupAcceptDecline();
    setup();
    return true;
}

void DialogOverlay::advanceOverlay() {
    if (choiceMenu_ && choiceMenu_->getChildren().empty()) accept(nullptr);
}

void DialogOverlay::dialogCompleted() {
    // Unlike hasPageLeft this asks for a page after the current one: with two pages it is false at
    // index 1.
    if (pageIndex_ + 1 < static_cast<int>(messages_.size())) {
        showNextMessage();
    } else if (!choices_.items().empty()) {
        showChoices();
    } else {
        accept(nullptr);
    }
}

bool DialogOverlay::keypadDown(int keyCode) {
    logDebug("[DialogOverlay] Key with keycode %d pressed", keyCode);
    if (!getAcceptButton() || !getAcceptButton()->isVisible()) return false;
    advanceOverlay();
    return true;
}

}  // namespace halvane
