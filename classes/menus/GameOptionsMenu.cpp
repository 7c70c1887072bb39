/*
 * Runs the options screen over a game: each button opens another screen, starts renaming the ship,
 * or leaves for the main menu. The open rename panel is the one state that matters. While it is
 * open the layout's buttons do nothing, and accept and decline act on the panel instead of the
 * screen.
 */
#include "classes/menus/GameOptionsMenu.h"

#include "classes/characters/CrewMember.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/menus/SaveLoadMenu.h"
#include "classes/menus/SoundOptionsMenu.h"
#include "classes/scenes/GameLayer.h"
#include "classes/scenes/GameScene.h"

namespace halvane {

namespace {

constexpr int kLayoutZ = 3;
constexpr int kRenamePanelZ = 920;

}  // namespace

bool GameOptionsMenu::init() {
    if (!LayoutScreen::init()) return false;
    addCoveringBackground(this);
    bindLayout();
    addCentered(readLayout("GameOptionsMenu", GameOptionsMenuLoader::loader()), kLayoutZ);

    const ButtonStyle style{.scale = exactScale() * 2};
    labelMenuItem(saveItem_, "Save Game", style);
    labelMenuItem(loadItem_, "Load Game", style);
    labelMenuItem(soundItem_, "Options", style);
    labelMenuItem(renameShipItem_, "Rename Ship", style);
    labelMenuItem(exitItem_, "Exit Game", style);
    // Decided once, when the screen is built; a captain who recovers later does not enable the
    // button on this screen.
    if (saveItem_) saveItem_->setEnabled(canSave());
    showAccept(false);
    return true;
}

void GameOptionsMenu::bindLayout() {
    bindMembers({
        {"baseNode", baseNode_},
        {"menuNode", menuNode_},
        {"saveMenuItem", saveItem_},
        {"loadMenuItem", loadItem_},
        {"soundMenuItem", soundItem_},
        {"renameShipMenuItem", renameShipItem_},
        {"exitMenuItem", exitItem_},
    });
    // Wraps a button's action so that it runs only with no rename panel open. The test is made at
    // each tap, not when the selectors are bound, because the panel comes and goes while the
    // screen lives.
    const auto unlessRenaming = [this](auto action) {
        return [this, action] {
            if (!isOpen(renameOverlay_)) action();
        };
    };
    bindSelectors({
        {"saveGame:", unlessRenaming([] { openScreen(SaveLoadMenu::sceneWithLoad(false)); })},
        {"loadGame:", unlessRenaming([] { openScreen(SaveLoadMenu::sceneWithLoad(true)); })},
        {"showSoundOptions:", unlessRenaming([] { openScreen(SoundOptionsMenu::scene()); })},
        {"renameShip:", unlessRenaming([this] { renameShip(); })},
        {"exitGame:", unlessRenaming(exitGame)},
        {"decline:", unlessRenaming([this] { decline(nullptr); })},
    });
}

bool GameOptionsMenu::canSave() {
    const GameManager::CrewList& crew = GameManager::sharedManager()->getCrewMembers();
    const auto isAbleCaptain = [](CrewMember* member) { return member->getIsCaptain() && member->actionable(); };
    // An empty crew list also answers false, since any_of finds nobody.
    return !MissionManager::sharedManager()->isActive() && std::any_of(crew.begin(), crew.end(), isAbleCaptain);
}

void GameOptionsMenu::exitGame() {
    playSound("menu_cancel");
    GameManager* game = GameManager::sharedManager();
    // The layer is taken from its parent while the manager still knows it. Both the scene and the
    // manager then drop their pointers, so that neither refers to the old game once the main menu
    // runs.
    if (GameLayer* layer = game->getGameLayer()) layer->removeFromParent();
    if (GameScene* scene = game->getGameScene()) scene->setGameLayer(nullptr);
    game->setGameLayer(nullptr);
    game->runSceneWithID(kSceneMainMenu);
}

void GameOptionsMenu::renameShip() {
    renameOverlay_ = RenamePanel::createForShip(uiScale(), uiScale() * 2);
    renameOverlay_->openOver(this, kRenamePanelZ);
}

void GameOptionsMenu::randomizeShipName() {
    if (renameOverlay_) renameOverlay_->randomizeShipName();
}

// Needs renameOverlay_ to be set, as it is used without a check; accept and decline call this only
// after isOpen has confirmed the panel.
void GameOptionsMenu::closeRenamePanel() {
    renameOverlay_->close();
    renameOverlay_.reset();
}

void GameOptionsMenu::accept(Node* /*sender*/) {
    // Outside renaming there is nothing on this screen to accept.
    if (!isOpen(renameOverlay_)) return;
    // The name must be applied before the panel is closed, because closing also lets go of the
    // panel that holds the text.
    renameOverlay_->applyShipName();
    closeRenamePanel();
}

void GameOptionsMenu::decline(Node* sender) {
    // The first decline during renaming drops the typed name and stays on the screen; a second one
    // saves the globals and leaves.
    if (isOpen(renameOverlay_)) {
        closeRenamePanel();
        return;
    }
    HVGlobals::save();
    LayoutScreen::decline(sender);
    dismiss();
}

}  // namespace halvane
