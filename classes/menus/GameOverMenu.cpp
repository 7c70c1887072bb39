/*
 * Shows the lost game's picture, silences everything else and returns to the main menu on accept.
 * The title is built in init, while the picture waits for onEnter, because the type of loss is set
 * between the two.
 */
#include "classes/menus/GameOverMenu.h"

#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {

namespace {

const char* pictureOfLoss(const std::string& type) {
    if (type == "special") return "game_over_princess.png";
    if (type == "friendlies") return "game_over_midorians.png";
    if (type == "ship_destroyed" || type == "countdown_expired") return "game_over_ship_destroyed.png";
    // An empty or unlisted type also ends here, so there is a picture for every value.
    return "game_over_captain.png";
}

constexpr float kTitleHeight = 0.75f;  // of the window

float pictureScale() {
    return coveringScale(kDesignSize) * contentScale();
}

}  // namespace

bool GameOverMenu::init() {
    if (!HVLayer::init()) return false;
    addPicture(this, "game_over.png", winCenter(), pictureScale());
    addLabel(this, "Game Over", fonts::kMedium, winSize().at(0.5f, kTitleHeight), largeScale() * 2);
    showDecline(false);
    return true;
}

void GameOverMenu::onEnter() {
    HVLayer::onEnter();
    addPicture(this, pictureOfLoss(gameOverType_), winCenter(), pictureScale());
    AVManager::sharedManager()->stopAllAudio();
    AVManager::sharedManager()->stopMusic();
    // Played after everything has been stopped; in the other order stopAllAudio would cut it off.
    playSound("shieldsdown");
}

void GameOverMenu::accept(Node* sender) {
    HVLayer::accept(sender);
    GameManager::sharedManager()->runSceneWithID(kSceneMainMenu);
}

}  // namespace halvane
