/*
 * Lets the player page through the room types on offer, read their details and pay for one with
 * tokens, to be built in the ship's selected empty room. refresh fetches the offered types and
 * shows the one at currentIndex_; paging moves that index and refreshes again, and buying reads
 * the type from the same index. Accepting just opens the token chest: the building happens in
 * didCraftTokenSet, which compares the crafted tokens with the cost. Paging, details and accepting
 * first ask lessonLets, so a tutorial lesson can hold them back.
 */
#include "classes/menus/BuildRoomMenu.h"

#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr float kDescriptionWidth = 190;
constexpr float kTokenGap = 4;

}  // namespace

bool BuildRoomMenu::init() {
    if (!PurchaseScreen::init()) return false;
    // The order matters: names are bound before the layout is read, and scaling follows because it
    // works on the nodes that the reading fills in.
    bindLayout();
    if (Node* root = readLayout("BuildRoomMenu", BuildRoomMenuLoader::loader())) {
        addChild(root);
        addDeepBackground(root);
        scaleLayout();
    }
    // Succeeds even if no layout could be read, so the rest of the class has to cope with null
    // members, as scaleLayout and showCost do.
    return true;
}

void BuildRoomMenu::bindLayout() {
    bindMembers({
        {"nextMenuItem", nextItem_},
        {"prevMenuItem", prevItem_},
        {"tokenCostPanel", tokenCostPanel_},
        {"topBarSprite", topBar_},
        {"roomIconSprite", roomIcon_},
        {"roomPreviewSprite", roomPreview_},
        {"titleLabel", titleLabel_},
        {"detailsNode", detailsNode_},
        {"detailsSprite", detailsSprite_},
        {"detailsTop", detailsTop_},
        {"detailsTitleLabel", detailsTitleLabel_},
        {"descLabel", descLabel_},
        {"detailsButton", detailsButton_},
        {"roomTileMapNode", roomTileMapNode_},
    });
    bindSelectors({
        {"prevItem:", [this](Node* sender) { prevItem(sender); }},
        {"nextItem:", [this](Node* sender) { nextItem(sender); }},
        {"showDetails:", [this](Node* sender) { showDetails(sender); }},
    });
}

void BuildRoomMenu::scaleLayout() {
    scaleNodes({topBar_, nextItem_, prevItem_, detailsButton_}, uiScale());
    // Must follow the uniform scaling above, which would otherwise overwrite this width.
    if (topBar_) topBar_->setScaleX(fullWidthScale());
    scaleNodes({roomIcon_, titleLabel_}, largeScale());
    scaleNodes({roomTileMapNode_}, exactScale());
    scaleNodes({detailsSprite_}, 2 * largeScale());
    wrapLabel(descLabel_, kDescriptionWidth);
}

void BuildRoomMenu::onEnter() {
    PurchaseScreen::onEnter();
    startLessonOnFirstVisit(*this, kFirstTimeBuildRooms);
    refresh();
    AVManager::sharedManager()->playMusic("build_crewdetail_menu.mp3", kLoopMusic);
}

// ---- Browsing

std::vector<Ref<HVRoom>> BuildRoomMenu::getOfferedTypes() const {
    // Asked afresh on each call, so the list may differ from the one last shown. That is why both
    // getShownType and refresh check currentIndex_ against its size.
    return GameManager::sharedManager()->availableRoomsWithType(roomTypeName_);
}

HVRoom* BuildRoomMenu::getShownType() const {
    const std::vector<Ref<HVRoom>> types = getOfferedTypes();
    return currentIndex_ < types.size() ? types[currentIndex_].get() : nullptr;
}

void BuildRoomMenu::refresh() {
    // showCost only adds pictures, so the previous type's tokens must go first. This also empties
    // the panel when no room is on offer.
    if (tokenCostPanel_) tokenCostPanel_->removeAllChildren();
    const std::vector<Ref<HVRoom>> types = getOfferedTypes();
    if (types.size() == 1) showNodes({prevItem_, nextItem_}, false);
    showNodes({roomIcon_, roomPreview_}, !types.empty());
    if (types.empty()) {
        setLabel(titleLabel_, "No Available Rooms");
        setLabel(descLabel_, "");
        return;
    }
    // If the list has shrunk, browsing starts over: index 3 with three types left becomes 0.
    if (currentIndex_ >= types.size()) currentIndex_ = 0;
    showType(*types[currentIndex_]);
}

void BuildRoomMenu::showType(HVRoom& type) {
    showPicture(topBar_, formatText("top_bar_%s.png", HVRoom::assignmentNameByType(type.getAssignmentType())));
    showPicture(roomPreview_, type.getPreviewRoomFilename());
    showPicture(roomIcon_, type.getIconFilename());
    floorPlan_.show(type, roomTileMapNode_);
    setLabel(titleLabel_, type.getName());
    setLabel(detailsTitleLabel_, type.getName());
    setLabel(descLabel_, type.getDesc());
    showCost(type.getCostTokenSet());
}

// Lays the tokens out from the right, the last name outermost. With a panel 200 wide and tokens 30
// wide, three of them have their right edges at 200, 166 and 132. A token without a picture leaves
// its place empty.
void BuildRoomMenu::showCost(const std::vector<std::string>& cost) {
    if (!tokenCostPanel_) return;
    const Point rightEnd = tokenCostPanel_->getContentSize().at(1, 0.5f);
    for (std::size_t fromRight = 0; fromRight < cost.size(); ++fromRight) {
        const std::string& name = cost[cost.size() - 1 - fromRight];
        Sprite* token = addPicture(tokenCostPanel_, formatText("%s.png", name), rightEnd, largeScale());
        if (!token) continue;
        // Anchored at the right edge, so the x set below is where the token ends, not its centre.
        token->setAnchorPoint({1, 0.5f});
        token->setPositionX(rightEnd.x - static_cast<float>(fromRight) * (token->boundingBox().size.width + kTokenGap));
    }
}

void BuildRoomMenu::prevItem(Node* sender) {
    if (!lessonLets(*this, {.action = kAllowFlagPrevArrow, .alternative = kAllowFlagAccept})) return;
    PurchaseScreen::prevItem(sender);
    turnPage(false);
}

void BuildRoomMenu::nextItem(Node* sender) {
    if (!lessonLets(*this, {.action = kAllowFlagNextArrow, .alternative = kAllowFlagAccept})) return;
    PurchaseScreen::nextItem(sender);
    turnPage(true);
}

void BuildRoomMenu::turnPage(bool forwards) {
    const std::size_t count = getOfferedTypes().size();
    if (count == 0) return;
    // Going back adds count - 1 because the arithmetic is unsigned and cannot pass below 0. With
    // four types, back from 0 gives 3 and forward from 3 gives 0. The test above keeps the
    // remainder from dividing by zero.
    currentIndex_ = (currentIndex_ + (forwards ? 1 : count - 1)) % count;
    refresh();
}

void BuildRoomMenu::showDetails(Node* sender) {
    if (!lessonLets(*this, {.action = kAllowFlagMenuDetails, .alternative = kAllowFlagAccept})) return;
    // Open details are closed through decline, so the button also steps a lesson that awaits that
    // action.
    isShown(detailsNode_) ? decline(sender) : setDetailsOpen(true);
    playSound("left_right_arrow");
}

// While the details are open, paging and accepting are off, so the type described can be neither
// changed nor bought until they close.
void BuildRoomMenu::setDetailsOpen(bool open) {
    showNodes({detailsNode_}, open);
    showSelected(detailsButton_, open);
    for (MenuItem* arrow : {prevItem_.get(), nextItem_.get()}) {
        if (arrow) arrow->setEnabled(!open);
    }
    showAccept(!open);
}

// Has two meanings: with the details open it closes just them, otherwise it leaves the menu.
// Leaving is refused while the tutorial is both enabled and active; the details can be closed even
// then.
void BuildRoomMenu::decline(Node* /*sender*/) {
    stepLessonIfAwaiting(*this, kAllowFlagMenuTouched);
    playSound("menu_cancel");
    if (isShown(detailsNode_)) {
        stepLessonIfAwaiting(*this, kAllowFlagDecline);
        setDetailsOpen(false);
    } else if (!tutorialManager_->getIsEnabled() || !tutorialManager_->getIsActive()) {
        dismiss();
    }
}

// ---- Buying

void BuildRoomMenu::accept(Node* sender) {
    // busy_ blocks a second purchase until didCraftTokenSet clears it.
    if (!lessonLets(*this, {.action = kAllowFlagAccept}) || busy_) return;
    // With no room on offer there is nothing to pay for.
    const HVRoom* type = getShownType();
    if (!type) return;
    PurchaseScreen::accept(sender);
    openTokenChest(type->getCostTokenSet());
    playSound("menu_ok");
}

// True when every name in the cost finds a token of its own. A found token is erased so that it
// cannot pay twice: a cost of two tac tokens is not met by one tac and one sci. `crafted` is a
// copy, so the caller's list stays whole.
bool BuildRoomMenu::tokenSetEqual(const std::vector<std::string>& cost, std::vector<Token> crafted) {
    for (const std::string& name : cost) {
        const auto match = std::find_if(crafted.begin(), crafted.end(), [&](const Token& t) { return t.name == name; });
        if (match == crafted.end()) return false;
        crafted.erase(match);
    }
    return true;
}

void BuildRoomMenu::didCraftTokenSet(const std::vector<Token>& tokens) {
    // Cleared on success and failure alike, so that the player can try again.
    busy_ = false;
    HVRoom* type = getShownType();
    GameLayer* ship = GameManager::gameLayer();
    HVRoom* emptyRoom = ship ? ship->getSelectedRoom() : nullptr;
    const bool canBuild = type && emptyRoom && tokenSetEqual(type->getCostTokenSet(), tokens);
    // buildRoom can fail too, so its result is tested along with the conditions above. The ship is
    // not null here, since emptyRoom came from it.
    const HVRoom* room = canBuild ? emptyRoom->buildRoom(type, ship->getTileMap(), ship->getWalkableGrid()) : nullptr;
    if (!room) {
        showAccept(true);
        return;
    }
    // Tokens are taken only now that the room stands; the failed path above returns without
    // spending any.
    GameManager::sharedManager()->reduceTokens(tokens);
    tutorialManager_->firstTimeCompleted(kFirstTimeBuildRooms);
    MissionManager::sharedManager()->triggerCondition("room_built", room->getRoomId());
    ship->reloadCombatMenuItems();
    ship->resetGameState();
    dismiss();
}

}  // namespace halvane
