// What lies over the map: the top bar, the countdown, the arrow to the ship, the game menu and the crew arrows.
#include "classes/characters/CrewMember.h"
#include "classes/hud/TopBarOverlay.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

// The pieces stack around this depth: the panel one below it, the menu on it and the toggle one
// above.
constexpr int kGameMenuDepth = 901;
constexpr int kGameMenuPriority = Menu::kDefaultPriority - 1;
/// In window heights: where a hidden piece of the game menu waits.
constexpr float kParkedHeights = -3.125f;
constexpr int kDetailsMenuZ = 151;
constexpr int kCountdownDepth = 801;
/// The one text item of the details menu that is never hidden with the others.
constexpr int kTagPinnedControl = 37;

// Where the pieces stand, in fractions of the window's width and height.
constexpr float kNavigationItemHeight = 0.625f;
constexpr float kOptionsItemHeight = 0.375f;
constexpr Point kDetailsButtonAt{0.75f, 0.1625f};
constexpr Point kPrevArrowAt{1 / 24.0f, 0.5f};
constexpr Point kNextArrowAt{23 / 24.0f, 0.5f};
// The label is anchored at its top right corner, so a longer time grows to the left, away from the
// window's edge.
constexpr Point kCountdownAt{0.92916667f, 0.90625f};
constexpr Color kCountdownColor{255, 255, 0};

// The exterior is gone at this zoom, and fades in over the band below it; both are fractions of the normal zoom.
constexpr float kExteriorGoneZoom = 0.25f;
constexpr float kExteriorFadeBand = 0.05f;

/// How far the ship's picture must reach into the view before it counts as seen, in map points.
constexpr float kShipSeenMargin = 100;
/// Between the arrow and the window's edge, in design points.
constexpr float kArrowMargin = 40;
/// The arrow's picture points down. Rows are below, level and above; columns are left, level and right.
constexpr float kArrowRotations[3][3] = {{45, 0, 315}, {90, 0, 270}, {135, 180, 225}};

/// Along one axis, -1 or 1 when a ship `offset` from the view's centre is wholly beyond that edge; else 0.
int sideOfView(float offset, float shipHalf, float viewHalf) {
    // With an offset of 500, a ship half of 100 and a view half of 300, the near side lies at 400,
    // beyond the edge, so the answer is 1. A ship that just touches the edge gives 0.
    if (offset - shipHalf > viewHalf) return 1;
    return offset + shipHalf < -viewHalf ? -1 : 0;
}

/// The arrow's place along one axis, as a fraction of the window.
float arrowFraction(int side, float arrowLength, float designLength) {
    // Side 0 gives the middle. With an arrow of 40 on a design length of 1000, the centre stays 60
    // points from the edge, which gives 0.06 or 0.94.
    return 0.5f + static_cast<float>(side) * (0.5f - (kArrowMargin + arrowLength / 2) / designLength);
}

MenuItemSprite* gameMenuItem(const char* name, int tag, MenuCallback action) {
    MenuItemSprite* item = MenuItemSprite::createWithPictures(formatText("leftnav_%s_off.png", name),
                                                              formatText("leftnav_%s_on.png", name),
                                                              formatText("leftnav_%s_inactive.png", name), action);
    // The items share one action, and the tag is how gameMenuAction tells them apart.
    item->setTag(tag);
    return item;
}

/// A button of the details menu, hidden until somebody is selected.
MenuItemSprite* selectionButton(const char* name, Point place, MenuCallback action) {
    MenuItemSprite* button =
        buttonAtDepth(formatText("%s_off.png", name), formatText("%s_on.png", name), kHudDepth, std::move(action));
    button->setPosition(winSize().at(place.x, place.y));
    button->setScale(exactScale());
    button->setVisible(false);
    return button;
}

}  // namespace

// ---- Building

void GameLayer::setupHUD() {
    hud_.topBar = TopBarOverlay::create();
    addAtDepth(this, hud_.topBar, kHudDepth);
    // Hides only the bar's information; the bar itself is shown, and updateTopBar fills it later.
    hud_.topBar->hideInfo();
    hud_.topBar->show();

    // The display belongs to the game manager, and may still hang in the game before.
    if (HVShipHUD* stats = game()->getShipStats()) {
        // A node can have only one parent, so it has to leave the old one before addChild. Passing
        // false keeps its running actions and schedules alive through the move.
        stats->removeFromParent(false);
        stats->setVisible(true);
        addChild(stats, kHudDepth);
    }
}

void GameLayer::setupGameMenu() {
    Sprite* panel = CreateWithSpriteFrameNameOrFile("leftnav_bg.png");
    // The panel's visibility says whether the menu is open, so there must be one even without its picture.
    if (!panel) panel = Sprite::create();
    panel->setAnchorPoint({0, 0});
    panel->setScale(exactScale());
    panel->setVertexZ(kGameMenuDepth - 2);
    addChild(panel, kGameMenuDepth - 1, kTagGameMenuBackground);

    const MenuCallback action = [this](MenuItem* item) { gameMenuAction(item); };
    Menu* menu = menuAtOrigin();
    const auto addItem = [&](MenuItem* item, float heightFraction) {
        // Centres the item across the panel as it is drawn. The bounding box includes the panel's
        // scale, so that has to be set before any item is added.
        item->setPosition({panel->boundingBox().size.width / 2, winSize().height * heightFraction});
        item->setScale(uiScale());
        menu->addChild(item);
    };
    addItem(gameMenuItem("nav", kTagGameMenuNavigationItem, action), kNavigationItemHeight);
    addItem(gameMenuItem("options", kTagGameMenuOptionsItem, action), kOptionsItemHeight);
#ifdef HALVANE_DEVELOPER_MENU
    constexpr float kDeveloperItemHeight = 0.85f;
    MenuItem* developerItem = MenuItemLabel::create(BitmapLabel::create("DEV", fonts::kMediumShadow), action);
    developerItem->setTag(kTagGameMenuDeveloperItem);
    addItem(developerItem, kDeveloperItemHeight);
#endif
    menu->setTouchPriority(kGameMenuPriority);
    addAtDepth(this, menu, kGameMenuDepth, kTagGameMenu);
    // The navigation item starts disabled and has to be enabled through enableNavigationMenuItem
    // before it can be used.
    enableNavigationMenuItem(false);
    hideGameMenu();

    // Sits in a menu of its own, so it stays in reach while hideGameMenu parks the panel and the
    // other items. It runs the same action, with a tag of its own.
    MenuItemSprite* toggle = buttonAtDepth("mainmenu_off.png", "mainmenu_on.png", kGameMenuDepth - 1, action);
    toggle->setTag(kTagGameMenuToggleItem);
    toggle->setAnchorPoint({0, 0});
    Menu* toggleMenu = menuAtOrigin({toggle});
    toggleMenu->setScale(uiScale());
    addChild(toggleMenu, kGameMenuDepth + 1, kTagGameMenuToggle);
}

void GameLayer::setupMenus() {
    hud_.showDetailsButton = selectionButton("details", kDetailsButtonAt, [this] { showDetailsButtonAction(); });
    hud_.showDetailsButton->setAnchorPoint({0, 0});
    hud_.menuPrev = selectionButton("arrow_left", kPrevArrowAt, [this](MenuItem* item) { prevItem(item); });
    hud_.menuNext = selectionButton("arrow_right", kNextArrowAt, [this](MenuItem* item) { nextItem(item); });
    // These are picture buttons, which showControlMenu passes over; their visibility is set one by
    // one.
    hud_.menus = menuAtOrigin({hud_.showDetailsButton, hud_.menuPrev, hud_.menuNext});
    addChild(hud_.menus, kDetailsMenuZ);

    showAccept(false);
    showDecline(false);
}

// ---- What the frame step refreshes

void GameLayer::updateBackground() {
    const KVLayerPanZoom* view = getPanZoomLayer();
    Sprite* exterior = getPlayerShipExterior();
    if (!view || !exterior) return;

    // With a large scale of 2 the exterior is gone from a zoom of 0.5 upwards. At 0.45 it is half
    // faded in, 0.05 of a band of 0.1, and at 0.4 or less it is solid.
    const float belowLimit = kExteriorGoneZoom * largeScale() - view->getScale();
    const float strength = std::clamp(belowLimit / (kExteriorFadeBand * largeScale()), 0.0f, 1.0f);
    exterior->setOpacity(static_cast<int>(255 * strength));
    exterior->setVisible(belowLimit > 0);
    if (Sprite* neutral = getNeutralShipExterior()) neutral->setVisible(true);
}

void GameLayer::updateIndicators() {
    // Made on first use and then kept. If its picture can't be loaded, the next refresh tries
    // again.
    Node* arrow = getChildByTag(kTagShipArrow);
    if (!arrow) {
        arrow = CreateWithSpriteFrameNameOrFile("ship_location_indicator.png");
        if (!arrow) return;
        arrow->setScale(largeScale());
        addAtDepth(this, arrow, kHudDepth, kTagShipArrow);
    }
    // Hidden first, so each early return below leaves no stale arrow behind; only a ship found out
    // of view shows it again.
    arrow->setVisible(false);
    if (inCutscene() || !getPanZoomLayer() || !getTileMap()) return;

    Point ship = getTileMap()->getContentSize().at(1, 1);
    Point shipHalf{10, 10};
    if (const Sprite* exterior = getPlayerShipExterior()) {
        ship = exterior->getPosition();
        // The smaller half size makes the ship count as out of view until its picture reaches 100
        // points past the edge.
        shipHalf = exterior->boundingBox().size.center() - Point(kShipSeenMargin, kShipSeenMargin);
    }
    const Point offset = ship - camera()->currentWorldCoord();
    // Converted to map points to match the offset: at a zoom of 0.5, a window 1000 points wide
    // shows 2000 map points, so half the view is 1000.
    const Point viewHalf = winCenter() / getPanZoomLayer()->getScale();
    const int column = sideOfView(offset.x, shipHalf.x, viewHalf.x);
    const int row = sideOfView(offset.y, shipHalf.y, viewHalf.y);
    if (column == 0 && row == 0) return;

    const Size size = arrow->getContentSize();
    arrow->setPosition(winSize().at(arrowFraction(column, size.width, kDesignSize.width),
                                    arrowFraction(row, size.height, kDesignSize.height)));
    // Adding 1 turns -1, 0 and 1 into an index. A ship up and to the left has row 1 and column -1,
    // so it reads [2][0]: 135 degrees clockwise from down points up and left.
    arrow->setRotation(kArrowRotations[row + 1][column + 1]);
    arrow->setVisible(true);
}

void GameLayer::updateTopBar() {
    if (!hud_.topBar) return;
    // A selected crew member goes before a selected room, and the enemy ship is shown only when
    // neither is selected.
    if (CrewMember* crew = getSelectedCrewMember()) {
        hud_.topBar->setInfoWithCrew(crew);
    } else if (HVRoom* room = getSelectedRoom()) {
        hud_.topBar->setInfoWithRoomDetail(room);
    } else {
        resetTopBar();
    }
}

void GameLayer::resetTopBar() {
    if (hasLiveEnemyShip()) {
        hud_.topBar->setInfoWithEnemyShip(combat_.enemyShip);
    } else {
        hud_.topBar->hide();
    }
}

void GameLayer::updateCountdown(float seconds) {
    // Zero or less ends the countdown and takes the label away; the next positive time builds a
    // new one.
    if (seconds <= 0) {
        removeChildByTag(kTagCountdown);
        return;
    }
    auto* label = getChildByTag<BitmapLabel>(kTagCountdown);
    if (!label) {
        label = BitmapLabel::create("", "visitor-30-shadow.fnt", 0, TextAlignment::Right);
        label->setAnchorPoint({1, 1});
        label->setPosition(winSize().at(kCountdownAt.x, kCountdownAt.y));
        label->setScale(largeScale());
        label->setColor(kCountdownColor);
        addAtDepth(this, label, kCountdownDepth, kTagCountdown);
    }
    label->setString(clockText(seconds));
}

// ---- The game menu

void GameLayer::gameMenuAction(Node* item) {
    if (tutorialTakesTouch()) return;
    // Runs before the item is looked at, so any press that gets past the tutorial closes the
    // developer menu, even when the item's own action is refused below.
    gameMenuDismissAction();
    if (!item) return;

    switch (item->getTag()) {
        case kTagGameMenuToggleItem:
            // Returns without the shared ending, because toggleGameMenu does its own hiding and
            // plays its own sound.
            if (!tutorialRefuses(kAllowFlagMenuMainSelect)) toggleGameMenu();
            return;
        case kTagGameMenuDeveloperItem:
            if (tutorialRefuses(kAllowFlagMenuDebugSelect)) return;
            showDebugMenu();
            hideGameMenu();
            return;
        case kTagGameMenuNavigationItem:
            if (tutorialRefuses(kAllowFlagMenuNavSelect)) return;
            // The text controls go before the screen opens, the same pairing as in the other
            // screens opened from here.
            showControlMenu(false);
            gameScene_->showNavigationMenu();
            break;
        case kTagGameMenuHireItem:
            if (tutorialRefuses(kAllowFlagMenuHireSelect)) return;
            showHireCrewMenu();
            break;
        case kTagGameMenuOptionsItem:
            if (tutorialRefuses(kAllowFlagMenuOptionsSelect)) return;
            showSettingsMenu();
            break;
        default: return;
    }
    // Only parks the menu. Nothing here resumes the game, so the pause that toggleGameMenu made
    // when the menu opened carries on behind the new screen.
    hideGameMenu();
    playSound("nav_hire_options");
}

bool GameLayer::isGameMenuOpen() const {
    const Node* panel = getChildByTag(kTagGameMenuBackground);
    // There is no separate flag for the open state: the panel's visibility is the state, so
    // whatever shows or hides the menu has to include the panel.
    return panel && panel->isVisible();
}

void GameLayer::toggleGameMenu() {
    if (isGameMenuOpen()) {
        hideGameMenu();
        // Pairs with the pause made on opening. hideGameMenu alone does not resume, so closing by
        // the toggle has to do it here.
        resumeGameActions();
        return;
    }
    missions()->triggerCondition("main_menu");
    showGameMenu();
    pauseGameActions();
    playSound("main_menu");
}

void GameLayer::showGameMenu() {
    // The panel and the items are separate children of the layer, so they have to be moved
    // together or one would be left standing without the other.
    for (int tag : {kTagGameMenuBackground, kTagGameMenu}) showOrPark(getChildByTag(tag), true, kParkedHeights);
}

void GameLayer::hideGameMenu() {
    for (int tag : {kTagGameMenuBackground, kTagGameMenu}) showOrPark(getChildByTag(tag), false, kParkedHeights);
}

void GameLayer::showGameMenuToggle() {
    showOrPark(getChildByTag(kTagGameMenuToggle), true, kParkedHeights);
}

void GameLayer::hideGameMenuToggle() {
    showOrPark(getChildByTag(kTagGameMenuToggle), false, kParkedHeights);
    // Without its toggle the player couldn't close an open menu, so the menu goes with it.
    hideGameMenu();
}

void GameLayer::closeGameMenu() {
    setCommandMode(kCommandModeNormal);
    gameMenuDismissAction();
    resumeGameActions();
}

void GameLayer::gameMenuDismissAction() {
    removeChildByTag(kTagDeveloperMenu);
}

void GameLayer::enableGameMenuItem(int tag, bool enabled) {
    const Menu* menu = getGameNavMenu();
    // Does nothing when the menu has not been built or has no item with this tag, as with the
    // developer item in a build without it.
    if (MenuItem* item = menu ? menu->getChildByTag<MenuItem>(tag) : nullptr) item->setEnabled(enabled);
}

void GameLayer::enableHireCrewMenuItem(bool enabled) {
    // Enabling means showing here: the button belongs to the game scene and is hidden, not greyed
    // out.
    enabled ? gameScene_->showHireCrewButton() : gameScene_->hideHireCrewButton();
}

// ---- Opening screens

void GameLayer::showSettingsMenu() {
    gameScene_->showSettingsMenu();
    showControlMenu(false);
}

void GameLayer::showHireCrewMenu() {
    // Asks the tutorial itself, so a call that doesn't come through gameMenuAction is held to the
    // same rule.
    if (tutorialTakesTouch() || tutorialRefuses(kAllowFlagMenuHireSelect)) return;
    gameScene_->showHireCrewMenu();
    showControlMenu(false);
}

void GameLayer::showDetailsButtonAction() {
    if (tutorialTakesTouch() || tutorialRefuses(kAllowFlagShowDetails)) return;
    // The button goes on any accepted press, even if nobody is selected any more and no details
    // open.
    hud_.showDetailsButton->setVisible(false);
    if (getSelectedCrewMember()) showDetailsCrewMenu();
}

void GameLayer::showDetailsCrewMenu() {
    hideCommandMenu();
    showControlMenu(false);
    // Expects a selected crew member; showDetailsButtonAction checks for one before it calls.
    gameScene_->showCrewDetailsWithCrew(getSelectedCrewMember());
}

void GameLayer::showControlMenu(bool visible) {
    if (!hud_.menus) return;
    for (Node* item : hud_.menus->getChildren()) {
        // Touches only the text items. The details button and the arrows are sprites and keep
        // their state, as does the text item with the pinned tag.
        if (dynamic_cast<MenuItemLabel*>(item) && item->getTag() != kTagPinnedControl) item->setVisible(visible);
    }
}

}  // namespace halvane
