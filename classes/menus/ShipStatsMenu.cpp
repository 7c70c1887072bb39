/*
 * Two crew rows, bridge and engine, are drawn and their outputs added up to a total, on entry and
 * again after a successful rename. While the rename panel is open, accept and decline belong to
 * it. With no panel open, accept does nothing and decline leaves the screen.
 */
#include "classes/menus/ShipStatsMenu.h"

#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/objects/HVRoom.h"

namespace halvane {
namespace {

constexpr unsigned kOutputEach = 50;  // percent for each crew member at work
constexpr float kDiceScale = 4;

}  // namespace

bool ShipStatsMenu::init() {
    if (!LayoutScreen::init()) return false;
    bindLayout();
    if (Node* root = readLayout("ShipStatsMenu", ShipStatsMenuLoader::loader())) {
        addChild(root);
        addDeepBackground(root);
        scaleNodes({topBar_, shieldRechargeLabel_}, exactScale());
        scaleNodes({totalOutputBg_}, largeScale());
        scaleNodes({renameItem_, totalOutputLabel_}, 2);
        bridgeRow_.scale();
        engineRow_.scale();
    }
    // There is nothing to accept until a rename is open, so the button starts hidden.
    showAccept(false);
    return true;
}

void ShipStatsMenu::bindLayout() {
    bindMembers({
        {"defaultPanel", defaultPanel_},
        {"statusNode", statusNode_},
        {"shipNameLabel", shipNameLabel_},
        {"roomTotalOutputLabel", totalOutputLabel_},
        {"shieldRechargeLabel", shieldRechargeLabel_},
        {"renameShipMenuItem", renameItem_},
        {"topBarSprite", topBar_},
        {"totalOutputBg", totalOutputBg_},
    });
    bridgeRow_.bind(*this, "bridge");
    engineRow_.bind(*this, "engine");
    bindSelectors({
        {"accept:", [this](Node* sender) { accept(sender); }},
        {"decline:", [this](Node* sender) { decline(sender); }},
        {"renameShip:", [this] { renameShip(); }},
    });
}

void ShipStatsMenu::onEnter() {
    LayoutScreen::onEnter();
    updateStatus();
}

void ShipStatsMenu::updateStatus() {
    showNodes({statusNode_}, true);
    setLabel(shipNameLabel_, GameManager::sharedManager()->getShipName());
    // updateRow draws its row as well as answering the output, so this one line refreshes both.
    // The two calls may run in either order, which is harmless as each touches only its own row.
    CrewStatusRow::showTotal(totalOutputLabel_, updateRow("bridge", kRowBridge) + updateRow("engine", kRowEngine));
}

// A room that is not built adds 0 and its row is left undrawn. Otherwise the crew at work give the
// output, and the full capacity gives the highest output to show it against.
unsigned ShipStatsMenu::updateRow(const std::string& roomId, Row row) {
    HVRoom* room = GameManager::sharedManager()->builtRoomWithId(roomId);
    if (!room) return 0;
    const auto capacity = static_cast<unsigned>(room->crewCapacity());
    const unsigned output = CrewStatusRow::supportOutput(updateStatusAssignments(room, capacity, row), kOutputEach);
    statusRow(row).showOutput(output, CrewStatusRow::supportOutput(capacity, kOutputEach));
    return output;
}

void ShipStatsMenu::renameShip() {
    // A second press must not replace a panel that is still open.
    if (isOpen(renameOverlay_)) return;
    renameOverlay_ = RenamePanel::createForShip(largeScale(), kDiceScale);
    renameOverlay_->openOver(this);
}

void ShipStatsMenu::randomizeShipName() {
    if (isOpen(renameOverlay_)) renameOverlay_->randomizeShipName();
}

// The panel is used here without a test, so callers check isOpen first. It is closed before the
// reference is dropped.
void ShipStatsMenu::closeRename() {
    renameOverlay_->close();
    renameOverlay_.reset();
}

void ShipStatsMenu::accept(Node* /*sender*/) {
    if (!isOpen(renameOverlay_)) return;
    // Only an applied name calls for a redraw, but the panel closes either way.
    if (renameOverlay_->applyShipName()) updateMenu();
    closeRename();
}

void ShipStatsMenu::decline(Node* /*sender*/) {
    if (isOpen(renameOverlay_)) {
        closeRename();
    } else {
        playSound("menu_cancel");
        dismiss();
    }
}

}  // namespace halvane
