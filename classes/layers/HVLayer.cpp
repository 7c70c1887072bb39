/*
 * Gives a screen its default controls. Button taps and keypad presses end in the same virtual
 * accept() and decline(), so one override serves both. The disabled_ flag, set on dismissal,
 * silences the base's sounds and keeps touches from moving the tutorial. The tutorial walks a list
 * of steps with a single index, and a touch that the tutorial's gate allows moves it on by one.
 */
#include "classes/layers/HVLayer.h"

#include "classes/ScreenMetrics.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"

namespace halvane {

namespace {

constexpr int kButtonMenuZ = 980;

constexpr int kFlashZ = 970;
constexpr float kFlashDepth = 972;
constexpr Color kFlashBand{0, 0, 0, 160};
constexpr Color kFlashText{255, 0, 0};
constexpr float kFlashLineWidth = 460;  // design units
constexpr float kFlashFadeSeconds = 0.2f;
constexpr float kFlashBandExtraSeconds = 0.5f;

/// `corner` is both the button's anchor and its place, as a fraction of the window.
MenuItem* makeCornerButton(const std::string& picture, Point corner, MenuCallback callback) {
    MenuItem* button =
        MenuItemSprite::createWithPictures(picture + "_off.png", picture + "_on.png", std::move(callback));
    // The anchor matches the corner, so the button lies inside the window at any scale: {1, 0}
    // puts its lower right corner on the window's.
    button->setAnchorPoint(corner);
    button->setPosition(winSize().at(corner.x, corner.y));
    button->setScale(uiScale());
    return button;
}

}  // namespace

bool HVLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    tutorialManager_ = TutorialManager::sharedManager();
    setupAcceptDecline();
    return true;
}

void HVLayer::setupAcceptDecline() {
    acceptButton_ = makeCornerButton("accept_button", {1, 0}, [this](Node* sender) { accept(sender); });
    declineButton_ = makeCornerButton("decline_button", {0, 0}, [this](Node* sender) { decline(sender); });

    buttonMenu_ = Menu::create({acceptButton_, declineButton_});
    // The buttons are placed in window coordinates, so the menu's origin has to lie in the
    // window's corner.
    buttonMenu_->setPosition({0, 0});
    buttonMenu_->setTouchPriority(kScreenTouchPriority);
    addChild(buttonMenu_, kButtonMenuZ, kTagAcceptDeclineMenu);
}

void HVLayer::showAccept(bool visible) {
    if (acceptButton_) acceptButton_->setVisible(visible);
}

void HVLayer::showDecline(bool visible) {
    if (declineButton_) declineButton_->setVisible(visible);
}

void HVLayer::dismiss() {
    if (disabled_) return;
    // Comes before the pop, so that a second call returns at the check above instead of popping
    // another scene. An override of disable() has to keep setting disabled_ for this to hold.
    disable();
    Director::shared().popScene();
}

void HVLayer::playUnlessDisabled(const std::string& sound) const {
    if (!disabled_) playSound(sound);
}

void HVLayer::accept(Node* /*sender*/) {
    playUnlessDisabled("menu_ok");
}

void HVLayer::decline(Node* /*sender*/) {
    playUnlessDisabled("menu_cancel");
}

void HVLayer::prevItem(Node* /*sender*/) {
    playUnlessDisabled("left_right_arrow");
}

void HVLayer::nextItem(Node* /*sender*/) {
    playUnlessDisabled("left_right_arrow");
}

void HVLayer::flashMessage(const std::string& text, float seconds) {
    LayerColor* band = LayerColor::create(kFlashBand, {winSize().width, winSize().height / 4});
    // Without this a colour layer puts its lower left corner, not its centre, at its position.
    band->setIgnoreAnchorPointForPosition(false);
    band->setAnchorPoint({0.5f, 0.5f});
    band->setPosition(winCenter());
    band->setVertexZ(kFlashDepth);
    addChild(band, kFlashZ);

    Label* label = BitmapLabel::create(text, fonts::kMedium, largeFactor() * kFlashLineWidth, TextAlignment::Center);
    label->setColor(kFlashText);
    label->setScale(largeScale());
    label->setPosition(band->getContentSize().center());
    label->setOpacity(0);
    band->addChild(label, kFlashZ);

    // The two fades add 0.4 seconds to the label's life, and the band gets 0.5. At the default 3
    // the text goes after 3.4 seconds and the band, its parent, after 3.5, so the fade-out can
    // finish.
    label->runAction(sequence(fadeIn(kFlashFadeSeconds), delay(seconds), fadeOut(kFlashFadeSeconds), removeSelf()));
    band->runAction(sequence(delay(seconds + kFlashBandExtraSeconds), removeSelf()));
}

void HVLayer::tutorialSetup() {
    tutorialActive_ = true;
    tutorialEvents_ = tutorialSequence().shallowCopy();
    tutorialNextStep();
}

void HVLayer::tutorialNextStep() {
    const Value step = tutorialEvents_.at(tutorialStep_);
    // A null step ends the walk: the arrow is left alone and the index stays.
    if (!step) return;
    MissionManager::sharedManager()->hideUIArrowWithLayer(this);
    tutorialNextEvent(step);
    ++tutorialStep_;
}

void HVLayer::tutorialNextEvent(const Value& step) {
    const std::string type = step["type"].asString();
    // Any other type does nothing here, but its step still counts, and the next call runs the one
    // after it.
    if (type == "disable_tutorial") disableTutorialWithEvent(step);
    if (type == "highlight_ui") highlightUIWithEvent(step);
}

void HVLayer::highlightUIWithEvent(const Value& step) {
    const Point target = tutorialPointFromOffset(step["offset"].asPoint());
    MissionManager::sharedManager()->showUIArrowAt(target, step["text"].asString(), step["dir_up"].asBool(), this);
    allowFlagName(step["allow_flag"].asString());
}

void HVLayer::disableTutorialWithEvent(const Value& /*step*/) {
    TutorialManager::sharedManager()->setIsActive(false);
    MissionManager::sharedManager()->hideUIArrowWithLayer(this);
}

void HVLayer::allowFlagName(const std::string& name) {
    TutorialManager::sharedManager()->setAllowedAction(TutorialManager::allowFlagName(name));
}

bool HVLayer::touchBegan(Touch* /*touch*/) {
    // An allowed touch anywhere moves the tutorial on. The touch is still refused, so it goes on
    // to the menus behind.
    if (!disabled_ && TutorialManager::sharedManager()->checkFlagAllowed(kAllowFlagMenuTouched)) tutorialNextStep();
    return false;
}

void HVLayer::touchEnded(Touch* touch) {
    // Reached only when a subclass claims the touch in its own touchBegan().
    if (!disabled_) layerTouchEnded(touch);
}

bool HVLayer::keypadDown(int keyCode) {
    logDebug("[hvlayer] Key with keycode %d pressed", keyCode);
    switch (keyCode) {
        case kKeyBack:
        // The keys call the virtual methods without testing disabled_, so an override that does
        // more than play a sound has to test it itself.
        case kKeyButtonB: decline(nullptr); return true;
        case kKeyButtonA: accept(nullptr); return true;
        default: return Layer::keypadDown(keyCode);
    }
}

Scene* sceneWithScreen(Node* screen, int tag) {
    if (!screen) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(screen, 0, tag);
    return scene;
}

}  // namespace halvane
