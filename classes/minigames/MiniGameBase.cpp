/*
 * Carries a weapon mini-game through its waiting, playing and finished phases. init builds the
 * frame and its labels with touches off; the first onEnter lets the game prepare its round and
 * then starts it, unless it is already running or a help card holds it back. During play the
 * derived games report through scoreHit and noteMiss and call finishMiniGame once the outcome is
 * settled. That call puts labels over the nodes that were hit and leaves them up for 1.3 seconds,
 * after which dismiss tells the delegate and removes the layer.
 */
#include "classes/minigames/MiniGameBase.h"

#include "classes/ScreenMetrics.h"
#include "classes/hud/OverlayParts.h"
#include "classes/hud/TutorialOverlay.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVWeapon.h"

namespace halvane {
namespace {

constexpr int kTouchPriority = -32000;  // ahead of everything, the corner buttons included
constexpr int kTagFrame = 26;
constexpr int kTagWeaponLabel = 143;
constexpr int kTagRaceLabel = 144;
constexpr int kTagClassLabel = 145;
constexpr int kZBackdrop = -10;
constexpr int kZHelpCard = 960;
constexpr float kResultSeconds = 1.3f;
constexpr Color kGreen{0, 255, 0};

}  // namespace

bool MiniGameBase::init() {
    if (!HVLayer::init()) return false;
    // Pictures and labels hang from this centred node, so their positions count from the middle of
    // the window: {-220, -115} is to the left and below.
    frame_ = Node::create();
    frame_->setPosition(winCenter());
    frame_->setScale(largeFactor());
    addChild(frame_, 0, kTagFrame);

    addPicture("minigame_background.png", {}, 2, kZBackdrop);
    addPicture("minigame_border.png", {}, 2, kZBackdrop);
    enemyPicture_ = addPicture("", {}, 2, kZPiece);
    weaponLabel_ = addCaption(kTagWeaponLabel, "Weapon Name", fonts::kMedium, kRed, {1, 1}, {220, 140});
    raceLabel_ = addCaption(kTagRaceLabel, "Race", fonts::kMedium, kGreen, {}, {-220, -115});
    classLabel_ = addCaption(kTagClassLabel, "Class", fonts::kLarge, kGreen, {}, {-220, -140});

    playSound("minigame_initialize");
    showAccept(false);
    showDecline(false);
    // Until the round starts; meanwhile the help card's button must be reachable.
    setTouchEnabled(false);
    // With a card on show this stays false, and overlayDidClose starts the round instead.
    startsOnEnter_ = !offerHelpCard();
    return true;
}

bool MiniGameBase::offerHelpCard() {
    const TutorialManager* tutorial = TutorialManager::sharedManager();
    TutorialOverlay* card = tutorial->firstTime(helpFlag_) ? tutorial->createHintCard(helpFlag_, false) : nullptr;
    if (!card) return false;
    card->setDelegate(this);
    addChild(card, kZHelpCard);
    return true;
}

Sprite* MiniGameBase::addPicture(const std::string& name, Point position, float scale, int zOrder) {
    Sprite* sprite = pictureOrBlank(name);
    sprite->setPosition(position);
    sprite->setScale(scale * contentScale());
    frame_->addChild(sprite, zOrder);
    return sprite;
}

BitmapLabel* MiniGameBase::addLabel(const std::string& text, const std::string& font, Point position, float scale,
                                    Color color) {
    BitmapLabel* label = BitmapLabel::create(text, font);
    label->setPosition(position);
    label->setScale(scale * contentScale());
    label->setColor(color);
    frame_->addChild(label, kZText);
    return label;
}

BitmapLabel* MiniGameBase::addCaption(int tag, const std::string& text, const std::string& font, Color color,
                                      Point anchor, Point position) {
    BitmapLabel* label = addLabel(text, font, position, 1, color);
    label->setAnchorPoint(anchor);
    label->setTag(tag);
    return label;
}

void MiniGameBase::hideCaptions() {
    for (Node* caption : {weaponLabel_, raceLabel_, classLabel_}) caption->setVisible(false);
}

void MiniGameBase::setWeapon(HVWeapon* weapon) {
    weapon_ = weapon;
    if (weapon) weaponLabel_->setString(weapon->getName());
}

void MiniGameBase::setupWithEnemy(HVShip* ship, float /*speed*/, int targetCount, float /*duration*/) {
    // Stored before the null check, because a game may need the count even without a ship.
    numTargets_ = targetCount;
    if (!ship) return;
    raceLabel_->setString(ship->getShipRace());
    classLabel_->setString(ship->getShipClass());
    SpriteFrameCache::shared().updateSprite(enemyPicture_, ship->getMinigameBgShip());
}

void MiniGameBase::onEnter() {
    HVLayer::onEnter();
    // Uncovered after another screen, the round goes on where it was.
    if (std::exchange(hasEntered_, true)) return;
    // Must precede the start: the laser's speed factor and the machine gun's final targets are
    // settled here.
    prepareRound();
    if (startsOnEnter_) startMinigame();
}

void MiniGameBase::startUnlessHelpCard() {
    // Clearing the flag keeps onEnter from starting the round a second time.
    if (std::exchange(startsOnEnter_, false)) startMinigame();
}

void MiniGameBase::startMinigame() {
    phase_ = Phase::Playing;
    setTouchEnabled(true);
    scheduleUpdate();
}

void MiniGameBase::scoreHit(Node* target) {
    ++hitcount_;
    if (target) hitList_.emplace_back(target);
}

void MiniGameBase::finishMiniGame() {
    // Update and touch can both ask for the end; a second call stops here, so the hits are
    // labelled and the dismissal is scheduled once.
    if (std::exchange(phase_, Phase::Over) == Phase::Over) return;
    if (hitcount_ > 0) TutorialManager::sharedManager()->firstTimeCompleted(helpFlag_);
    setTouchEnabled(false);
    playSound("minigame_endofgame");
    // In cocos2d cleanup stops a node's actions and its frame step, so it has to come before the
    // dismissal action is run below.
    cleanup();

    for (Node* target : hitList_) {
        addLabel("HIT", fonts::kMedium, target->getPosition(), 1);
        target->removeFromParent();
    }
    runAction(callAfter(kResultSeconds, [this] { dismiss(); }));
}

void MiniGameBase::dismiss() {
    // The delegate is cleared before it is called, so a repeated dismiss reports nothing more.
    if (MiniGameDelegate* delegate = std::exchange(delegate_, nullptr)) delegate->didFinishMiniGame(this);
    removeFromParent();
}

void MiniGameBase::registerWithTouchDispatcher() {
    registerTargeted(kTouchPriority);
}

bool MiniGameBase::touchBegan(Touch* touch) {
    // Runs before touchDown_ is set, so isTouchDown still speaks of an earlier finger; the machine
    // gun relies on that to ignore a second one while aiming.
    touchedAtLocation(touch->getLocation());
    touchDown_ = true;
    return true;
}

}  // namespace halvane
