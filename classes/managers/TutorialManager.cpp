/*
 * Holds the one-time flags and turns some of them into hint cards, and supplies the tutorial
 * scripts. firstTimeDialog uses up a flag and schedules openHintCard, which puts the card on the
 * game layer and pauses the game; overlayDidClose resumes it when the last open card is gone. The
 * flags travel to and from a saved game as a text of ones and zeros through dataDict and loadDict.
 */
#include "classes/managers/TutorialManager.h"

#include "classes/hud/TutorialOverlay.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"
#include "classes/scenes/GameScene.h"

namespace halvane {
namespace {

// The names by which scripts refer to player actions. A flag without an entry here cannot be
// looked up by name.
constexpr std::pair<std::string_view, AllowFlag> kActionNames[] = {
    {"accept", kAllowFlagAccept},
    {"decline", kAllowFlagDecline},
    {"nextprev", kAllowFlagNextPrev},
    {"nextarrow", kAllowFlagNextArrow},
    {"prevarrow", kAllowFlagPrevArrow},
    {"touch", kAllowFlagTouch},
    {"crew_select", kAllowFlagCrewSelect},
    {"crew_assign", kAllowFlagCrewAssign},
    {"emptyroom_select", kAllowFlagEmptyRoomSelect},
    {"buildroom_select", kAllowFlagBuildRoomSelect},
    {"room_select", kAllowFlagRoomSelect},
    {"nav_menu", kAllowFlagNavMenu},
    {"nav_galaxy_select", kAllowFlagNavGalaxySelect},
    {"nav_system_select", kAllowFlagNavSystemSelect},
    {"nav_location_select", kAllowFlagNavLocationSelect},
    {"token_dropped", kAllowFlagTokenDropped},
    {"menu_main_select", kAllowFlagMenuMainSelect},
    {"menu_hire_select", kAllowFlagMenuHireSelect},
    {"menu_nav_select", kAllowFlagMenuNavSelect},
    {"menu_options_select", kAllowFlagMenuOptionsSelect},
    {"menu_touched", kAllowFlagMenuTouched},
    {"menu_details", kAllowFlagMenuDetails},
};

/// The keys of the hint table. Flags that are not listed only record a first visit.
constexpr std::pair<FirstTimeFlag, std::string_view> kHintNames[] = {
    {kFirstTimeDeath, "Death"},
    {kFirstTimeAmmoProduced, "AmmoProduced"},
    {kFirstTimeDodgeCharged, "DodgeCharged"},
    {kFirstTimeFire, "Fire"},
    {kFirstTimeCrewInjured, "CrewInjured"},
    {kFirstTimeEnemyInvading, "EnemyInvading"},
    {kFirstTimeRankUp, "RankUp"},
    {kFirstTimeShieldCharged, "ShieldCharged"},
    {kFirstTimeVacuum, "Vacuum"},
    {kFirstTimeWeaponCharged, "WeaponCharged"},
    {kFirstTimeLevelUp, "LevelUp"},
    {kFirstTimeMinigameLaser, "MinigameLaser"},
    {kFirstTimeMinigamePlasma, "MinigamePlasma"},
    {kFirstTimeMinigameMachinegun, "MinigameMachinegun"},
};

// tutorialSequence joins the events in this order, so moving a file moves its steps in the
// tutorial.
constexpr std::string_view kTutorialFiles[] = {
    "tutorial-startup.plist", "tutorial-captain.plist",  "tutorial-buildrooms.plist", "tutorial-hire-assign.plist",
    "tutorial-nav.plist",     "tutorial-mission1.plist", "tutorial-shutdown.plist",
};

constexpr float kHintDelaySeconds = 3;  // lets the player see what the hint is about
constexpr int kZFirstCard = 960;
// Raise this when the meaning of the saved flags changes: loadDict ignores a record with another
// number.
constexpr int kRecordVersion = 2;

}  // namespace

TutorialManager* TutorialManager::sharedManager() {
    static TutorialManager manager;
    return &manager;
}

TutorialManager::TutorialManager() : firstTimeDialogs_(loadPropertyList("firsttime-events.plist")) {
    resetManager();
}

AllowFlag TutorialManager::allowFlagName(std::string_view name) {
    for (const auto& [actionName, flag] : kActionNames) {
        if (actionName == name) return flag;
    }
    // This value means that there is no gate, so a step that awaits an unknown name refuses
    // nothing.
    return kAllowFlagNone;
}

void TutorialManager::firstTimeDialog(FirstTimeFlag flag) {
    if (!firstTime(flag)) return;
    // Marked before the delay, not when the card opens, so that the same event happening again
    // within those three seconds does not schedule a second card. Without a game layer the flag is
    // used up all the same.
    firstTimeCompleted(flag);
    if (GameLayer* view = GameManager::gameLayer()) {
        view->runAction(callAfter(kHintDelaySeconds, [this, flag] { openHintCard(flag); }));
    }
}

TutorialOverlay* TutorialManager::createHintCard(FirstTimeFlag flag, bool raised) const {
    for (const auto& [hintFlag, name] : kHintNames) {
        if (hintFlag != flag) continue;
        const Value& hint = firstTimeDialogs_[name];
        return TutorialOverlay::createWithFrameName(hint["image"].asString(), hint["text"].asString(), raised);
    }
    return nullptr;
}

void TutorialManager::openHintCard(FirstTimeFlag flag) {
    // Looked up afresh, as this runs some seconds after the hint was requested.
    GameLayer* view = GameManager::gameLayer();
    TutorialOverlay* card = view ? createHintCard(flag, true) : nullptr;
    if (!card) return;

    // Drops cards that are gone or sit on another layer; they would otherwise count as lying above
    // the new one.
    std::erase_if(openCards_, [view](const auto& open) { return !open || open->getParent() != view; });
    // A later card lies under the earlier ones, so its button must wait behind theirs too.
    const int cardsAbove = static_cast<int>(openCards_.size());
    // The first card gets the base priority and height 960, a second one opened over it the base
    // plus 1 and height 959.
    card->getButtonMenu()->setTouchPriority(HVLayer::kScreenTouchPriority + cardsAbove);
    card->setDelegate(this);
    view->addChild(card, kZFirstCard - cardsAbove);
    openCards_.emplace_back(card);

    view->gameMenuDismissAction();
    view->showControlMenu(false);
    view->resetGameState();
    if (GameScene* scene = view->getGameScene()) scene->hideButtonsDuringCutscene();
    view->pauseGameActions();
}

void TutorialManager::overlayDidClose(TutorialOverlay* card) {
    std::erase_if(openCards_, [card](const auto& open) { return !open || open.get() == card; });
    GameLayer* view = GameManager::gameLayer();
    // The game stays paused while another card is open: with two cards, closing the first leaves
    // one in the list and returns here.
    if (!openCards_.empty() || !view) return;

    if (KVLayerPanZoom* panZoom = view->getPanZoomLayer()) panZoom->resetTouches();
    view->resumeGameActions();
    if (GameScene* scene = view->getGameScene()) scene->showButtonsAfterCutscene();
}

void TutorialManager::dialogDidClose() {
    if (GameLayer* view = GameManager::gameLayer()) view->resumeGameActions();
}

Value TutorialManager::tutorialSequence() const {
    Value joined = Value::array();
    for (const std::string_view file : kTutorialFiles) {
        const Value events = loadPropertyList(file);
        for (const Value& event : events.items()) joined.push(event);
    }
    return joined;
}

Value TutorialManager::tutorialSequenceBattle() const {
    return loadPropertyList("tutorial-battle.plist");
}

Value TutorialManager::dataDict() const {
    std::string flags;
    // A one means that the first time is still to come. The character's position is the flag's
    // value, so with only kFirstTimeRoomDetails done the text begins with "1011".
    for (std::size_t i = 0; i < pending_.size(); ++i) flags += pending_[i] ? '1' : '0';
    return Value::dict({{"v", kRecordVersion}, {"first_time_flags", flags}});
}

void TutorialManager::loadDict(const Value& record) {
    const std::string flags = record["first_time_flags"].asString();
    // A refused record leaves the present flags as they are. With 64 flags, a text of 63
    // characters is the shortest accepted.
    if (record["v"].asInt() != kRecordVersion || flags.size() < pending_.size() - 1) return;
    // Anything but a one counts as done, and so does a position past the end: after a text of 63
    // characters, flag 63 is done.
    for (std::size_t i = 0; i < pending_.size(); ++i) pending_[i] = i < flags.size() && flags[i] == '1';
}

}  // namespace halvane
