// The small menus over a selected room: build for an empty slot, ammunition and details for a built room.
#include "classes/characters/CrewMember.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

/// With more of its token than this in the chest, a room makes no further one.
constexpr int kMostAmmoToRestock = 1;

/// From a room's centre to the centre of its selection picture.
Point overlayOffset(const std::string& roomId) {
    // Ids missing here get a zero offset, so their overlay sits exactly on the room's centre.
    static const std::map<std::string, Point> offsets = {
        {"bridge", {14, 7}},      {"engine", {-6, 24}},   {"lab", {0, 6}},
        {"sci-medical", {0, 10}}, {"tac-laser", {0, 10}}, {"tac-torpedo", {0, 10}},
    };
    const auto found = offsets.find(roomId);
    return found == offsets.end() ? Point() : found->second;
}

// Counts the first token of the room's set, the same one that roomAmmoAction starts. The set must
// not be empty, because front() on an empty one is undefined. One token in the chest still allows
// another; two or more count as stocked.
bool isStocked(const HVRoom& room) {
    return game()->numTokensOfType(room.getProdTokenSet().front()) > kMostAmmoToRestock;
}

/// Null for a room that produces nothing.
MenuItem* ammoButton(const HVRoom& room, MenuCallback callback) {
    if (room.getProdTokenSet().empty()) return nullptr;
    MenuItemSprite* button = buttonAtDepth("icons_ammo_off.png", "icons_ammo_on.png", kMapMenuDepth, callback);
    button->setDisabledImage(pictureAtDepth("icons_ammo_off.png", kMapMenuDepth, {166, 166, 166}));
    // Greyed out while a token is already in the making or the chest is stocked. roomAmmoAction
    // repeats both tests at the tap rather than relying on the state shown here.
    button->setEnabled(room.getCurrentProdToken().empty() && !isStocked(room));
    return button;
}

}  // namespace

Point GameLayer::centerOfRoom(const HVRoom& room) const {
    return getTileMap()->centerForTileCoord(room.centerTileCoord(), getMetaLayer());
}

// Makes the room the selected one before the menu appears, since the menu's actions take no room
// of their own and ask getSelectedRoom() instead. The crew selection is dropped, so a room and a
// crew member are not selected together. The room must not be null.
void GameLayer::openRoomMenu(HVRoom* room, Menu* menu) {
    setSelectedRoom(room);
    if (CrewMember* crew = getSelectedCrewMember()) crew->setIsSelected(false);
    setSelectedCrewMember(nullptr);
    updateTopBar();
    setCommandMode(kCommandModeMenu);

    menu->setPosition(centerOfRoom(*room));
    getTileMap()->addChild(menu, kMapMenuDepth, kTagRoomMenu);
    showDecline(true);
    pauseGameActions();
}

void GameLayer::showRoomBuildCommands(HVRoom* emptyRoom) {
    MenuItem* build = buttonAtDepth("icons__build_off.png", "icons_build_on.png", kMapMenuDepth,
                                    [this](MenuItem* item) { roomBuildAction(item); });
    openRoomMenu(emptyRoom, Menu::create({build}));
}

void GameLayer::showRoomInfoCommands(HVRoom* room) {
    if (tutorialRefuses(kAllowFlagRoomSelect)) return;

    if (Node* overlay = room->getRoomSelectionOverlay()) {
        overlay->setPosition(centerOfRoom(*room) + overlayOffset(room->getRoomId()));
        overlay->setVisible(true);
        // The overlay belongs to the room and is used again, so it is added only when it hangs
        // nowhere yet. roomInfoAction takes it off the map, and the next selection puts it back
        // here.
        if (!overlay->getParent()) addAtDepth(getTileMap(), overlay, kMapMenuDepth);
    }

    Menu* menu = Menu::create({
        ammoButton(*room, [this](MenuItem* item) { roomAmmoAction(item); }),
        buttonAtDepth("icons_info_off.png", "icons_info_on.png", kMapMenuDepth,
                      [this](MenuItem* item) { roomInfoAction(item); }),
    });
    menu->alignItemsHorizontallyWithPadding(20 / contentScale());
    menu->setVertexZ(kMapMenuDepth);
    openRoomMenu(room, menu);
}

void GameLayer::roomBuildAction(Node* /*item*/) {
    // The touch test stands first because it has an effect: it reports the tap to the missions. A
    // tap that the tutorial was waiting for therefore builds nothing.
    if (tutorialTakesTouch() || tutorialRefuses(kAllowFlagBuildRoomSelect) || !getSelectedRoom()) return;
    missions()->triggerCondition("buildroom_select");
    playSound("left_right_arrow");
    gameScene_->showBuildRoomMenu(getSelectedRoom()->getRoomTypeName());
}

void GameLayer::roomAmmoAction(Node* /*item*/) {
    if (tutorialTakesTouch()) return;
    HVRoom* room = getSelectedRoom();
    // The test for an empty token set must come before isStocked() and the front() below, which
    // both need a first token.
    if (!room || !room->getCurrentProdToken().empty() || room->getProdTokenSet().empty()) return;
    if (isStocked(*room)) {
        flashMessage("Room Ammo Limit Reached");
        return;
    }
    playSound("ammo_button");
    // A token that is set here makes getCurrentProdToken() non-empty, which blocks a second order
    // until it is cleared again.
    room->setCurrentProdToken(room->getProdTokenSet().front());
    resetGameState();
}

void GameLayer::roomInfoAction(Node* /*item*/) {
    HVRoom* room = getSelectedRoom();
    if (tutorialTakesTouch() || !room) return;
    if (Node* overlay = room->getRoomSelectionOverlay()) overlay->removeFromParent();
    playSound("room_info");
    pauseGameActions();
    gameScene_->showRoomDetailsMenu(room);
}

}  // namespace halvane
