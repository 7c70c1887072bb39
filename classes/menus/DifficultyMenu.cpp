/*
 * Offers four difficulty buttons, and passes the chosen level to the GameManager before moving on
 * to the crew creator. Each button's selector calls choose with its own level, so the screen
 * itself keeps no choice.
 */
#include "classes/menus/DifficultyMenu.h"

#include "classes/managers/GameManager.h"
#include "classes/menus/CrewCreatorMenu.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {

bool DifficultyMenu::init() {
    if (!LayoutScreen::init()) return false;
    addCoveringBackground(this);
    bindMembers({
        {"menuNode", menuNode_},
        {"titleLabel", titleLabel_},
        {"beginnerMenuItem", beginnerItem_},
        {"easyMenuItem", easyItem_},
        {"mediumMenuItem", mediumItem_},
        {"hardMenuItem", hardItem_},
    });
    bindSelectors({
        {"beginner:", [] { choose(kDifficultyBeginner); }},
        {"easy:", [] { choose(kDifficultyEasy); }},
        {"medium:", [] { choose(kDifficultyMedium); }},
        {"hard:", [] { choose(kDifficultyHard); }},
    });
    addCentered(readLayout("DifficultyMenu", DifficultyMenuLoader::loader()));

    scaleNodes({titleLabel_}, largeScale());
    // The captions do not follow the level names: the easy level reads "Normal", medium "Heavy"
    // and hard "Black Hole".
    labelMenuItem(beginnerItem_, "Beginner");
    labelMenuItem(easyItem_, "Normal");
    labelMenuItem(mediumItem_, "Heavy");
    labelMenuItem(hardItem_, "Black Hole");
    const int reached = KeyValueStore::shared().get(GameManager::kMaxDifficultyKey).asInt();
    // The button opens once the stored number is at least kDifficultyHard; the check is made once,
    // while the screen is built.
    if (hardItem_) hardItem_->setEnabled(reached >= static_cast<int>(kDifficultyHard));
    // A tap on a level is already the decision, so there is nothing to accept.
    showAccept(false);
    return true;
}

void DifficultyMenu::choose(DifficultyLevel level) {
    // Set first, so that the level is already in place when the next scene is created.
    GameManager::sharedManager()->setDifficultyLevel(level);
    openScreen(CrewCreatorMenu::scene());
}

void DifficultyMenu::decline(Node* sender) {
    LayoutScreen::decline(sender);
    dismiss();
}

}  // namespace halvane
