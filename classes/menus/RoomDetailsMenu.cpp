/*
 * Shows one built room, switches between its tabs, sells its upgrades and deletes it on request.
 * The room has to be in place before the screen is entered: onEnter takes over its current token,
 * and refresh then redraws the screen from it. The visible panels are the screen's state, so
 * accept, decline and the touch handlers first ask whether the upgrade detail is open. A purchase
 * runs from a tapped upgrade through selectedUpgrade_ and the token chest to didCraftTokenSet,
 * which pays and closes the detail. A deletion waits for the dialog's answer.
 */
#include "classes/menus/RoomDetailsMenu.h"

#include "classes/hud/DialogOverlay.h"
#include "classes/hud/OverlayParts.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// Two at work in a room for two give 50 of 50.
constexpr unsigned kOutputEach = 25;  // percent for each crew member at work
constexpr unsigned kOrdinaryCapacity = 2;
constexpr float kDetailTextWidth = 184;
constexpr float kPriceSpacing = 25;
constexpr Point kProductionBarOrigin{31, 8};
constexpr float kRefusalSeconds = 5;
constexpr float kDialogFontSize = 10;

/// Whatever has no department takes engineering's colours and music.
std::string departmentOf(AssignmentType type) {
    // The result goes into picture and music file names, so each type must end at a department
    // that has such files.
    return HVRoom::assignmentNameByType(type == kAssignmentSci || type == kAssignmentTac ? type : kAssignmentEng);
}

// Locked means still for sale. didCraftTokenSet writes "unlocked" once the tokens are crafted.
bool isLocked(const Value& upgrade) {
    return upgrade["State"].asString() == "locked";
}

}  // namespace

// ---- Building the screen

bool RoomDetailsMenu::init() {
    if (!PurchaseScreen::init()) return false;
    // The names are bound before the layout is read. Scaling and the production bar come after the
    // reading, because they work on the nodes it delivers.
    bindLayout();
    // Without a layout the screen still counts as initialised, with its nodes null. Hence the null
    // checks in the methods below.
    if (Node* root = readLayout("RoomDetailsMenu", RoomDetailsMenuLoader::loader())) {
        addChild(root);
        addDeepBackground(root);
        scaleLayout();
        makeProductionBar();
    }
    // Accept stays hidden until the detail of a locked upgrade is shown.
    showAccept(false);
    return true;
}

// The names on the left must match those in the layout. The upgrade items are shifted by one:
// upgrade 1 is upgradeItems_[0].
void RoomDetailsMenu::bindLayout() {
    bindMembers({
        {"defaultPanel", defaultPanel_},
        {"statusNode", statusNode_},
        {"upgradeMenu", upgradeMenu_},
        {"roomTileMapNode", roomTileMapNode_},
        {"infoMenuItem", infoItem_},
        {"upgradeMenuItem", upgradeTabItem_},
        {"statusMenuItem", statusItem_},
        {"deleteMenuItem", deleteItem_},
        {"upgrade1MenuItem", upgradeItems_[0]},
        {"upgrade2MenuItem", upgradeItems_[1]},
        {"upgrade3MenuItem", upgradeItems_[2]},
        {"roomIconSprite", roomIcon_},
        {"roomPreviewSprite", roomPreview_},
        {"roomNameLabel", roomNameLabel_},
        {"topBarSprite", topBar_},
        {"topProdBgSprite", production_.background},
        {"topProdTokenSprite", production_.token},
        {"topProdBar", production_.barPlaceholder},
        {"topProdLabel", production_.state},
        {"topProdProgressLabel", production_.threshold},
        {"totalOutputBg", totalOutputBg_},
        {"roomTotalOutputLabel", totalOutputLabel_},
        {"upgradeDetailPanel", detail_.panel},
        {"upgradeDetailTokenPanel", detail_.price},
        {"upgradeDetailSprite", detail_.box},
        {"upgradeDetailTopStripSprite", detail_.topStrip},
        {"upgradeDetailTitleLabel", detail_.title},
        {"upgradeDetailBriefLabel", detail_.brief},
        {"upgradeDetailDescLabel", detail_.description},
    });
    statusRow(kRowRoom).bind(*this, "room");
    statusRow(kRowBridge).bind(*this, "bridge");
    statusRow(kRowEngine).bind(*this, "engine");
    bindSelectors({
        {"accept:", [this](Node* sender) { accept(sender); }},
        {"decline:", [this](Node* sender) { decline(sender); }},
        {"menuAction:", [this](Node* item) { menuAction(item); }},
        {"upgradeMenuAction:", [this](Node* item) { upgradeMenuAction(item); }},
    });
}

void RoomDetailsMenu::scaleLayout() {
    scaleNodes({roomTileMapNode_, infoItem_, upgradeTabItem_, statusItem_, roomIcon_, production_.background,
                roomNameLabel_, totalOutputBg_},
               largeScale());
    scaleNodes({upgradeItems_[0], upgradeItems_[1], upgradeItems_[2], detail_.box}, 2 * largeScale());
    scaleNodes({deleteItem_, topBar_}, uiScale());
    // Must follow the line above, which sets both directions. The bar keeps its uiScale height and
    // is stretched across the width alone.
    if (topBar_) topBar_->setScaleX(fullWidthScale());
    scaleNodes({production_.state, production_.threshold}, 1);
    scaleNodes({totalOutputLabel_}, 2);
    statusRow(kRowRoom).scale(kOrdinaryCapacity);
    statusRow(kRowBridge).scale();
    statusRow(kRowEngine).scale();
    wrapLabel(detail_.brief, kDetailTextWidth);
    wrapLabel(detail_.description, kDetailTextWidth);
}

// Puts a real progress bar in place of the layout's placeholder. The engineering picture is a mere
// start, since refreshProduction swaps it for that of the token's department.
void RoomDetailsMenu::makeProductionBar() {
    if (production_.barPlaceholder) production_.barPlaceholder->removeFromParent();
    production_.bar = ProgressBar::create(pictureOrBlank(formatText("production_%s_bar.png", "eng")));
    production_.bar->setPercentage(100);
    // A midpoint at the left edge and a change rate along x alone make the bar grow from left to
    // right at full height.
    production_.bar->setMidpoint({0, 0.5f});
    production_.bar->setBarChangeRate({1, 0});
    // Anchored at its lower left corner, so the origin below is that corner's place in the
    // background.
    production_.bar->setAnchorPoint({});
    production_.bar->setPosition(kProductionBarOrigin / contentScale());
    if (production_.background) production_.background->addChild(production_.bar);
}

// The token must be taken over before refresh, because refreshProduction hides the bar while
// activeToken_ is empty. Without a room the engineering music plays and nothing is drawn.
void RoomDetailsMenu::onEnter() {
    PurchaseScreen::onEnter();
    const std::string department = departmentOf(room_ ? room_->getAssignmentType() : kAssignmentNone);
    AVManager::sharedManager()->playMusic(formatText("%s_room_details_menu.mp3", department), kLoopMusic);
    if (room_) activeToken_ = room_->getCurrentProdToken();
    showSelected(infoItem_, true);
    refresh();
    startLessonOnFirstVisit(*this, kFirstTimeRoomDetails);
}

// ---- Showing the room

void RoomDetailsMenu::refresh() {
    if (!room_) return;
    // Skipped while the tab is hidden. showTab therefore makes the menu visible first and
    // refreshes last.
    if (isShown(upgradeMenu_)) refreshUpgradeItems();
    floorPlan_.show(*room_, roomTileMapNode_);
    showPicture(topBar_, formatText("top_bar_%s.png", HVRoom::assignmentNameByType(room_->getAssignmentType())));
    setLabel(roomNameLabel_, room_->getName());
    showPicture(roomIcon_, room_->getIconFilename());
    refreshStatus();
    refreshProduction();
}

// Item and upgrade are linked by the tag: upgrade 2 sits in upgradeItems_[1] with tag 2, which
// upgradeMenuAction later reads back as the selected index.
void RoomDetailsMenu::refreshUpgradeItems() {
    // Index 0 is the room's base machine.
    for (std::size_t index = 1; index <= upgradeItems_.size(); ++index) {
        MenuItemSprite* item = upgradeItems_[index - 1];
        if (!item) continue;
        const Value& upgrade = room_->getUpgrades().at(index);
        item->setEnabled(true);
        item->unselected();
        // An entry without a base name is an unused place. Its item is hidden and the rest of the
        // loop skipped.
        item->setVisible(upgrade.has("BaseName"));
        if (!item->isVisible()) continue;

        const std::string owned = formatText("%s_tab_on.png", upgrade["BaseName"].asString());
        const std::string forSale = formatText("%s_tab_off.png", upgrade["BaseName"].asString());
        item->setTag(static_cast<int>(index));
        // A locked upgrade looks "off" until pressed, while an owned one has the "on" picture in
        // both states.
        item->setNormalImage(pictureOrBlank(isLocked(upgrade) ? forSale : owned));
        item->setSelectedImage(pictureOrBlank(owned));
    }
}

unsigned RoomDetailsMenu::updateStatusAssignments(HVRoom* room, unsigned capacity, Row row) {
    const unsigned crew = statusRow(row).showCrew(*room, capacity);
    if (capacity == kOrdinaryCapacity) statusRow(kRowRoom).hidePicturesFrom(kOrdinaryCapacity);
    return crew;
}

// Adds up the room's own output and that of its two supporting rooms. With 2 at work, the room
// gives 25 * 2 = 50, and the supporting rows add what supportOutput makes of their crew.
void RoomDetailsMenu::refreshStatus() {
    const auto capacity = static_cast<unsigned>(room_->crewCapacity());
    const unsigned crew = updateStatusAssignments(room_, capacity, kRowRoom);
    // An offline room yields nothing however many work in it, though its crew is still drawn.
    unsigned output = room_->offline() ? 0 : kOutputEach * crew;
    if (room_->offline()) statusRow(kRowRoom).markBroken();
    statusRow(kRowRoom).showOutput(output, kOutputEach * capacity);

    // A core room gets no support, so its total is its own output.
    if (room_->isCoreRoom()) {
        statusRow(kRowBridge).hide();
        statusRow(kRowEngine).hide();
    } else {
        output += refreshSupportRow("bridge", kRowBridge);
        output += refreshSupportRow("engine", kRowEngine);
    }
    CrewStatusRow::showTotal(totalOutputLabel_, output);
}

// Draws the bridge or engine row and returns what it adds to the total. If that room isn't built,
// the row is left as it is and adds 0.
unsigned RoomDetailsMenu::refreshSupportRow(const std::string& roomId, Row row) {
    HVRoom* support = GameManager::sharedManager()->builtRoomWithId(roomId);
    if (!support) return 0;
    const auto capacity = static_cast<unsigned>(support->crewCapacity());
    const unsigned crew = updateStatusAssignments(support, capacity, row);
    // Support is lost when either room is offline, but the row is marked broken just for the
    // supporting room's own failure.
    const unsigned output =
        room_->offline() || support->offline() ? 0 : CrewStatusRow::supportOutput(crew, kOutputEach);
    if (support->offline()) statusRow(row).markBroken();
    statusRow(row).showOutput(output, CrewStatusRow::supportOutput(capacity, kOutputEach));
    return output;
}

void RoomDetailsMenu::refreshProduction() {
    ProgressBar* bar = production_.bar;
    if (!bar) return;
    // Background and bar start out hidden and empty, and stay so when the room makes no tokens or
    // none is chosen.
    showNodes({production_.background, bar}, false);
    bar->setPercentage(0);
    if (room_->getProdTokenSet().empty() || activeToken_.empty()) return;
    showNodes({production_.background, bar, production_.token}, true);

    const float amount = room_->getTokenProductionAmount();
    const float threshold = room_->getTokenProductionThreshold();
    const char* progress = amount < threshold ? "Producing" : "Completed";
    // An empty room reads "Stalled" even if the amount has already reached the threshold.
    setLabel(production_.state, room_->crewInside() == 0 ? "Stalled" : progress);
    setLabel(production_.threshold, formatText("%03d", static_cast<int>(threshold)));

    // The colours follow the token being made, not the room that makes it.
    const std::string department = departmentOf(GameManager::sharedManager()->tokenTypeByName(activeToken_));
    showPicture(production_.token, formatText("%s.png", activeToken_));
    showPicture(production_.background, formatText("production_%s_empty.png", department));
    bar->setSprite(pictureOrBlank(formatText("production_%s_bar.png", department)));
    // Rounded down, so that 199 of 200 shows 99 and the bar isn't full before the token is
    // completed.
    bar->setPercentage(std::floor(amount / threshold * 100));
}

// ---- Tabs and deletion

MenuItem* RoomDetailsMenu::getTabItem(Tab tab) const {
    // The information tab leaves the switch and shares the final return with values outside the
    // enum.
    switch (tab) {
        case kTabUpgrades: return upgradeTabItem_;
        case kTabStatus: return statusItem_;
        case kTabDelete: return deleteItem_;
        case kTabInfo: break;
    }
    return infoItem_;
}

// Does nothing while an upgrade's detail is open or the tutorial forbids it. Null is a valid item:
// decline passes it to come back to the information tab.
void RoomDetailsMenu::menuAction(Node* item) {
    if (isUpgradeDetailOpen()) return;
    if (!lessonLets(*this, {.action = kAllowFlagRoomDetailsItem, .stepsOnAction = false})) return;

    const int tab = item ? item->getTag() : kTabInfo;
    showSelected(upgradeTabItem_, tab == kTabUpgrades);
    showSelected(statusItem_, tab == kTabStatus);
    // Also true for the delete button (tag 99). It is shown with the information tab, which stays
    // highlighted behind the question.
    showSelected(infoItem_, tab != kTabUpgrades && tab != kTabStatus);
    tab == kTabDelete ? askToDelete() : showTab(tab);
    playSound("left_right_arrow");
}

// Information and status share the default panel, and the status node comes on top of it for the
// status tab. The floor plan and the delete button belong to the information tab.
void RoomDetailsMenu::showTab(int tab) {
    showNodes({upgradeMenu_}, tab == kTabUpgrades);
    showNodes({defaultPanel_}, tab != kTabUpgrades);
    showNodes({statusNode_}, tab == kTabStatus);
    showNodes({roomTileMapNode_, deleteItem_}, tab != kTabUpgrades && tab != kTabStatus);
    showAccept(false);
    refresh();
}

// Refuses the bridge and the engine room with a timed message. For other rooms it just asks: the
// room is destroyed in dialogAccepted, and dialogDeclined resets the buttons.
void RoomDetailsMenu::askToDelete() {
    if (!room_) return;
    if (room_->getRoomId() == "bridge") {
        flashMessage(
            "You nitwit, destroying your bridge will leave you unable to accurately calculate your jump coordinates.",
            kRefusalSeconds);
    } else if (room_->getRoomId() == "engine") {
        flashMessage("You can't delete the engine room, What, Do you plan on pushing the ship?", kRefusalSeconds);
    } else {
        openDialog(DialogOverlay::create(this, {"Are you sure you want to delete this room?"}, {}, {}, {}, true,
                                         kDialogFontSize, TextAlignment::Center));
    }
}

void RoomDetailsMenu::dialogAccepted(DialogOverlay* /*dialog*/) {
    // Asked again at the answer, because askToDelete checks the room's id and not this permission.
    // If it is refused, the room and the screen both stay.
    if (!room_ || !room_->getAllowDelete()) return;
    room_->destroyRoom();
    // Comes after the destruction, so that the ship's menu items are reloaded without this room.
    if (GameLayer* ship = GameManager::gameLayer()) ship->reloadCombatMenuItems();
    playSound("menu_ok");
    dismiss();
}

void RoomDetailsMenu::dialogDeclined(DialogOverlay* /*dialog*/) {
    showSelected(deleteItem_, false);
    showAccept(false);
}

// ---- Upgrades

bool RoomDetailsMenu::isUpgradeDetailOpen() const {
    // The panel's visibility is the sole record of an open detail. Showing or hiding it elsewhere
    // would change what a tap, accept and decline do.
    return isShown(detail_.panel);
}

// A null value when there is no room or nothing is selected (-1). didCraftTokenSet relies on this
// before it takes tokens.
Value RoomDetailsMenu::selectedUpgrade() const {
    return room_ && selectedUpgrade_ >= 0 ? room_->getUpgrades().at(static_cast<std::size_t>(selectedUpgrade_))
                                          : Value();
}

// While the detail is open, a tap on an upgrade answers that detail and doesn't select another
// one.
void RoomDetailsMenu::upgradeMenuAction(Node* item) {
    if (isUpgradeDetailOpen()) {
        acceptOrCloseUpgrade(item);
    } else if (room_) {
        selectedUpgrade_ = item->getTag();
        showUpgradeDetail();
    }
}

void RoomDetailsMenu::layerTouchEnded(Touch* /*touch*/) {
    if (isUpgradeDetailOpen()) acceptOrCloseUpgrade(nullptr);
}

// A touch outside the buttons goes on with the purchase of a locked upgrade, and closes the detail
// of an owned one.
void RoomDetailsMenu::acceptOrCloseUpgrade(Node* sender) {
    isLocked(selectedUpgrade()) ? accept(sender) : decline(sender);
}

void RoomDetailsMenu::showUpgradeDetail() {
    const Value upgrade = selectedUpgrade();
    setLabel(detail_.title, upgrade["UpgradeTitle"].asString());
    setLabel(detail_.brief, upgrade["UpgradeBonusInfo"].asString());
    setLabel(detail_.description, upgrade["UpgradeDescription"].asString());
    showPicture(detail_.topStrip,
                formatText("research_detailbox_%s_top.png", HVRoom::assignmentNameByType(room_->getAssignmentType())));
    // The tabs are hidden while the detail is open. decline brings them back.
    showNodes({infoItem_, upgradeTabItem_, statusItem_}, false);
    showNodes({detail_.panel}, true);
    playSound("upgrade_button");

    // Emptied for an owned upgrade too, which would otherwise show the price of the one looked at before.
    if (detail_.price) detail_.price->removeAllChildren();
    // An owned upgrade ends here, without a price and without the accept button.
    if (!isLocked(upgrade)) return;
    Point place;
    for (const std::string& token : upgrade["TokenCost"].asStrings()) {
        addPicture(detail_.price, formatText("%s.png", token), place, 1);
        // Three tokens stand at 0, 25 and 50, each divided by the content scale. A token listed
        // twice is drawn twice.
        place.x += kPriceSpacing / contentScale();
    }
    showAccept(true);
}

// Ends a purchase: unlocks the upgrade, takes the tokens, and lets the room and the screen catch
// up. If no upgrade is selected any more, no tokens are taken.
void RoomDetailsMenu::didCraftTokenSet(const std::vector<Token>& tokens) {
    // Cleared before anything else, since accept refuses to work while it is set.
    busy_ = false;
    if (const Value upgrade = selectedUpgrade()) {
        upgrade.set("State", "unlocked");
        GameManager::sharedManager()->reduceTokens(tokens);
        room_->refreshUpgrades();
        selectedUpgrade_ = -1;
        refresh();
    }
    // The panel is still visible here, so this closes the detail alone. With the panel hidden, the
    // same call would leave the tab or the whole screen.
    decline(nullptr);
}

// ---- Accept and decline

void RoomDetailsMenu::accept(Node* sender) {
    // Accept has three meanings: leave the screen when no detail is open, open the token chest for
    // a locked upgrade, and close the detail of an owned one.
    if (busy_ || !lessonLets(*this, {.action = kAllowFlagAccept})) return;
    PurchaseScreen::accept(sender);
    if (!isUpgradeDetailOpen()) {
        finishVisit();
        // Fills in a missing choice and never replaces a token that the room already has.
        if (room_ && room_->getCurrentProdToken().empty()) room_->setCurrentProdToken(activeToken_);
        dismiss();
    } else if (const Value upgrade = selectedUpgrade(); isLocked(upgrade)) {
        // Nothing is paid yet. The purchase goes on in didCraftTokenSet.
        openTokenChest(upgrade["TokenCost"].asStrings(), kTagTokenChestOverlay);
    } else {
        decline(sender);
    }
}

// Goes back one level at a time: from the detail to the upgrades, from there to the information
// tab, and from any other tab off the screen.
void RoomDetailsMenu::decline(Node* /*sender*/) {
    stepLessonIfAwaiting(*this, kAllowFlagMenuTouched);
    if (isUpgradeDetailOpen()) {
        showNodes({detail_.panel}, false);
        showNodes({infoItem_, upgradeTabItem_, statusItem_}, true);
        showAccept(false);
        refresh();
    } else if (isShown(upgradeMenu_)) {
        showNodes({upgradeMenu_}, false);
        showNodes({infoItem_, upgradeTabItem_, statusItem_}, true);
        menuAction(nullptr);
    } else {
        // The tutorial can forbid leaving the screen, but not the two inner steps above. A refusal
        // makes no sound.
        if (tutorialManager_->checkFlagNotAllowed(kAllowFlagDecline)) return;
        finishVisit();
        dismiss();
    }
    playSound("menu_cancel");
}

// Runs before both accept and decline leave the screen. A deletion skips it, as there is no room
// left to refresh.
void RoomDetailsMenu::finishVisit() {
    tutorialManager_->firstTimeCompleted(kFirstTimeRoomDetails);
    if (!room_) return;
    room_->refreshUpgrades();
    room_->refreshOpenTiles();
}

}  // namespace halvane
