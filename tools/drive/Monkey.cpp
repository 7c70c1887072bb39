#include "tools/drive/Monkey.h"

#include <stdexcept>

#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/scenes/GameLayer.h"
#include "classes/scenes/GameScene.h"

namespace halvane {

using namespace engine;

namespace {

/// Back presses, or taps on a way back, that a lost player would try before giving up.
constexpr int kMostStepsOut = 16;
/// Long enough for a screen's closing slide or fade, and for a cutscene to reach a point where it can be skipped.
constexpr float kStepOutSeconds = 1.5f;

}  // namespace

void Monkey::play(int inputs) {
    playOnly(inputs);
    if (!leave()) throw std::runtime_error("no way back to the title or the battle view");
}

std::string Monkey::knownScreen(const HeadlessHost& host) {
    if (Director::shared().isChangingScene()) return {};
    // The battle view first: it is the cheaper look, and the screen that random play is most often on.
    GameLayer* game = GameManager::gameLayer();
    if (game && game->isRunning() && Director::shared().getRunningScene() == GameManager::gameScene()) return "game";
    if (host.findText("Tap To Begin") || host.findText("New Game")) return "title";
    return {};
}

bool Monkey::leave() {
    for (int step = 0; step < kMostStepsOut; ++step) {
        host_.waitUntil([] { return !Director::shared().isChangingScene(); });
        if (!knownScreen(host_).empty()) return true;
        if (!host_.key(kKeyBack)) {
            if (const auto decline = host_.findPicture("decline_button_off.png")) host_.tap(decline->box.center());
        }
        host_.wait(kStepOutSeconds);
    }
    host_.waitUntil([] { return !Director::shared().isChangingScene(); });
    if (!knownScreen(host_).empty()) return true;
    // A tutorial step holds the player on its screen until the action that it names is done, which is its way on.
    const TutorialManager* tutorial = TutorialManager::sharedManager();
    return tutorial->getIsEnabled() && tutorial->getIsActive();
}

void Monkey::act() {
    constexpr std::array kKeys{kKeyBack, kKeyButtonA, kKeyButtonA, kKeyButtonB, 82};
    constexpr std::array kTexts{"", "Ada Voss", "%s%n%d <&> \"\u00C5sa\"", "a name that is far too long for any box"};

    // The quit screen has nothing else to press.
    if (host_.findText("Yes, Quit App")) {
        host_.key(kKeyBack);
        return;
    }
    const unsigned kind = roll(1000);
    if (kind < 450) {
        host_.tap(pickPoint(true));
    } else if (kind < 680) {
        host_.tap(pickPoint(false));
    } else if (kind < 780) {
        const Point from = pickPoint(roll(2) == 0);
        host_.drag(from, pickPoint(false));
    } else if (kind < 800) {
        host_.pinch(0.3f + 2.5f * fraction());
    } else if (kind < 860) {
        host_.key(kKeys[roll(kKeys.size())]);
    } else if (kind < 880) {
        host_.type(kTexts[roll(kTexts.size())]);
    } else if (kind < 994) {
        host_.wait(fraction());
    } else if (kind < 999) {
        host_.background();
        host_.wait(fraction());
        host_.foreground();
    } else {
        host_.loseContext();
    }
}

Point Monkey::pickPoint(bool aimed) {
    std::vector<HeadlessHost::Visible> targets = aimed ? host_.visible() : std::vector<HeadlessHost::Visible>();
    if (roll(3) != 0) std::erase_if(targets, [](const HeadlessHost::Visible& target) { return !target.inButton; });
    if (!targets.empty()) return targets[roll(targets.size())].box.center();
    const float x = fraction();
    return Director::shared().getWinSize().at(x, fraction());
}

}  // namespace halvane
