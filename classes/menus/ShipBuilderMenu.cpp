/*
 * The player's choice of size, model, paint and name is kept in members, the picture and class
 * title are redrawn from them after each step, and GameManager gets them only on accept. init
 * takes the size from the difficulty and picks a random name. onEnter then draws, so values given
 * through the setters between the two are what the player first sees. Typed text stays in the name
 * box until accept reads it, and accept then either stops or goes on to the tooltips question or
 * the game.
 */
#include "classes/menus/ShipBuilderMenu.h"

#include "classes/helpers/KVAnalytics.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/menus/RenamePanel.h"
#include "classes/menus/TutorialSkipMenu.h"

namespace halvane {

namespace {

struct ShipClass {
    ShipSize size;
    int model;
    const char* title;
};
// The rows are found by size and model together, with models counted from 1 within each size. A
// pair without a row leaves the description label as it was, so a new model needs a row here too.
constexpr ShipClass kShipClasses[] = {
    {kShipSizeSmall, 1, "SMALL VEXLAND CLASS"},   {kShipSizeSmall, 2, "SMALL CORVEL CLASS"},
    {kShipSizeMedium, 1, "MEDIUM TALVEN CLASS"},  {kShipSizeMedium, 2, "MEDIUM BRISKA CLASS"},
    {kShipSizeMedium, 3, "MEDIUM OSTRAVE CLASS"}, {kShipSizeMedium, 4, "MEDIUM LUMMOR CLASS"},
};

}  // namespace

bool ShipBuilderMenu::init() {
    if (!LayoutScreen::init()) return false;
    shipNames_ = readShipNames();
    shipName_ = halvane::randomName(shipNames_);
    const bool beginner = GameManager::sharedManager()->getDifficultyLevel() == kDifficultyBeginner;
    shipSize_ = beginner ? kShipSizeSmall : kShipSizeMedium;

    addCoveringBackground(this);
    bindLayout();
    Node* root = readLayout("ShipBuilderMenu", ShipBuilderMenuLoader::loader());
    scaleNodes({root}, exactFactor());
    addChild(root);

    // The name's parent is scaled rather than the label itself. The label is null if the layout
    // did not supply it, hence the test before asking for its parent.
    scaleNodes({nameLabel_ ? nameLabel_->getParent() : nullptr, nextItem_, prevItem_, nextModelItem_, prevModelItem_},
               contentScale());
    scaleNodes({randomNameItem_}, contentScale() * 2);
    setLabel(nameLabel_, shipName_);
    nameBox_ = replaceLabelWithNameBox(this, nameLabel_, "Touch To Change", kLongestShipName);
    if (nameBox_) nameBox_->setDelegate(this);
    return true;
}

void ShipBuilderMenu::bindLayout() {
    bindMembers({
        {"nextMenuItem", nextItem_},
        {"prevMenuItem", prevItem_},
        {"nextModelMenuItem", nextModelItem_},
        {"prevModelMenuItem", prevModelItem_},
        {"randomNameMenuItem", randomNameItem_},
        {"shipDescription", shipDescription_},
        {"nameLabel", nameLabel_},
        {"descriptionLabel", descriptionLabel_},
        {"shipSprite", shipSprite_},
    });
    bindSelectors({
        {"prevItem:", [this](Node* sender) { prevItem(sender); }},
        {"nextItem:", [this](Node* sender) { nextItem(sender); }},
        {"prevModel:", [this] { prevModel(); }},
        {"nextModel:", [this] { nextModel(); }},
        {"randomName:", [this] { randomName(); }},
    });
}

void ShipBuilderMenu::onEnter() {
    LayoutScreen::onEnter();
    scaleNodes({shipSprite_}, contentScale() / 2);
    if (nameBox_) nameBox_->setText(shipName_);
    updateMenu();
}

void ShipBuilderMenu::updateMenu() {
    for (const ShipClass& shipClass : kShipClasses) {
        if (shipClass.size == shipSize_ && shipClass.model == shipModel_) setLabel(descriptionLabel_, shipClass.title);
    }
    // A size without models has no picture to show, so the sprite is left alone. Otherwise a
    // medium ship of model 3 and paint 4 shows "human_medium3_04.png".
    if (shipSprite_ && shipModelCount(shipSize_) > 0) {
        const char* format = shipSize_ == kShipSizeSmall ? "human_small%d_%02d.png" : "human_medium%d_%02d.png";
        showPicture(shipSprite_, formatText(format, shipModel_, shipType_));
        shipSprite_->setColor(kWhite);
    }
    showAccept(true);
    showNodes({nextItem_, prevItem_}, true);
}

void ShipBuilderMenu::prevItem(Node* sender) {
    LayoutScreen::prevItem(sender);
    stepType(-1);
}

void ShipBuilderMenu::nextItem(Node* sender) {
    LayoutScreen::nextItem(sender);
    stepType(1);
}

// Paint schemes count from 0, so the sum can be wrapped as it is; models below need a shift.
void ShipBuilderMenu::stepType(int by) {
    shipType_ = wrapIndex(shipType_ + by, kShipTypeCount);
    updateMenu();
}

void ShipBuilderMenu::stepModel(int by) {
    playSound("left_right_arrow");
    // Models count from 1, so the number is shifted to 0 for the wrap and back afterwards. With
    // four models, a step forward from 4 wraps index 4 to 0 and gives model 1; a step back from 1
    // wraps -1 to 3 and gives model 4.
    shipModel_ = 1 + wrapIndex(shipModel_ - 1 + by, shipModelCount(shipSize_));
    updateMenu();
}

void ShipBuilderMenu::randomName() {
    shipName_ = halvane::randomName(shipNames_);
    if (nameBox_) nameBox_->setText(shipName_);
    updateMenu();
}

void ShipBuilderMenu::accept(Node* sender) {
    if (isDisabled()) return;
    LayoutScreen::accept(sender);
    // This must come before the name is logged and stored, because editBoxReturn does nothing and
    // shipName_ would still hold the last random or preset name.
    if (nameBox_) shipName_ = nameBox_->getText();
    KVAnalytics::logEvent("Ship Renamed", Value::dict({{"name", shipName_}}));

    GameManager* game = GameManager::sharedManager();
    game->setShipName(shipName_);
    game->setShipSize(shipSize_);
    game->setShipModel(shipModel_);
    game->setShipType(shipType_);
    if (loadGameAfter_) continueToGame();
}

void ShipBuilderMenu::continueToGame() {
    GameManager* game = GameManager::sharedManager();
    // Crew waiting to be transferred mark the next level, which skips the tooltips question
    // whatever the difficulty.
    const bool nextLevel = !game->getTransferCrew().isNull();
    if (!nextLevel && game->getDifficultyLevel() <= kDifficultyEasy) {
        // The scene is pushed, so this screen stays beneath it with its choices. It is also left
        // enabled, so the player can come back, change something and accept again.
        Director::shared().pushScene(TutorialSkipMenu::scene());
        return;
    }
    // Disabling first makes a further accept or decline return at once while the game scene is
    // being started.
    disable();
    game->setLoadState(nextLevel ? kLoadStateNextLevel : kLoadStateNewGame);
    game->runSceneWithID(kSceneGame);
}

void ShipBuilderMenu::decline(Node* sender) {
    // At the next level there is no screen to go back to, and so no decline button; the back key must agree.
    if (isDisabled() || !loadGameAfter_ || !getDeclineButton()->isVisible()) return;
    LayoutScreen::decline(sender);
    dismiss();
}

}  // namespace halvane
