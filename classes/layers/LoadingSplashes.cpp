// The two splash screens of the loading layer.
#include "classes/layers/LoadingLayer.h"
#include "classes/layers/ScreenParts.h"
#include "classes/layers/SplashSounds.h"
#include "classes/managers/AVManager.h"

namespace halvane {

namespace {

constexpr int kTagPublisher = 0;
constexpr int kTagDeveloper = 1;
constexpr float kFadeSeconds = 0.4f;

constexpr Color kPublisherColor{99, 198, 247};
constexpr Color kRocketColor{184, 48, 40};
// Counted from zero, this is the first "e" of "Brightkeel".
constexpr std::size_t kRocketLetter = 7;
constexpr float kRocketRise = 160;
constexpr float kRocketSeconds = 1.8f;

constexpr Color kDeveloperColor{178, 38, 10};
constexpr float kDeveloperFadeSeconds = 0.5f;
constexpr float kDeveloperSoundFadeSeconds = 0.25f;
constexpr float kDeveloperHoldSeconds = 1.5f;
constexpr float kDeveloperSoundGain = 0.6f;
constexpr float kDropHeight = 100;
constexpr float kDropWaitSeconds = 0.1f;
constexpr float kDropSeconds = 0.5f;
constexpr float kDropSpreadSeconds = 0.15f;

void dropLetters(const BitmapLabel& label) {
    for (std::size_t i = 0; i < label.getLetterCount(); ++i) {
        Sprite* letter = label.getLetter(i);
        // For a fraction from 0 to 1 the drop takes 0.35 to 0.65 seconds. With the wait, the
        // letters land unevenly, 0.45 to 0.75 seconds after the start.
        const float seconds = kDropSeconds + kDropSpreadSeconds * (2 * randomFraction() - 1);
        letter->setPositionY(kDropHeight * largeScale());
        letter->runAction(sequence(delay(kDropWaitSeconds), moveTo(seconds, {letter->getPosition().x, 0})));
    }
}

}  // namespace

void LoadingLayer::preloadIntros() {
    // The lowercasing matters for entries such as "typing_A", which becomes "typing_a".
    publisherSound_ = lowercaseString(kSplashSounds[randomIndex(std::size(kSplashSounds))]);
    developerSound_ = "9pebbles-intro";
}

Node* LoadingLayer::addSplashContainer(int tag) {
    // A sprite without a picture has no size, so the labels' positions count from the window's
    // centre. The cascade passes its opacity to them, so one fade covers the whole splash.
    Sprite* container = Sprite::create();
    container->setPosition(winCenter());
    container->setCascadeOpacityEnabled(true);
    container->setOpacity(0);
    addChild(container, 0, tag);
    return container;
}

void LoadingLayer::startBrightkeelPresents() {
    Node* container = addSplashContainer(kTagPublisher);
    BitmapLabel* name = addLabel(container, "Brightkeel", fonts::kMedium, {0, 10 * largeFactor()}, 2 * largeScale());
    name->setColor(kPublisherColor);
    addLabel(container, "Presents", fonts::kMedium, {0, -20 * largeFactor()}, largeScale());
    container->runAction(fadeIn(kFadeSeconds));

    // The letter's flight times the splash; without a font there are no letters, and the label flies instead.
    Node* rocket = name->getLetter(kRocketLetter);
    if (!rocket) rocket = name;
    // Has to follow the label's own colour, which could otherwise paint over the letter.
    rocket->setColor(kRocketColor);
    // The wait equals the fade-in, so the letter takes off at 0.4 seconds from a fully visible
    // splash, and the end call comes at 2.2. The next splash, and with it the loading, depends on
    // that call.
    rocket->runAction(sequence(delay(kFadeSeconds), call([this] { playSoundBrightkeel(); }),
                               easeExponentialIn(moveBy(kRocketSeconds, {0, kRocketRise * largeFactor()})),
                               call([this] { endBrightkeelPresents(); })));
}

void LoadingLayer::playSoundBrightkeel() {
    playSound(publisherSound_);
}

void LoadingLayer::endBrightkeelPresents() {
    // The next splash starts after 0.4 seconds of fading. The removal comes last because it stops
    // the container's actions, and a call placed after it would be lost.
    getChildByTag(kTagPublisher)
        ->runAction(sequence(fadeOut(kFadeSeconds), call([this] { startMorvathPresents(); }), removeSelf()));
}

void LoadingLayer::startMorvathPresents() {
    // Cuts off the publisher's sound if it is still playing.
    AVManager::sharedManager()->stopAllAudio();

    Node* container = addSplashContainer(kTagDeveloper);
    addLabel(container, "A", fonts::kSmall, {0, 30 * largeFactor()}, largeScale());
    BitmapLabel* name = addLabel(container, "9pebbles", fonts::kMedium, {0, 20 * largeFactor()}, 2 * largeScale());
    name->setColor(kDeveloperColor);
    addLabel(container, "Development", fonts::kMedium, {0, -20 * largeFactor()}, largeScale());

    // Both fades run at once; the short one, started second, sets the opacity last in each frame.
    container->runAction(fadeIn(kDeveloperFadeSeconds));
    // The sound starts at 0.25 seconds and the end call comes at 1.75, a second after the last
    // letter can have landed.
    container->runAction(sequence(fadeIn(kDeveloperSoundFadeSeconds), call([this] { playSoundMorvath(); }),
                                  delay(kDeveloperHoldSeconds), call([this] { endMorvathPresents(); })));
    dropLetters(*name);
}

void LoadingLayer::playSoundMorvath() {
    AVManager::sharedManager()->playSoundEffect(developerSound_, "ogg", kDeveloperSoundGain);
}

void LoadingLayer::endMorvathPresents() {
    getChildByTag(kTagDeveloper)->runAction(sequence(fadeOut(kFadeSeconds), removeSelf()));
    // Stands outside the sequence, so the loading screen is built at once and its background fades
    // in over 0.3 seconds while the splash takes 0.4 to go.
    setup();
}

void LoadingLayer::showLogoBrightkeel() {
    Sprite* logo = Sprite::create();
    logo->setPosition(kDesignSize.center());
    addChild(logo);
}

}  // namespace halvane
