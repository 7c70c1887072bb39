// The player's hand on the battle view: taps on the map, what they select, and the decline, arrow and back controls.
#include "classes/HVGlobals.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXLayer.h"
#include "classes/hud/TopBarOverlay.h"
#include "classes/managers/DamageManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

/// At or below this fraction of the normal zoom, things are too small to be picked.
constexpr float kLeastZoomToSelect = 0.25f;
/// How near a tap must be to somebody's middle, in map points.
constexpr float kCrewPickRadius = 46;
// Smaller than the crew radius, so an enemy must be hit more exactly. nearestTo divides both radii
// by contentScale(): at a scale of 2, this one reaches 12.5.
constexpr float kEnemyPickRadius = 25;
/// Farther than this from the player's ship, the camera counts as away.
constexpr float kAwayDistance = 1000;

/// Where a double tap zooms to. Both zooms are fractions of the normal one.
float nextZoomStep(float zoom) {
    // The steps form a ring: 0.2 goes to 0.5, then 1, then 2, then back to 0.2. Each limit lies
    // between two steps, so a zoom left in between by hand still joins the ring, as 0.6 goes to 1.
    // The 0.2 step is below kLeastZoomToSelect, so nothing can be picked there in normal mode.
    if (zoom < 0.35f) return 0.5f;
    if (zoom < 0.75f) return 1;
    return zoom < 1.5f ? 2 : 0.2f;
}

/// The selectable character whose middle is nearest the point, the earlier on a tie. `bodyHeight` measures a body,
/// and answers nothing for one that may not be picked.
template <class T, class Measure>
T* nearestTo(Point point, const std::vector<Ref<T>>& characters, float radius, Measure bodyHeight) {
    T* nearest = nullptr;
    // The search starts with the radius as the distance to beat, so one comparison serves both as
    // the range check and as the search for the nearest. Null comes back when nobody is inside it.
    float nearestDistance = radius / contentScale();
    for (T* character : characters) {
        const Sprite* body = character->getBodySprite();
        // The body is checked before `bodyHeight` is called, which is why the measures passed in
        // use the body sprite without a check of their own.
        const std::optional<float> height = body && character->selectable() ? bodyHeight(*character) : std::nullopt;
        if (!height) continue;
        // The tap is measured against a point above the character's position, by the body's height
        // times its anchor. A height of 80 with an anchor of 0.5 gives a point 40 higher.
        const float distance =
            point.distanceTo(character->getPosition() + Point(0, *height * body->getAnchorPoint().y));
        // The comparison includes equality: on a tie the earlier character stays, and a tap
        // exactly at the radius misses.
        if (distance >= nearestDistance) continue;
        nearest = character;
        nearestDistance = distance;
    }
    return nearest;
}

// A missing floor layer counts as no floor, so callers may pass the layer unchecked.
bool onFloor(const KVTMXLayer* floor, Point tile) {
    return floor && floor->validTileAt(tile);
}

// The first match in list order, or null when no room holds the tile.
HVRoom* roomAt(Point tile, const GameManager::RoomList& rooms) {
    const auto found = std::find_if(rooms.begin(), rooms.end(), [&](HVRoom* room) { return room->containsTile(tile); });
    return found == rooms.end() ? nullptr : found->get();
}

Color highlightColor(AssignmentType type) {
    switch (type) {
        case kAssignmentEng: return {198, 156, 0};
        case kAssignmentSci: return {64, 176, 224};
        case kAssignmentTac: return {202, 50, 0};
        default: return Color::fromFloats(0.7f, 0.7f, 0.7f);
    }
}

// Null when the picture cannot be had; nothing is added to the map then.
Sprite* addSelectionMarker(Node* map, const char* picture, const char* animation, Point position, float depth) {
    Sprite* marker = pictureAtDepth(picture, depth);
    if (!marker) return nullptr;
    marker->setAnchorPoint({0.5f, 0.3f});
    marker->setPosition(position);
    loopAnimation(marker, animation);
    map->addChild(marker, -1);
    return marker;
}

}  // namespace

// ---- Taps

bool GameLayer::layerPanZoomClickedAtPoint(Point point, int tapCount) {
    // True tells the caller that the tap is used up, here without any effect.
    if (tutorialTakesTouch()) return true;
    // Double taps are dealt with before the game menu, so they zoom even while it is open. The
    // scale is divided by largeScale() to get a fraction of the normal zoom, and multiplied by it
    // again for the camera.
    if (tapCount >= 2) {
        const float zoom = nextZoomStep(getPanZoomLayer()->getScale() / largeScale());
        camera()->moveTo(point, true, 0.4f, zoom * largeScale());
        return true;
    }
    // A tap beside the open menu closes it and drops the selection. While a tutorial is active the
    // tap is swallowed and the menu stays.
    if (isGameMenuOpen()) {
        if (tutorial()->getIsEnabled() && tutorial()->getIsActive()) return true;
        hideGameMenu();
        resetGameState();
        return true;
    }
    // Below this point, taps are in the map's own coordinates, hence the subtraction. Without a
    // map the tap is not taken.
    return getTileMap() && handleTapOnMap(point - getTileMap()->getPosition());
}

bool GameLayer::handleTapOnMap(Point point) {
    const Point tile = getTileMap()->tileCoordForPosition(point);
    // A tap outside the map's grid is refused in every mode, and leaves the mode as it was.
    if (!getTileMap()->validTileAt(tile)) return false;

    // A tile number of 0 is an empty cell.
    const auto hasTile = [tile](const KVTMXLayer* layer) { return layer && layer->tileGIDAt(tile) != 0; };
    // The first three modes return their handler's answer and look after the mode themselves. The
    // two test modes last for one hit: they break out to the reset below, while a tap on an
    // unsuitable tile returns early and leaves the mode on for another try.
    switch (selection_.mode) {
        case kCommandModeNormal: return selectAtTouch(point);
        case kCommandModeMenu: return handleCommandMenuAtTouch(point);
        case kCommandModeRunning: return handleCommandRunningAtTouch(point);
        case kCommandModeTestAttack:
            if (!hasTile(getFloorLayer()) && !hasTile(getWallLayer())) return false;
            testShipAttackAtTile(tile);
            break;
        case kCommandModeTestVacuum:
            if (!hasTile(getWallLayer())) return false;
            game()->getShipStats()->setShield(0);
            DamageManager::sharedManager()->startVacuumAtTile(tile, kDirectionCurrent);
            break;
        default: return false;  // a mode that nothing sets takes no taps
    }
    setCommandMode(kCommandModeNormal);
    return true;
}

// The zoom limit is applied here alone; handleCommandNormalAtTouch does not check it. The
// comparison is strict, so exactly a quarter of the normal zoom is already too small.
bool GameLayer::selectAtTouch(Point point) {
    return getPanZoomLayer()->getScale() > kLeastZoomToSelect * largeScale() && handleCommandNormalAtTouch(point);
}

// The order is the priority when things overlap: token, crew, built room, empty room. The first
// that takes the tap ends the chain, so the later ones and their side effects do not run.
bool GameLayer::handleCommandNormalAtTouch(Point point) {
    return retrieveTokenAtTouch(point) || selectCrewMemberAtTouch(point) || selectRoomAtTouch(point) ||
           selectEmptyRoomAtTouch(point);
}

bool GameLayer::retrieveTokenAtTouch(Point point) {
    if (tutorialRefuses(kAllowFlagTokenPickUp)) return false;
    const Point tile = getTileMap()->tileCoordForPosition(point);
    if (!onFloor(getFloorLayer(), tile)) return false;
    for (HVRoom* room : game()->getRooms()) {
        const Sprite* token = room->getIconToken();
        if (!room->containsTile(tile) || !token || !token->isVisible()) continue;
        // With a full chest the message is shown but the loop goes on, and the method ends with
        // false. The same tap can then still select the crew member or room under it.
        if (game()->getTokenChest().size() < game()->getMaxTokens()) {
            room->retrieveToken();
            return true;
        }
        flashMessage("Token Chest is Full!");
    }
    return false;
}

// ---- Selecting crew

CrewMember* GameLayer::crewMemberAtTouch(Point point) const {
    return crewMemberAtTouch(point, game()->getCrewMembers());
}

CrewMember* GameLayer::crewMemberAtTouch(Point point, const std::vector<Ref<CrewMember>>& crew) const {
    return nearestTo(point, crew, kCrewPickRadius, [](const CrewMember& member) -> std::optional<float> {
        return member.getBodySprite()->boundingBox().size.height;
    });
}

Character* GameLayer::enemyAtTouch(Point point) const {
    return enemyAtTouch(point, game()->getEnemies());
}

// Characters that are not enemies are passed over. The height is the sprite's content height over
// contentScale(), not the bounding box that is used for crew.
Character* GameLayer::enemyAtTouch(Point point, const std::vector<Ref<Character>>& characters) const {
    return nearestTo(point, characters, kEnemyPickRadius, [](const Character& character) -> std::optional<float> {
        if (!character.getIsEnemy()) return std::nullopt;
        return character.getBodySprite()->getContentSize().height / contentScale();
    });
}

bool GameLayer::selectCrewMemberAtTouch(Point point) {
    // Either permission is enough; the tap is refused only when the tutorial withholds both.
    if (tutorialRefuses(kAllowFlagCrewSelect) && tutorialRefuses(kAllowFlagCrewAssign)) return false;
    CrewMember* crew = crewMemberAtTouch(point);
    // Null is fine here: selectCrewMember returns at once, so a miss leaves the present selection
    // alone.
    selectCrewMember(crew);
    return crew != nullptr;
}

// Everything is checked before any state changes, so a refused call has no effect. The former crew
// member is not deselected here; cycleCrew does that before it calls. Only cycleCrew asks for the
// camera to pan, as a tapped crew member is already in view.
void GameLayer::selectCrewMember(CrewMember* crew, bool panCamera) {
    if (!crew || !crew->selectable()) return;
    setSelectedCrewMember(crew);
    crew->setIsSelected(true);
    setSelectedRoom(nullptr);
    updateTopBar();
    // Without a map the selection still stands, but there are no markers, menus, sound or mission
    // trigger.
    if (!getTileMap()) return;

    showSelectionMarkers(crew);
    hud_.topBar->setInfoWithCrew(crew);
    showNextPrev(true);
    showDecline(true);
    // The markers do not follow, so the crew member is held still either way.
    HVGlobals::CrewSelectPauseGame ? pauseGameActions() : crew->pauseSchedulerAndActions();
    showCommandMenuInHUD(crew, tasksFor(*crew));
    showCombatMenu(false);

    if (panCamera) camera()->moveTo(crew->getPosition(), true, 0.2f);
    playSound("ui_crew_select");
    missions()->triggerCondition("character_selected", crew->getCharacterId());
}

void GameLayer::showSelectionMarkers(const CrewMember* crew) {
    KVTMXTiledMap* map = getTileMap();
    // Both old rings go before new ones are made, so at most one pair is on the map.
    map->removeChild(selection_.backMarker);
    map->removeChild(selection_.frontMarker);

    // Each ring starts on the other's first picture, until its own animation takes over.
    const Point position = crew->getPosition();
    // The two rings lie on either side of the crew member's own depth: for a depth of 10 they get
    // 9.75 and 10.75.
    const float depth = map->vertexZForPosition(position, getMetaLayer());
    selection_.backMarker = addSelectionMarker(map, "selected_front_00.png", "selected_back", position, depth - 0.25f);
    selection_.frontMarker = addSelectionMarker(map, "selected_back_00.png", "selected_front", position, depth + 0.75f);
}

void GameLayer::cycleCrew(int step) {
    if (tutorialTakesTouch() || !getSelectedCrewMember() || tutorialRefuses(kAllowFlagNextPrev)) return;
    // Deselecting also hides the arrows, and selectCrewMember shows them again. If nobody in the
    // list is selectable, the selection stays empty and the arrows stay hidden.
    deselectCurrentCrewMember();

    const GameManager::CrewList& crew = game()->getCrewMembers();
    const int count = static_cast<int>(crew.size());
    // A reference into the selection state, so the place in the list is kept for the next press.
    int& index = selection_.crewCycleIndex;
    // One try for each crew member, so the search ends even when nobody can be selected, and does
    // not start on an empty list.
    for (int tried = 0; tried < count; ++tried) {
        // The crew may have shrunk since the index last moved.
        index = std::min(index, count) + step;
        // Wraps at both ends. With 4 crew, index 3 and a step of 1 give 4, which becomes 0; index
        // 0 and a step of -1 give 3. A stale index of 9 is first cut to 4, so it goes to 0 or 3
        // and stays in range.
        if (index >= count) index = 0;
        if (index < 0) index = count - 1;
        if (!crew[index]->selectable()) continue;
        selectCrewMember(crew[index], true);
        break;
    }
    playSound("left_right_arrow");
}

// Stores the pointer only. The crew member's own selected flag is set in selectCrewMember and left
// to deselect().
void GameLayer::setSelectedCrewMember(CrewMember* crew) {
    selection_.crewMember = crew;
}

// ---- Selecting rooms

bool GameLayer::selectRoomAtTouch(Point point) {
    if (tutorialRefuses(kAllowFlagRoomSelect)) return false;
    const Point tile = getTileMap()->tileCoordForPosition(point);
    HVRoom* tapped = onFloor(getFloorLayer(), tile) ? roomAt(tile, game()->getRooms()) : nullptr;
    if (!tapped) return false;

    if (!tapped->getSelectionAudioFilename().empty()) playSound(tapped->getSelectionAudioFilename());
    showRoomInfoCommands(tapped);
    highlightRoom(tapped);
    // The charge rates appear on all rooms, not just the tapped one, and stay until
    // hideRoomOverlays hides them.
    for (HVRoom* room : game()->getRooms()) {
        room->refreshChargeRate();
        if (Node* label = room->getRoomChargeRateLabel()) label->setVisible(true);
    }
    return true;
}

/// Outlines the room as a box: its floor's two near edges, and its two far walls three tiles high.
void GameLayer::highlightRoom(const HVRoom* room) {
    KVTMXTiledMap* map = getTileMap();
    const Size tile = map->getTileSize() / contentScale();
    // A point given as a tile's centre plus an offset in tiles. Half a tile along one axis leads
    // from the centre to a tip of the tile, so the 3.5 of the far corner is the half tile to its
    // tip plus the three tiles of wall.
    const auto corner = [&](Point cornerTile, float tilesRight, float tilesUp) {
        return map->centerForTileCoord(cornerTile, getMetaLayer()) + tile.at(tilesRight, tilesUp);
    };
    const std::vector<Point> outline = {
        corner(room->getCornerTileSW(), 0, -0.5f), corner(room->getCornerTileNW(), -0.5f, 0),
        corner(room->getCornerTileNW(), -0.5f, 3), corner(room->getCornerTileNE(), 0, 3.5f),
        corner(room->getCornerTileSE(), 0.5f, 3),  corner(room->getCornerTileSE(), 0.5f, 0),
    };
    const Color color = highlightColor(room->getAssignmentType());
    DrawNode* highlight = DrawNode::create();
    highlight->drawPolygon(outline, color.withAlpha(128), 1, color.withAlpha(204));
    // The tag is how resetGameState finds the outline again to remove it.
    addAtDepth(map, highlight, kMapMenuDepth, kTagRoomHighlight);
}

bool GameLayer::selectEmptyRoomAtTouch(Point point) {
    if (tutorialRefuses(kAllowFlagEmptyRoomSelect) && tutorialRefuses(kAllowFlagBuildRoomSelect)) return false;
    // Triggered before the tap is tested, so the mission hears of it even when no empty room is
    // hit.
    missions()->triggerCondition("emptyroom_select");
    const Point tile = getTileMap()->tileCoordForPosition(point);
    HVRoom* slot = onFloor(getFloorLayer(), tile) ? roomAt(tile, game()->getEmptyRooms()) : nullptr;
    if (slot) showRoomBuildCommands(slot);
    return slot != nullptr;
}

void GameLayer::setSelectedRoom(HVRoom* room) {
    selection_.room = room;
}

// ---- Back to idle

void GameLayer::resetGameState() {
    // The rings are only hidden here; showSelectionMarkers removes them when the next crew member
    // is selected.
    for (Sprite* marker : {selection_.backMarker.get(), selection_.frontMarker.get()}) {
        if (marker) marker->setVisible(false);
    }
    removeAll(selection_.commandMarkers);
    if (hud_.showDetailsButton) hud_.showDetailsButton->setVisible(false);
    setCommandMode(kCommandModeNormal);
    hideCommandMenu();
    hideRoomIcons();
    hideRoomOverlays();
    resumeGameActions();
    deselectCurrentCrewMember();
    // This also takes the room menu off the map and, during combat, brings the weapons back.
    showDecline(false);
    removeFromMap(kTagRoomHighlight);
    setSelectedRoom(nullptr);
    updateTopBar();
}

// Go through here rather than setting the mode directly: double taps are allowed in normal mode
// only, and the view has to be told at each change.
void GameLayer::setCommandMode(CommandMode mode) {
    selection_.mode = mode;
    if (KVLayerPanZoom* view = getPanZoomLayer()) view->setIsDoubleTapAllowed(mode == kCommandModeNormal);
}

void GameLayer::deselectCurrentCrewMember() {
    if (CrewMember* crew = getSelectedCrewMember()) crew->deselect();
    setSelectedCrewMember(nullptr);
    showNextPrev(false);
}

// Loops because several children may carry the same tag, and one removal takes away just one of
// them. Does nothing without a map.
void GameLayer::removeFromMap(int tag) {
    KVTMXTiledMap* map = getTileMap();
    while (map && map->getChildByTag(tag)) map->removeChildByTag(tag);
}

void GameLayer::hideRoomOverlays() {
    for (HVRoom* room : game()->getRooms()) {
        // The overlay is taken away for good, while the label is only hidden, since
        // selectRoomAtTouch shows the same label again.
        if (Node* overlay = room->getRoomSelectionOverlay()) overlay->removeFromParent();
        if (Node* label = room->getRoomChargeRateLabel()) {
            label->stopAllActions();
            label->setVisible(false);
        }
    }
}

void GameLayer::hideRoomIcons() {
    removeFromMap(kTagRoomIconMenu);
}

void GameLayer::hideCommandMenu() {
    if (Node* menu = getChildByTag(kTagCrewCommandMenu)) menu->setVisible(false);
}

// ---- Buttons and keys

void GameLayer::showNextPrev(bool visible) {
    // The menus stand for both arrows: once they exist, the arrows are used without a check.
    if (!hud_.menus) return;
    hud_.menuPrev->setVisible(visible);
    hud_.menuNext->setVisible(visible);
}

void GameLayer::showDecline(bool visible) {
    HVLayer::showDecline(visible);
    if (!visible) removeFromMap(kTagRoomMenu);
    // The weapons share the bottom of the screen with the selection's buttons.
    if (combat_.active) showCombatMenu(!visible);
}

void GameLayer::accept(Node* sender) {
    if (tutorialTakesTouch()) return;
    HVLayer::accept(sender);
    // Ends the command and lets the game run on, but does not itself deselect the crew member, as
    // resetGameState would.
    setCommandMode(kCommandModeNormal);
    hideCommandMenu();
    resumeGameActions();
    showDecline(false);
}

void GameLayer::decline(Node* /*sender*/) {
    if (tutorialTakesTouch()) return;
    // Refused only when the tutorial withholds both permissions.
    if (tutorialRefuses(kAllowFlagDecline) && tutorialRefuses(kAllowFlagMenuMainSelect)) return;
    resetGameState();
    playSound("menu_cancel");
}

void GameLayer::nextItem(Node* /*sender*/) {
    cycleCrew(1);
}

void GameLayer::prevItem(Node* /*sender*/) {
    cycleCrew(-1);
}

bool GameLayer::keypadDown(int keyCode) {
    // While another scene is on top, the key is left for others to handle.
    if (Director::shared().getRunningScene() != getGameScene()) {
        logDebug("[gamelayer] gamescene not running at moment");
        return false;
    }
    logDebug("[gamelayer] Key with keycode %d pressed", keyCode);
    if (keyCode != kKeyBack) return false;

    // The back key closes one thing at a time, and the order of the checks decides which: first
    // the selection, then the token chest, then a dialog, and last the game menu. The key counts
    // as used here even if the tutorial makes decline() do nothing.
    if (getDeclineButton() && getDeclineButton()->isVisible()) {
        decline(nullptr);
        return true;
    }
    if (auto* chest = getChildByTag<HVLayer>(kTagTokenChestOverlay)) {
        logDebug("back button closing token chest");
        chest->decline(nullptr);
        return true;
    }
    if (getChildByTag(kTagDialog)) return false;  // it takes the key itself

    // A running game gets its menu opened; a paused one gets it closed. If the game is paused with
    // no menu open, the key is passed on.
    if (!game()->getIsGamePaused()) {
        gameMenuAction(getGameNavMenu()->getChildByTag(kTagGameMenuOptionsItem));
        return true;
    }
    if (!isGameMenuOpen()) return false;
    gameMenuAction(getChildByTag(kTagGameMenuToggle)->getChildByTag(kTagGameMenuToggleItem));
    return true;
}

Point GameLayer::tutorialPointFromOffset(Point offset) {
    return hud_.topBar ? hud_.topBar->tutorialPointFromOffset(offset) : offset;
}

// ---- The top bar's camera buttons

void GameLayer::panToRoomForSelectedCrewMember() {
    const CrewMember* crew = getSelectedCrewMember();
    const HVRoom* room = crew ? crew->getRoomAssignment() : nullptr;
    // Does nothing without a selected crew member or without a room assigned to them.
    if (room) camera()->moveTo(getTileMap()->positionForTileCoord(room->centerTileCoord(), getMetaLayer()), true, 0.6f);
}

void GameLayer::toggleFindShip() {
    if (inCutscene()) return;
    // The camera's distance decides which way to go, not a remembered flag. Near the player's
    // ship, the view is saved and the camera goes to the enemy; away from it, the saved view is
    // restored. Near the ship with no enemy, only the sound is played.
    if (camera()->currentWorldCoord().distanceTo(playerShipPosition()) > kAwayDistance / contentScale()) {
        camera()->popState();
    } else if (exteriors_.enemy) {
        camera()->pushState();
        camera()->moveTo(exteriors_.enemy->getPosition(), true, 1, kWholeShipZoom * largeScale());
    }
    playSound("left_right_arrow");
}

}  // namespace halvane
