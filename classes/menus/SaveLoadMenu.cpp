/*
 * Lists the saved games and either loads the chosen one or saves over it, depending on the mode
 * fixed at creation. selectedSlot_ ties the parts together: resetMenu and menuAction set it,
 * updateMenu shows its details, and accept loads or saves it. An occupied slot is overwritten
 * after a second accept, with decline as the way out of the question. Saving ends in a notice
 * whose closing leaves the screen. closed_ then keeps accept from acting again, as it does after a
 * successful load.
 */
#include "classes/menus/SaveLoadMenu.h"

#include "classes/hud/DialogOverlay.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/menus/RenamePanel.h"

namespace halvane {

namespace {

// Offered for loading only. In save mode its item is taken off the screen.
constexpr int kAutosaveSlot = 0;
constexpr int kFirstPlayerSlot = 1;
// Far above the question's labels, which are added at 0.
constexpr int kNoticeZ = 920;
constexpr float kNoticeFontSize = 10;
constexpr int kPressedCloudOpacity = 160;
constexpr int kTagAutosaveMark = 1110;
constexpr Point kAutosaveMarkAnchor{0.6f, 0.4f};  // lower left of the item's centre

// The tag is how dropQuestion finds the line again.
struct QuestionLine {
    int tag;
    float height;  // above the centre, of the window
    Color color;
};
// In the order of the texts in askToOverwrite, and as many. In a window 320 high they lie 22
// above, 11 below and 30 below the centre.
constexpr QuestionLine kQuestionLines[] = {
    {1111, 0.06875f, kWhite},
    {1112, -0.034375f, menu_colors::kHighlight},
    {1113, -0.09375f, menu_colors::kHighlight},
};
constexpr float kQuestionWidth = 0.9f;  // of the window

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// Months and years are rounded lengths that don't fit together: 12 months are 360 days, 5 short of
// a year.
constexpr std::int64_t kMonth = 30 * kDay;
constexpr std::int64_t kYear = 365 * kDay;

/// A damaged file may hold any number.
std::int64_t wholeSeconds(double seconds) {
    // Limited before the conversion, because a double too large for the integer type would make
    // the cast undefined. Negative numbers become 0.
    constexpr double kLongest = 1e15;
    return static_cast<std::int64_t>(std::clamp(seconds, 0.0, kLongest));
}

Value savedGameInSlot(int slot) {
    return KVDevice::sharedInstance()->gameDictWithIndex(slot);
}

std::string textOf(const Value& state, const char* key) {
    return state[key].asString("undefined");
}

// The words shown differ from the constants' names: easy reads "Normal" and hard "BlkHole". Any
// other number reads "Beginner".
const char* difficultyOf(const Value& state) {
    switch (state["dflv"].asInt()) {
        case kDifficultyEasy: return "Normal";
        case kDifficultyMedium: return "Heavy";
        case kDifficultyHard: return "BlkHole";
        default: return "Beginner";
    }
}

std::string lastPlayed(const Value& state) {
    // A stamp later than the device's clock gives a negative age, which has its own text.
    return SaveLoadMenu::relativeStringFromSeconds(GameManager::currentTimeStamp() - state["last"].asDouble());
}

}  // namespace

// ---- Times in words

std::string SaveLoadMenu::dateStringFromSeconds(double seconds) {
    // Drops whole days and splits the rest: 3725 seconds give 01:02:05.
    const std::int64_t rest = wholeSeconds(seconds) % kDay;
    return formatText("%02d:%02d:%02d", rest / kHour, rest % kHour / kMinute, rest % kMinute);
}

std::string SaveLoadMenu::relativeStringFromSeconds(double seconds) {
    // Has to come before wholeSeconds, which would turn a negative age into 0 and so into "One
    // second ago".
    if (seconds < 0) return "!In the future!";
    const std::int64_t age = wholeSeconds(seconds);
    // The limits rise from here on, so each test needs just its upper end.
    if (age < 2) return "One second ago";
    if (age < kMinute) return formatText("%d seconds ago", age);
    // Covers 60 to 121 seconds. The plural starts at 122 with "2 minutes ago".
    if (age < 2 * kMinute + 2) return "a minute ago";
    if (age < 45 * kMinute) return formatText("%d minutes ago", age / kMinute);
    if (age < 90 * kMinute) return "an hour ago";
    if (age < kDay) return formatText("%d hours ago", age / kHour);
    if (age < 2 * kDay) return "yesterday";
    if (age < kMonth) return formatText("%d days ago", age / kDay);
    if (age < 2 * kMonth) return "one month ago";
    // 60 days give 2 months and 359 give 11.
    if (age < 12 * kMonth) return formatText("%d months ago", age / kMonth);
    // Starts at 360 days, where the months end, and lasts until day 729.
    if (age < 2 * kYear) return "one year ago";
    return formatText("%d years ago", age / kYear);
}

// ---- Setting up

SaveLoadMenu* SaveLoadMenu::createWithLoad(bool loadMode) {
    // The mode is handed to the initialiser because the slots' state and the first selection
    // already depend on it.
    auto* screen = make<SaveLoadMenu>();
    return screen->initWithLoad(loadMode) ? screen : nullptr;
}

bool SaveLoadMenu::initWithLoad(bool loadMode) {
    if (!LayoutScreen::init()) return false;
    loadMode_ = loadMode;
    // Stands if no saved game is found. Otherwise resetMenu moves it to the newest one.
    selectedSlot_ = loadMode ? kAutosaveSlot : kFirstPlayerSlot;

    bindLayout();
    Node* root = readLayout("SaveLoadMenu", SaveLoadMenuLoader::loader());
    // A screen without its layout still counts as created, but has no slots or details to show.
    if (!root) return true;
    addChild(root);
    addCoveringBackground(root, -1);

    resetMenu();
    // The item leaves the screen, but its entry in slotItems_ stays, so the loops over the slots
    // still meet it.
    if (!loadMode && slotItems_[kAutosaveSlot]) slotItems_[kAutosaveSlot]->removeFromParent();
    scaleLayout();
    showNodes({confirmLayer_}, false);
    return true;
}

// The place in slotItems_ is the slot's number, which resetSlotItem also writes into the item's
// tag.
void SaveLoadMenu::bindLayout() {
    bindMembers({
        {"autoSaveItem", slotItems_[0]},
        {"saveSlot1Item", slotItems_[1]},
        {"saveSlot2Item", slotItems_[2]},
        {"saveSlot3Item", slotItems_[3]},
        {"toggleCloudSavesItem", cloudItem_},
        {"infoNode", infoNode_},
        {"detailsSprite", detailsSprite_},
        {"bodySprite", bodySprite_},
        {"headSprite", headSprite_},
        {"titleLabel", titleLabel_},
        {"shipTitleLabel", details_[kShip].caption},
        {"shipNameLabel", details_[kShip].value},
        {"captainTitleLabel", details_[kCaptain].caption},
        {"captainNameLabel", details_[kCaptain].value},
        {"locationTitleLabel", details_[kLocation].caption},
        {"locationNameLabel", details_[kLocation].value},
        {"elapsedTitleLabel", details_[kElapsed].caption},
        {"elapsedNameLabel", details_[kElapsed].value},
        {"lastPlayedTitleLabel", details_[kLastPlayed].caption},
        {"lastPlayedNameLabel", details_[kLastPlayed].value},
        {"noSaveDataLabel", noSaveDataLabel_},
        {"confirmBgLayer", confirmLayer_},
        {"confirmBgSprite", confirmSprite_},
        {"confirmWhiteLabel", confirmWhiteLabel_},
        {"confirmYellowLabel", confirmYellowLabel_},
    });
    bindSelectors({
        {"menuAction:", [this](Node* sender) { menuAction(sender); }},
        {"toggleCloudSaves:", [this] { toggleCloudSaves(); }},
    });
}

void SaveLoadMenu::scaleLayout() {
    scaleNodes({infoNode_, titleLabel_, noSaveDataLabel_}, exactFactor());
    scaleNodes({detailsSprite_}, exactScale() * 2);
    scaleNodes({confirmSprite_, confirmWhiteLabel_, confirmYellowLabel_, cloudItem_}, largeScale());
    // Follows the common scaling, which would otherwise undo the doubled width.
    if (confirmSprite_) confirmSprite_->setScaleX(largeScale() * 2);
    if (confirmWhiteLabel_) confirmWhiteLabel_->setAlignment(TextAlignment::Center);
    scaleNodes({bodySprite_}, contentScale() * 3);
    for (const Detail& detail : details_) scaleNodes({detail.caption, detail.value}, contentScale());
}

void SaveLoadMenu::onEnter() {
    LayoutScreen::onEnter();
    // By now initWithLoad has chosen the slot, so this fills in the title and the details for it.
    updateMenu();
}

// ---- The slots

void SaveLoadMenu::resetMenu() {
    // Sets up the items again from the stored games, which may differ after the cloud switch is
    // turned. Then it selects the newest game.
    for (int slot = 0; slot < KVDevice::kSlotCount; ++slot) resetSlotItem(slot);
    if (loadMode_) markAutosaveItem();

    const int newest = KVDevice::sharedInstance()->mostRecentSaveShipIndex();
    // A negative index means that there is no saved game. The selection stays as it was, and in
    // save mode updateMenu shows the accept button again.
    if (newest < 0) {
        showAccept(false);
        return;
    }
    // Saving must not aim at the autosave: if that is the newest (0), slot 1 is chosen instead. A
    // newest slot 2 stays 2 in both modes.
    selectedSlot_ = loadMode_ ? newest : std::max(newest, kFirstPlayerSlot);
    highlightSelectedSlot();
}

void SaveLoadMenu::resetSlotItem(int slot) {
    MenuItemSprite* item = slotItems_[slot];
    if (!item) return;
    item->setTag(slot);
    item->setScale(exactScale() * 2);

    const bool filled = savedGameInSlot(slot)["st"].isDict();
    // An empty slot can be saved to but not loaded.
    const bool enabled = filled || !loadMode_;
    const std::string picture = filled ? "nav-ui-mission-blue" : "nav-ui-mission-disabled";
    showPicture(item->getNormalImage(), picture + ".png");
    // Just an item that can be pressed gets the lit picture, so an empty slot lights up in save
    // mode alone.
    showPicture(item->getSelectedImage(), picture + (enabled ? "-on.png" : ".png"));
    showPicture(item->getDisabledImage(), "nav-ui-mission-disabled.png");
    item->setEnabled(enabled);
}

void SaveLoadMenu::markAutosaveItem() {
    MenuItem* item = slotItems_[kAutosaveSlot];
    if (!item) return;
    // resetMenu runs again after each turn of the cloud switch. Without this the marks would pile
    // up.
    item->removeChildByTag(kTagAutosaveMark);
    Label* mark = BitmapLabel::create("A", fonts::kSmallShadow, item->getContentSize().width, TextAlignment::Center);
    mark->setAnchorPoint(kAutosaveMarkAnchor);
    mark->setPosition(item->getContentSize().center());
    item->addChild(mark, 1, kTagAutosaveMark);

    if (KVDevice::sharedInstance()->getSupportsCloudSaves() && slotItems_[1] && slotItems_[2]) {
        const Point first = slotItems_[1]->getPosition();
        // Puts the item one slot's distance to the left of slot 1, at the same height: with slots
        // 1 and 2 at x 100 and 150 it lands at 50. Its own position isn't used, so repeating this
        // doesn't move it further.
        item->setPosition(first - Point(slotItems_[2]->getPosition().x - first.x, 0));
    }
}

void SaveLoadMenu::highlightSelectedSlot() {
    for (MenuItem* item : slotItems_) {
        // Compares the tags from resetSlotItem, which must have run before.
        if (item) showSelected(item, item->getTag() == selectedSlot_);
    }
}

void SaveLoadMenu::menuAction(Node* slotItem) {
    // The answer to the question must go to the slot that it was asked about.
    if (!isAskingToOverwrite()) {
        selectedSlot_ = slotItem->getTag();
        playSound("left_right_arrow");
        updateMenu();
    }
    // Also runs while the question is open, so that a pressed item falls back to the look of the
    // unchanged selection.
    highlightSelectedSlot();
}

void SaveLoadMenu::toggleCloudSaves() {
    // Refused during the question too, because resetMenu could move the selection to a slot that
    // the player wasn't asked about.
    if (!KVDevice::sharedInstance()->getSupportsCloudSaves() || isAskingToOverwrite()) return;
    HVGlobals::CloudSavesOn = !HVGlobals::CloudSavesOn;
    HVGlobals::save();
    // Comes before updateMenu, which shows the slot that is selected here.
    resetMenu();
    updateMenu();
}

// ---- The details

std::string SaveLoadMenu::updateCloudSwitch() {
    if (!KVDevice::sharedInstance()->getSupportsCloudSaves()) {
        showNodes({cloudItem_}, false);
        return "";
    }
    if (cloudItem_ && cloudItem_->getNormalImage() && cloudItem_->getSelectedImage()) {
        const char* picture = HVGlobals::CloudSavesOn ? "icloud_on.png" : "icloud_off.png";
        // The pressed state uses the same picture and differs in its opacity alone.
        cloudItem_->getSelectedImage()->setOpacity(kPressedCloudOpacity);
        showPicture(cloudItem_->getNormalImage(), picture);
        showPicture(cloudItem_->getSelectedImage(), picture);
    }
    return HVGlobals::CloudSavesOn ? "[CLOUD]" : "[LOCAL]";
}

void SaveLoadMenu::updateMenu() {
    // Gives "- [CLOUD] Auto Load -" or "- [LOCAL] Save Slot 02 -". The autosave's format has no
    // place for the number, which is passed all the same.
    const char* format = selectedSlot_ == kAutosaveSlot ? "- %s Auto %s -" : "- %s %s Slot %02d -";
    setLabel(titleLabel_, formatText(format, updateCloudSwitch(), loadMode_ ? "Load" : "Save", selectedSlot_));

    const Value savedGame = savedGameInSlot(selectedSlot_);
    const bool filled = savedGame["st"].isDict();
    // Shows the button but never hides it. For loading without any saved game, resetMenu has
    // hidden it.
    if (filled || !loadMode_) showAccept(true);
    showPicture(detailsSprite_, filled ? "save_bg.png" : "save_bg_grey.png");
    showNodes({bodySprite_, headSprite_}, filled);
    for (const Detail& detail : details_) showNodes({detail.caption, detail.value}, filled);
    showNodes({noSaveDataLabel_}, !filled);
    // An empty slot keeps the old texts in its labels, which are hidden by now.
    if (filled) showDetails(savedGame);
}

void SaveLoadMenu::showDetails(const Value& savedGame) {
    const Value& state = savedGame["st"];
    setLabel(details_[kShip].value, formatText("%s [%s]", textOf(state, "shnm"), difficultyOf(state)));
    setLabel(details_[kCaptain].value, textOf(state, "cap"));
    setLabel(details_[kLocation].value, textOf(state, "loc"));
    // Without a stored time this reads 00:00:01.
    setLabel(details_[kElapsed].value, dateStringFromSeconds(state["time"].asDouble(1)));
    setLabel(details_[kLastPlayed].value, lastPlayed(state));

    for (const Value& member : savedGame["shp"]["shp"]["crw"].items()) {
        const auto word = [&member](const char* key) { return lowercaseString(member[key].asString("FAILED LOAD")); };
        // The crew list is searched for the member marked as captain, whose two words choose the
        // portrait. Other members are passed over.
        if (member["cap"].asBool()) showCaptain(bodySprite_, headSprite_, word("gn"), word("sk"));
    }
}

// ---- Loading and saving

void SaveLoadMenu::accept(Node* sender) {
    if (closed_) return;
    LayoutScreen::accept(sender);
    if (loadMode_) {
        // Stays false after a failed load, so the player can pick another slot or try again.
        closed_ = GameManager::sharedManager()->loadGameWithIndex(selectedSlot_);
        if (closed_) playSound("menu_ok");
        return;
    }
    const Value state = savedGameInSlot(selectedSlot_)["st"];
    // The last condition makes a second accept the "yes" to the question. An empty slot, or a
    // layout without the question's layer, is saved to at once.
    if (state.isDict() && confirmLayer_ && !isAskingToOverwrite()) {
        askToOverwrite(state);
    } else {
        saveGameInSlot(selectedSlot_);
    }
}

void SaveLoadMenu::askToOverwrite(const Value& state) {
    // The layout's own two labels give way to the three lines made here.
    showNodes({confirmWhiteLabel_, confirmYellowLabel_}, false);
    const std::string texts[] = {"Are you sure you want to overwrite this saved game?",
                                 formatText("%s (%s)", textOf(state, "shnm"), difficultyOf(state)), lastPlayed(state)};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const QuestionLine& line = kQuestionLines[i];
        Label* label =
            BitmapLabel::create(texts[i], fonts::kSmall, kQuestionWidth * winSize().width, TextAlignment::Center);
        label->setScale(exactScale() * 2);
        label->setColor(line.color);
        // The heights are shares of the window, counted from its centre: 0.5 + 0.06875 puts the
        // first line a little above it.
        label->setPosition(winSize().at(0.5f, 0.5f + line.height));
        addChild(label, 0, line.tag);
    }
    confirmLayer_->setVisible(true);
}

// Undoes askToOverwrite but leaves selectedSlot_ alone, so the same slot can be accepted again.
void SaveLoadMenu::dropQuestion() {
    for (const QuestionLine& line : kQuestionLines) removeChildByTag(line.tag);
    showNodes({confirmLayer_}, false);
}

// Success and failure differ in the notice's text. Closing it calls dialogDidClose and leaves the
// screen in both cases.
void SaveLoadMenu::saveGameInSlot(int slot) {
    const bool saved = GameManager::sharedManager()->saveGameWithIndex(slot);
    notice_ = DialogOverlay::create(this, {saved ? "GAME SAVED!" : "GAME FAILED TO SAVE! PLEASE TRY AGAIN"}, {}, {}, {},
                                    false, kNoticeFontSize, TextAlignment::Center);
    addChild(notice_, kNoticeZ);
}

void SaveLoadMenu::dialogDidClose(DialogOverlay* /*dialog*/) {
    dismiss();
    closed_ = true;
}

// The first press takes back an open question, and without one the screen is left.
void SaveLoadMenu::decline(Node* sender) {
    LayoutScreen::decline(sender);
    if (isAskingToOverwrite()) {
        dropQuestion();
    } else {
        dismiss();
    }
}

bool SaveLoadMenu::keypadDown(int keyCode) {
    // Swallows the keys while the notice is up, so that the screen can't react beneath it. Before
    // the first save notice_ is null, which isOpen allows for.
    return !isOpen(notice_) && LayoutScreen::keypadDown(keyCode);
}

}  // namespace halvane
