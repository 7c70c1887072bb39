/*
 * Launches the game and carries it through background and foreground. Launch sets up the director,
 * derives the device profile's scale factors from the window, fills the settings and name lists in
 * HVGlobals and then runs the loading scene. Going to the background stops the animation and the
 * music; coming back restarts the animation, may open the options screen and resumes the music if
 * the player has it enabled.
 */
#include "classes/HVApplication.h"

#include "classes/CrewLooks.h"
#include "classes/HVGlobals.h"
#include "classes/ScreenMetrics.h"
#include "classes/helpers/NameList.h"
#include "classes/layers/LoadingLayer.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"
#include "classes/scenes/GameScene.h"

namespace halvane {

namespace {

constexpr double kFrameInterval = 1.0 / 60;
constexpr float kHdScale = 2;

/// Never empty, so that whoever picks a name finds one.
std::vector<std::string> namesOrPlaceholder(const std::string& file, const std::string& placeholder) {
    std::vector<std::string> names = readNameList(file);
    if (names.empty()) names.push_back(placeholder);
    return names;
}

std::vector<std::string> withLastNames(std::vector<std::string> names, const std::vector<std::string>& lastNames) {
    // Needs at least one last name, since an index is drawn from the list's size; loadNames
    // ensures that through namesOrPlaceholder. Several people can draw the same last name.
    for (std::string& name : names) name = formatText("%s %s", name, lastNames[randomIndex(lastNames.size())]);
    return names;
}

/// A game that comes back from the background waits behind its options screen.
void openOptionsOverRunningGame() {
    GameLayer* layer = GameManager::gameLayer();
    // Goes on only if the game's scene is the one running and its layer still hangs under a
    // parent. On any other screen there is no game to hold.
    if (Director::shared().getRunningScene() != GameManager::gameScene() || !layer || !layer->getParent()) return;

    Node* menu = layer->getChildByTag(kTagGameMenu);
    // Hands the options item to the menu handler, as a tap on it would. If the menu or the item is
    // not there, no screen opens.
    if (Node* item = menu ? menu->getChildByTag(kTagGameMenuOptionsItem) : nullptr) layer->gameMenuAction(item);
}

}  // namespace

bool HVApplication::applicationDidFinishLaunching() {
    Director& director = Director::shared();
    director.setDepthTest(true);
    Texture::setDefaultPixelFormat(PixelFormat::RGBA4444);
    TrueTypeLabel::setFallbackFont(fonts::kTrueType);
    director.setAnimationInterval(kFrameInterval);

    // Turns pixels into points: a frame of 1920 x 1080 at a content scale of 2 becomes 960 x 540.
    // It has to come before setupScaleFactors, which is given the resulting window size.
    director.setDesignResolutionSize(director.getFrameSize() / contentScale());
    setupScaleFactors(winSize(), contentScale());

    Scene* loading = LoadingLayer::scene();
    HVGlobals::load();
    loadNames();
    director.runWithScene(loading);
    return true;
}

void HVApplication::applicationDidEnterBackground() {
    Director::shared().stopAnimation();
    AVManager::sharedManager()->pauseBackgroundMusic();
}

void HVApplication::applicationWillEnterForeground() {
    Director::shared().startAnimation();
    // A scene that is already on its way out, or being covered, must not get a screen pushed over its successor.
    if (!Director::shared().isChangingScene()) openOptionsOverRunningGame();
    if (HVGlobals::MusicEnabled) AVManager::sharedManager()->resumeBackgroundMusic();
}

void HVApplication::setupScaleFactors(Size window, float contentScale) {
    const float widthRatio = window.width / kDesignSize.width;
    const float heightRatio = window.height / kDesignSize.height;
    const float fallback = window.width > window.height ? heightRatio : widthRatio;
    // Keeps small windows from getting a factor of 0. At 400 x 240 the height ratio is 0.75:
    // rounding down gives 0 and halves give 0.5, so both become 0.75, while plain rounding gives 1
    // and stands.
    const auto orFallback = [fallback](float factor) { return factor < 1 ? fallback : factor; };

    KVDevice* device = KVDevice::sharedInstance();
    // A window of 960 x 540 has a height ratio of 1.6875, so these three become 1, 2 and 1.5, and
    // the full-width factor is 2.
    device->setLargeScaleFactor(orFallback(std::floor(heightRatio)));
    device->setLargeScaleFactorUI(orFallback(std::round(heightRatio)));
    device->setLargeScaleFactorExact(orFallback(std::floor(2 * heightRatio) / 2));
    device->setFullWidthScaleFactor(widthRatio);
    // Reads back the factor set above, so it must stay after it. The 960 x 540 window has a large
    // factor of 1 and gets HD only if its content scale is at least 2.
    device->setUseHD(device->getLargeScaleFactor() >= kHdScale || contentScale >= kHdScale);
}

void HVApplication::loadNames() {
    const auto female = namesOrPlaceholder("names-crew-female.txt", "FemaleNames FailedLoad");
    const auto male = namesOrPlaceholder("names-crew-male.txt", "MaleNames FailedLoad");
    const auto last = namesOrPlaceholder("names-crew-last.txt", "LastNames FailedLoad");
    // Only human names get a last name; the midorian and trilax lists are used as they are read.
    HVGlobals::humanFemaleNames = withLastNames(female, last);
    HVGlobals::humanMaleNames = withLastNames(male, last);
    HVGlobals::midorianFemaleNames = namesOrPlaceholder("names-crew-midorian-female.txt", "MidFemaleNames FailedLoad");
    HVGlobals::midorianMaleNames = namesOrPlaceholder("names-crew-midorian-male.txt", "MidMaleNames FailedLoad");
    HVGlobals::trilaxNames = namesOrPlaceholder("names-crew-trilax-male.txt", "TrilaxNames FailedLoad");

    for (auto* names : {&HVGlobals::humanFemaleNames, &HVGlobals::humanMaleNames, &HVGlobals::midorianFemaleNames,
                        &HVGlobals::midorianMaleNames, &HVGlobals::trilaxNames}) {
        engine::shuffle(*names);
    }

    HVGlobals::humanSkinHairFemale = humanFemaleLooks();
    HVGlobals::humanSkinHairMale = humanMaleLooks();
}

}  // namespace halvane
