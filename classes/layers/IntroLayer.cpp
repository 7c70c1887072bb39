/*
 * Shows a title card on which a planet drifts, a prompt asks for a tap, and each finished touch
 * lifts the title.
 */
#include "classes/layers/IntroLayer.h"

#include "classes/ScreenMetrics.h"

namespace halvane {

namespace {

constexpr int kTagTitle = 14;
constexpr int kTouchPriority = -8;
constexpr float kDriftSeconds = 200;
constexpr Point kDrift{-800, 300};
constexpr Point kTitleRise{0, 100};

}  // namespace

bool IntroLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    if (Sprite* planet = addSmoothPicture("start_planet.png", {740, -60}, 0, kNoTag)) {
        // Over 200 seconds the planet goes from {740, -60} to {-60, 240}, 4 units left and 1.5 up
        // each second.
        planet->runAction(moveBy(kDriftSeconds, kDrift));
    }
    addSmoothPicture("start_title.png", kDesignSize.center(), 1, kTagTitle);

    Label* prompt = TrueTypeLabel::create("Tap screen", "Marker Felt", 32);
    prompt->setColor({0, 0, 255});
    prompt->setPosition({winCenter().x, winSize().height - 50});
    addChild(prompt);

    AudioEngine::shared().playBackgroundMusic("skyward.mp3", false);
    return true;
}

Sprite* IntroLayer::addSmoothPicture(const std::string& name, Point position, int zOrder, int tag) {
    Sprite* sprite = Sprite::create(name);
    if (!sprite) return nullptr;
    // Set on the texture, not the sprite, so it holds for every sprite that shares that texture.
    sprite->getTexture()->setAntiAliased(true);
    sprite->setPosition(position);
    addChild(sprite, zOrder, tag);
    return sprite;
}

void IntroLayer::registerWithTouchDispatcher() {
    registerTargeted(kTouchPriority);
}

void IntroLayer::touchEnded(Touch* /*touch*/) {
    // The rise adds up: two taps put the title 200 units higher. Without its picture there is no
    // title, and a tap changes nothing.
    if (Node* title = getChildByTag(kTagTitle)) title->setPosition(title->getPosition() + kTitleRise);
}

}  // namespace halvane
