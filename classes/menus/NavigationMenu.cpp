/*
 * Builds the star map from the game's list of systems and turns taps into a change of view, system
 * or sector, a scan or a journey. The system layer is kept, but updateSystem rebuilds its children
 * from the current sector, so a new sector or a lifted lock shows after that call. The current
 * system and sector indices live in the game manager, and currentSectors_ has to match that
 * system. Taps that switch the view or the sector, pick a place or leave ask the lesson gate
 * first. A journey runs from locationSelected through the dialog to dialogAccepted, which leaves
 * by accept.
 */
#include "classes/menus/NavigationMenu.h"

#include "classes/hud/DialogOverlay.h"
#include "classes/hud/TokenChestOverlay.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/NavManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/MenuInput.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/menus/RenamePanel.h"
#include "classes/scenes/GameScene.h"

namespace halvane {

namespace {

// In the screen, and in the galaxy menu.
constexpr int kTagSystemLayer = 77;
constexpr int kTagGalaxyMenu = 79;
// A system's item has this tag plus its index in the game's list, and systemSelected subtracts it
// again: tag 82 is system 2.
constexpr int kTagFirstSystem = 80;
// In the system layer, and in its menu.
constexpr int kTagSectorMenu = 81;
// Counted by place among the locations on show, not by index in the sector. shownLocations_ turns
// the one into the other.
constexpr int kTagFirstLocation = 82;
constexpr int kTagFirstLocationName = 83;
constexpr int kTagSectorTitle = 84;

constexpr int kMenuZ = 10;
constexpr int kArrowMenuZ = 20;
constexpr int kSweepZ = 20;

// In design units.
constexpr float kViewMenuHeight = 30;
constexpr float kViewMenuPadding = 10;
constexpr Point kSystemNameOffset{0, 40};
constexpr Point kLocationNameOffset{10, 40};
constexpr Point kSectorTitlePosition{0, 150};
constexpr float kSweepDistance = 500;
constexpr Point kParkedPosition{0, 1000};
// Across the window, at half its height.
constexpr float kPrevArrowX = 0.075f;
constexpr float kNextArrowX = 0.925f;
// The screen's slide off and back: a short start the other way, then the long move.
constexpr float kSlideStartSeconds = 0.1f;
constexpr float kSlideSeconds = 0.3f;

constexpr Color kDisabledTint{200, 200, 200};
constexpr float kSweepSeconds = 1;
constexpr unsigned kSweepFlickers = 100;
constexpr float kQuestionFontSize = 20;

/// The offsets by which a tutorial step names the second and the fourth location.
constexpr std::pair<Point, int> kNamesByOffset[] = {
    {{134, 165}, kTagFirstLocationName + 1},
    {{345, 165}, kTagFirstLocationName + 3},
};

GameManager* game() {
    return GameManager::sharedManager();
}

/// The map's lesson takes a tap that it waits for, and the tapped action then stops. Only a journey and leaving move
/// on a lesson that waits for them.
LessonGate mapGate(AllowFlag action, bool stepsOnAction = false) {
    return {.action = action, .goesOnAfterAnyTap = false, .stepsOnAction = stepsOnAction};
}

MenuItemSprite* makeItem(const std::string& picture, Point position, float scale, MenuCallback callback) {
    auto* item = MenuItemSprite::createWithPictures(picture + ".png", picture + "-on.png", std::move(callback));
    item->setPosition(position);
    item->setScale(scale);
    return item;
}

Menu* addMenuAtOrigin(Node* parent, int zOrder, int tag, const std::vector<MenuItem*>& items = {}) {
    Menu* menu = Menu::create(items);
    menu->setPosition({0, 0});
    parent->addChild(menu, zOrder, tag);
    return menu;
}

/// Centred on the layer's origin. The picture leaves the caches, so that it is freed with the view.
void addBackground(Node* layer, const std::string& picture, float scale) {
    const bool affordable = KVDevice::sharedInstance()->getIsHighMem() ||
                            KeyValueStore::shared().get("ForceLoadNavMenuBackgrounds").asBool();
    // Without the memory, or when the picture gives no sprite, a plain black sheet takes its
    // place, so the layer still covers what lies behind it.
    if (const Sprite* sprite = affordable ? addPicture(layer, picture, {}, scale) : nullptr) {
        SpriteFrameCache::shared().removeSpriteFrameByName(picture);
        TextureCache::shared().removeTexture(sprite->getTexture());
        return;
    }
    Node* black = LayerColor::create(kBlack);
    // The sheet grows from its lower left corner while the layer's origin is the middle of the
    // window, so it is moved back by half a window.
    black->setPosition(-winCenter());
    layer->addChild(black);
}

// Answers the part of a picture's name that addLocation puts after "nav-ui-mission-", so each word
// needs its pair of pictures.
const char* markerColor(const Value& location) {
    const Value mission = MissionManager::sharedManager()->missionById(location["mission"].asString());
    const bool completed = mission["completed"].asBool();
    // Tested before the lock and the home base, so "earth" stays red while its mission is open and
    // not completed, even if the location itself is locked. Its item is then still disabled by
    // addLocation.
    if (location["id"].asString() == "earth" && !mission["locked"].asBool() && !completed) return "red";
    if (location["locked"].asBool()) return "disabled";
    if (location["homebase"].asBool()) return "blue";
    return completed ? "yellow" : "red";
}

/// A finger needs more room than the marker takes.
void doubleTouchArea(MenuItemSprite& item) {
    // The size is read before it is doubled, because the images are centred by it. A picture of 40
    // by 30 gets an area of 80 by 60 with its middle at (40, 30), so the marker stays centred on
    // the item.
    const Size picture = item.getContentSize();
    item.setContentSize(picture * 2);
    for (Node* image : {item.getNormalImage(), item.getSelectedImage()}) {
        if (!image) continue;
        image->setAnchorPoint({0.5f, 0.5f});
        image->setPosition(picture.at(1, 1));
    }
}

void markAsCurrent(Node* marker) {
    Animation* beacon = AssetManager::sharedManager()->animationByName("nav_current_location");
    if (!marker || !beacon) return;
    Sprite* sprite = Sprite::createWithSpriteFrame(beacon->getFrames().front());
    // The beacon is a child of the marker's picture, so its place is the middle of that picture
    // and not a point on the map.
    sprite->setPosition(marker->getContentSize().center());
    sprite->runAction(repeatForever(animate(beacon)));
    marker->addChild(sprite);
}

}  // namespace

// ---- Setting up

bool NavigationMenu::init() {
    if (!HVLayer::init()) return false;
    // The order matters. Selecting a system needs the arrows and the galaxy menu and creates the
    // system layer, and showGalaxy needs both layers. The system layer also has to be added after
    // the galaxy's nodes, as they share a z order and it must cover them.
    setupMenu();
    setupGalaxyLayer();
    selectSystemWithIndex(game()->getCurrentSystemIndex());
    showGalaxy(false);
    showAccept(false);
    return true;
}

void NavigationMenu::setGameScene(GameScene* scene) {
    gameScene_ = scene;
}

void NavigationMenu::onEnter() {
    HVLayer::onEnter();
    // The map is built again at every entry, so that it shows what has changed in the game since
    // the last one.
    updateSystem();
    const bool firstVisit = tutorialManager_->firstTime(kFirstTimeNavigation);
    tutorialManager_->setIsActive(firstVisit);
    if (firstVisit) tutorialSetup();
    AVManager::sharedManager()->playMusic("nav_sol_galaxy_menu.mp3", kLoopMusic);
}

void NavigationMenu::hide() {
    // From rest at the origin the first move goes nowhere and is a pause of 0.1 seconds; the
    // screen then moves up by 1000 in 0.3 seconds.
    runAction(sequence(moveTo(kSlideStartSeconds, {0, 0}), moveTo(kSlideSeconds, kParkedPosition)));
}

void NavigationMenu::show() {
    runAction(sequence(moveTo(kSlideStartSeconds, kParkedPosition), moveTo(kSlideSeconds, {0, 0})));
    updateSystem();
}

void NavigationMenu::setupMenu() {
    const auto makeViewItem = [this](const std::string& picture) {
        // The position is left at zero because the alignment below places both items.
        MenuItemSprite* item = makeItem(picture, {}, uiScale(), [this](MenuItem* sender) { menuAction(sender); });
        // The same picture, tinted, stands for the disabled state that dialogAccepted puts both
        // items in.
        if (Sprite* disabled = Sprite::create(picture + ".png")) {
            disabled->setColor(kDisabledTint);
            item->setDisabledImage(disabled);
        }
        return item;
    };
    galaxyItem_ = makeViewItem("nav-ui-menu-galaxy");
    systemItem_ = makeViewItem("nav-ui-menu-system");
    Menu* views = Menu::create({galaxyItem_, systemItem_});
    views->alignItemsHorizontallyWithPadding(kViewMenuPadding * uiFactor());
    views->setPosition({winCenter().x, kViewMenuHeight * uiFactor()});
    addChild(views, kMenuZ);

    prevItem_ =
        makeItem("nav-ui-menu-prev", winSize().at(kPrevArrowX, 0.5f), uiScale(), [this](Node* s) { prevItem(s); });
    nextItem_ =
        makeItem("nav-ui-menu-next", winSize().at(kNextArrowX, 0.5f), uiScale(), [this](Node* s) { nextItem(s); });
    addMenuAtOrigin(this, kArrowMenuZ, kNoTag, {prevItem_, nextItem_});
}

// ---- The galaxy view

void NavigationMenu::setupGalaxyLayer() {
    galaxyLayer_ = Sprite::create();
    galaxyLayer_->setPosition(winCenter());
    addChild(galaxyLayer_);
    addBackground(galaxyLayer_, "nav-ui-galaxy.png", coveringScale(kDesignSize) * contentScale());

    removeChildByTag(kTagGalaxyMenu);
    galaxyMenu_ = addMenuAtOrigin(this, 0, kTagGalaxyMenu);
    const Value::Array& systems = game()->getSystems().items();
    for (std::size_t index = 0; index < systems.size(); ++index) {
        // Locked systems get neither name nor item, but the others keep their index in the full
        // list. With system 1 of three locked, the tags are 80 and 82, and getSystemItem(1)
        // answers null.
        if (systems[index]["locked"].asBool()) continue;
        const Point position = fromDesignFrame(systems[index]["location"].asPoint());
        // Names and items are children of the screen, not of galaxyLayer_, so hiding that layer
        // does not hide them. In the system view the sector's background covers them.
        addLabel(this, systems[index]["title"].asString(), fonts::kMedium, position + kSystemNameOffset * exactFactor(),
                 exactScale());
        MenuItem* item = MenuItemSprite::createWithPictures(
            "nav-ui-system-highlight-blue.png", "nav-ui-system-selected.png", [this](Node* s) { systemSelected(s); });
        item->setPosition(position);
        item->setScale(exactScale());
        galaxyMenu_->addChild(item, 0, kTagFirstSystem + static_cast<int>(index));
    }
}

MenuItem* NavigationMenu::getSystemItem(unsigned systemIndex) const {
    return galaxyMenu_->getChildByTag<MenuItem>(kTagFirstSystem + static_cast<int>(systemIndex));
}

void NavigationMenu::selectSystemWithIndex(unsigned index) {
    // Only a real change of system goes back to its first sector. The call from init passes the
    // current index and so keeps the sector that the player was in.
    if (index != game()->getCurrentSystemIndex()) {
        game()->setCurrentSystemIndex(index);
        selectSectorWithIndex(0);
    }
    currentSectors_ = game()->getSystems().at(index)["sectors"];
    // A sector index that this system does not have would make updateSystem ask for a missing
    // sector. An index of 3 in a system of three sectors becomes 0.
    if (game()->getCurrentSectorIndex() >= currentSectors_.size()) selectSectorWithIndex(0);
    updateSystem();

    // Runs over the locked systems too; they have no item, and showSelected passes over null.
    for (unsigned system = 0; system < game()->getSystems().size(); ++system) {
        showSelected(getSystemItem(system), system == index);
    }
    showArrows();
}

void NavigationMenu::selectSectorWithIndex(unsigned index) {
    game()->setCurrentSectorIndex(index);
}

void NavigationMenu::showGalaxy(bool galaxy) {
    showSelected(galaxyItem_, galaxy);
    showSelected(systemItem_, !galaxy);
    galaxyLayer_->setVisible(galaxy);
    systemLayer_->setVisible(!galaxy);
    // The sector's background hides the systems; a tap on it must not pick one.
    galaxyMenu_->setEnabled(galaxy);
    // Comes last, because the arrows depend on whether the system layer is visible.
    showArrows();
}

void NavigationMenu::showArrows() {
    showNodes({prevItem_, nextItem_}, systemLayer_->isVisible() && currentSectors_.size() > 1);
}

// ---- The system view

Value NavigationMenu::currentSector() const {
    return currentSectors_.at(game()->getCurrentSectorIndex());
}

void NavigationMenu::updateSystem() {
    setupSystemLayer(
        game()->getSystems().at(game()->getCurrentSystemIndex())["sectors"].at(game()->getCurrentSectorIndex()));
}

void NavigationMenu::setupSystemLayer(const Value& sector) {
    // The layer is created once and only emptied later, so a rebuild keeps its visibility and its
    // place in the drawing order.
    if (!systemLayer_) {
        systemLayer_ = Sprite::create();
        systemLayer_->setPosition(winCenter());
        systemLayer_->setScale(exactFactor());
        addChild(systemLayer_, 0, kTagSystemLayer);
    }
    systemLayer_->removeAllChildren();
    // Cleared together with the items, since its entries are found by the items' tags. In a locked
    // sector it stays empty, so hasDestination answers false there.
    shownLocations_.clear();
    // Made for locked sectors as well, so that the lookups by tag find a menu.
    sectorMenu_ = addMenuAtOrigin(systemLayer_, kMenuZ, kTagSectorMenu);

    if (sector["locked"].asBool()) {
        addBackground(systemLayer_, "nav-scan-screen.png", contentScale());
        scanItem_ = makeItem("nav-ui-menu-scan", {}, contentScale(), [this] { scanSystem(); });
        sectorMenu_->addChild(scanItem_, 0, static_cast<int>(game()->getCurrentSectorIndex()));
    } else {
        addBackground(systemLayer_, sector["background"].asString(), contentScale());
        const Value::Array& locations = sector["locations"].items();
        for (std::size_t index = 0; index < locations.size(); ++index) {
            addLocation(locations[index], static_cast<int>(index));
        }
    }
    addLabel(systemLayer_, sector["title"].asString(), fonts::kLarge, kSectorTitlePosition, contentScale(), {0.5f, 1})
        ->setTag(kTagSectorTitle);
}

void NavigationMenu::addLocation(const Value& location, int indexInSector) {
    // A location without a title or a position is left off the map but still counts in the sector.
    // If the second of three lacks one, shownLocations_ holds 0 and 2, and the item with tag 83
    // stands for index 2.
    if (!location.has("title") || !location.has("position")) return;
    const int shown = static_cast<int>(shownLocations_.size());
    shownLocations_.push_back(indexInSector);

    // The data counts from a corner of the design frame, the layer from its middle. With a design
    // width of 480, an x of 134 becomes -106.
    const Point position = location["position"].asPoint() - kDesignSize.center();
    const bool current = location["id"].asString() == game()->getCurrentLocationId();
    MenuItemSprite* item = makeItem(formatText("nav-ui-mission-%s", markerColor(location)), position, contentScale(),
                                    [this](Node* sender) { locationSelected(sender); });
    doubleTouchArea(*item);
    // The player's own location is drawn but takes no taps. hasDestination goes by this flag, so
    // it counts neither that location nor a locked one.
    item->setEnabled(!current && !location["locked"].asBool());
    if (current) markAsCurrent(item->getNormalImage());
    sectorMenu_->addChild(item, 0, kTagFirstLocation + shown);

    BitmapLabel* name = addLabel(systemLayer_, location["title"].asString(), fonts::kMedium,
                                 position + kLocationNameOffset, contentScale());
    name->setAlignment(TextAlignment::Center);
    name->setTag(kTagFirstLocationName + shown);
}

MenuItem* NavigationMenu::getLocationItem(const std::string& locationId) const {
    const Value locations = currentSector()["locations"];
    for (std::size_t shown = 0; shown < shownLocations_.size(); ++shown) {
        if (locations.at(shownLocations_[shown])["id"].asString() != locationId) continue;
        return sectorMenu_->getChildByTag<MenuItem>(kTagFirstLocation + static_cast<int>(shown));
    }
    return nullptr;
}

bool NavigationMenu::hasDestination() const {
    for (int shown = 0; shown < static_cast<int>(shownLocations_.size()); ++shown) {
        if (sectorMenu_->getChildByTag<MenuItem>(kTagFirstLocation + shown)->isEnabled()) return true;
    }
    return false;
}

// ---- Moving about the map

void NavigationMenu::menuAction(MenuItem* item) {
    // Asked before the gate, since the gate may take the tap and move the lesson on, after which
    // the answer could be another.
    const bool anyTap = tutorialManager_->checkFlagAllowed(kAllowFlagMenuTouched);
    if (!lessonLets(*this, mapGate(kAllowFlagNavMenu))) {
        if (anyTap) return;
        // The action was refused, so the highlight goes back to the system view's button.
        showSelected(galaxyItem_, false);
        showSelected(systemItem_, true);
        return;
    }
    showGalaxy(item == galaxyItem_);
    playSound("left_right_arrow");
}

void NavigationMenu::systemSelected(Node* item) {
    if (!lessonLets(*this, mapGate(kAllowFlagNavGalaxySelect))) return;
    selectSystemWithIndex(item->getTag() - kTagFirstSystem);
    // Goes through menuAction, and so through the gate for the view buttons too. By then the
    // system has been selected and its sector built, whatever that gate answers.
    menuAction(systemItem_);
}

void NavigationMenu::prevItem(Node* sender) {
    if (!lessonLets(*this, mapGate(kAllowFlagNavPrev))) return;
    HVLayer::prevItem(sender);
    stepSector(-1);
}

void NavigationMenu::nextItem(Node* sender) {
    if (!lessonLets(*this, mapGate(kAllowFlagNavNext))) return;
    HVLayer::nextItem(sender);
    stepSector(1);
}

void NavigationMenu::stepSector(int by) {
    const int count = static_cast<int>(currentSectors_.size());
    // Stepping wraps at both ends: with three sectors, back from 0 gives -1 and so 2, and on from
    // 2 gives 3 and so 0.
    selectSectorWithIndex(wrapIndex(static_cast<int>(game()->getCurrentSectorIndex()) + by, count));
    updateSystem();
    systemLayer_->setVisible(true);
}

// ---- Travel

void NavigationMenu::locationSelected(Node* item) {
    if (!lessonLets(*this, mapGate(kAllowFlagNavLocationSelect, true))) return;

    const auto shown = static_cast<std::size_t>(item->getTag() - kTagFirstLocation);
    // A tag below the first location's turns into a huge unsigned number here, so this one test
    // refuses tags on either side of the range.
    if (shown >= shownLocations_.size()) return;
    const Value destination = currentSector()["locations"].at(shownLocations_[shown]);
    const int seconds = NavManager::travelSeconds(game()->currentLocation(), destination);
    // The seconds are padded to two digits: 125 seconds read as 2:05.
    const std::string question = formatText("Would you like to travel to %s?\nETA %d:%02d",
                                            destination["title"].asString(), seconds / 60, seconds % 60);
    question_ = DialogOverlay::create(this, {question}, {}, {}, {}, true, kQuestionFontSize, TextAlignment::Center);
    // The dialog's tag carries the location's index in the sector, not its place on the map,
    // because dialogAccepted hands it on to the journey.
    addChild(question_, 0, shownLocations_[shown]);
    playSound("left_right_arrow");
}

void NavigationMenu::dialogAccepted(DialogOverlay* dialog) {
    galaxyItem_->setEnabled(false);
    systemItem_->setEnabled(false);
    // A dialog with a negative tag names no location, so no journey starts, but the screen still
    // goes on to accept.
    if (dialog->getTag() >= 0) NavManager::getInstance()->travelToLocationByIndex(dialog->getTag());
    accept(nullptr);
}

// ---- Scanning

void NavigationMenu::scanSystem() {
    const Value sector = currentSector();
    // A sector with a price opens the chest, and the scan waits for didCraftTokenSet. One without
    // a price is scanned at once.
    if (sector.has("unlockTokens")) {
        chest_ =
            TokenChestOverlay::openForPurchase(this, this, sector["unlockTokens"].asStrings(), kTagTokenChestOverlay);
    } else {
        performSystemScan();
    }
}

void NavigationMenu::performSystemScan() {
    const Value sector = currentSector();
    if (!sector) return;
    // Has to come before updateSystem, which reads the sector from the game again and chooses
    // between the scan button and the map by this flag.
    sector.set("locked", false);
    updateSystem();
    systemLayer_->setVisible(true);
    playScanSweep();
}

/// A black sheet slides off the sector behind a beam. The sheet and the beam start where the window's size puts them
/// in the system layer, which is scaled: at twice the size the sheet starts half a window to the left of the window
/// and is twice as wide. Moved by 500 they would stop with part of the sheet still on screen and vanish there, so
/// they move by 500 for every 480 of the window's width, which takes them off at every size.
void NavigationMenu::playScanSweep() {
    Animation* flicker = AssetManager::sharedManager()->animationByName("nav_scan");
    // Without the animation there is no sweep, but the sector has already been opened and drawn.
    if (!flicker) return;
    // In a window 960 wide this gives 500 * 960 / 480 = 1000.
    const Point distance{kSweepDistance * winSize().width / kDesignSize.width, 0};
    const auto sweep = [&](Node* node, int zOrder) {
        node->setPosition(-winCenter());
        node->runAction(sequence(moveBy(kSweepSeconds, distance), removeSelf()));
        systemLayer_->addChild(node, zOrder);
    };
    sweep(LayerColor::create(kBlack), kSweepZ);

    Sprite* beam = Sprite::createWithSpriteFrame(flicker->getFrames().front());
    // Anchored by its lower right corner, the beam has its right edge on the sheet's left edge.
    // Both move the same distance in the same time, so it stays there.
    beam->setAnchorPoint({1, 0});
    beam->setScaleY(2);
    // The beam is removed when its sweep ends, however many flickers have run by then.
    beam->runAction(repeat(animate(flicker), kSweepFlickers));
    sweep(beam, kSweepZ + 1);
}

// ---- Leaving

void NavigationMenu::accept(Node* sender) {
    if (!lessonLets(*this, mapGate(kAllowFlagAccept, true))) return;
    HVLayer::accept(sender);
    dismiss();
}

void NavigationMenu::decline(Node* sender) {
    // A lesson that waits for a journey, with nowhere to go, must let the player leave.
    if (tutorialManager_->checkFlagAllowed(kAllowFlagNavLocationSelect) && !hasDestination()) {
        // Has to happen before the gate below, which would otherwise still ask the lesson.
        disableTutorialWithEvent({});
    }
    if (!lessonLets(*this, mapGate(kAllowFlagDecline))) return;
    HVLayer::decline(sender);
    dismiss();
}

bool NavigationMenu::keypadDown(int keyCode) {
    // An open question comes first, so that a key answers it and does not leave the map beneath
    // it.
    if (isOpen(question_)) return answerDialogKey(*question_, keyCode);
    if (isOpen(chest_)) return false;  // it takes the keys itself
    return HVLayer::keypadDown(keyCode);
}

// ---- The tutorial

Point NavigationMenu::tutorialPointFromOffset(Point offset) {
    // A lesson's fixed offset that names a location is replaced by where that label really is, in
    // design units. The label's position counts within the system layer, so that layer converts
    // it. Other offsets, or a label that is not there, give the offset back unchanged.
    for (const auto& [namingOffset, tag] : kNamesByOffset) {
        const Node* name = systemLayer_->getChildByTag(tag);
        if (offset == namingOffset && name)
            return toDesignFrame(systemLayer_->convertToWorldSpace(name->getPosition()));
    }
    return offset;
}

}  // namespace halvane
