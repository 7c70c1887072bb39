// A battle's start and end with its victory summary, and the dialogs and hails that scripts open.
#include "classes/characters/CrewMember.h"
#include "classes/hud/DialogOverlay.h"
#include "classes/hud/TopBarOverlay.h"
#include "classes/hud/VictoryOverlay.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/objects/HVWeapon.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

constexpr int kVictoryZ = 600;
constexpr float kVictoryDepth = 980;
constexpr float kDialogFontSize = 10;

/// The summary's keys for the skill lines, in the order of `skillLines`.
constexpr const char* kSkillKeys[] = {"skillEng", "skillSci", "skillTac"};

std::array<float, 3> skillLines(const CrewMember& crew) {
    const HVResource& levels = crew.getSkillLevels();
    return {levels.getEng(), levels.getSci(), levels.getTac()};
}

/// The part of a summary entry that says who it is about.
Value identityCard(const CrewMember& crew) {
    return Value::dict({{"bodyFrame", crew.bodyStandFrameName()},
                        {"headFrame", crew.headStandFrameName()},
                        {"fullName", crew.fullName()},
                        {"rankName", game()->getRanks().at(crew.getCurrentRank())["name"].asString()}});
}

/// Runs at the start of the first battle only.
void startBattleTutorial() {
    if (!tutorial()->getIsEnabled() || !tutorial()->firstTime(kFirstTimeBattleTutorial)) return;
    missions()->insertEvents(tutorial()->tutorialSequenceBattle());
    tutorial()->setIsActive(true);
    tutorial()->firstTimeCompleted(kFirstTimeBattleTutorial);
}

}  // namespace

// ---- The start

void GameLayer::startShipCombatWithDict(const Value& battle) {
    cutscene_.battleIntro = true;
    beginCutscene();
    pauseGameActions();
    game()->setCurrentBattleInfo(battle);
    setCurrentEnemyShip(HVShip::shipWithDict(battle["ship_config"]));

    audio()->resetMusicQueue();
    setLastBattleFilename("");
    playBackgroundMusicForBattle();

    if (combat_.enemyShip->getShellName().empty()) {
        setupEnemyShipWithShellCCBI(combat_.enemyShip->getShellCCBI());
    } else {
        setupEnemyShipWithShellName(combat_.enemyShip->getShellName());
    }

    showBattleAlarm();
    battle["show_cutscene"].asBool(true) ? showBattleTitle() : startBattleEndCutscene();
    // Finds the battle track playing. A battle that began at once may already have been ended by its script.
    if (combat_.active || cutscene_.battleIntro) playBackgroundMusicForBattle();
}

void GameLayer::startBattleEndCutscene() {
    combat_.active = true;
    crewSnapshot_.clear();
    for (const CrewMember* crew : game()->getCrewMembers()) {
        if (!crew->actionable()) continue;
        crewSnapshot_.push_back({crew->getGuid(), identityCard(*crew), skillLines(*crew), crew->xp()});
    }

    if (Node* stats = getChildByTag(kTagShipStats)) stats->setVisible(true);
    if (combat_.enemyShip) hud_.topBar->setInfoWithEnemyShip(combat_.enemyShip);
    game()->getShipStats()->setEnergyToMaximum();
    for (HVWeapon* weapon : game()->getCombatWeapons()) weapon->setCharge(0);
    reloadCombatMenuItems();
    resumeGameActions();
    showControlMenu(false);

    startBattleTutorial();
    endCutscene();
    camera()->popState();
    missions()->nextEvent();
}

// ---- The end

void GameLayer::endCombat(bool showVictory) {
    combat_.active = false;
    missions()->setVictoryConditionBattleEnabled(false);
    missions()->setVictoryConditionCountdownEnabled(false);
    endBoarding();
    removeIncomingFire();
    // What is left of a long volley would otherwise hit the next enemy.
    removeAll(combat_.shots);

    setCurrentEnemyShip(nullptr);
    hud_.topBar->showCombatInfo(false);
    updateTopBar();
    setupEnemyShipWithShellName("");
    removeChild(combat_.menu);
    setCombatMenu(nullptr);
    updateCountdown(0);
    game()->getShipStats()->setEnergyToMaximum();
    reloadCombatMenuItems();
    setLastBattleFilename("");

    if (showVictory) {
        setArrivalMusicName("victory.mp3");
        restartMusicForCurrentState();
        showVictoryOverlay();
    }
    audio()->queueMusic(ambientMusicName(), kLoopMusic);
}

void GameLayer::endShipCombat() {
    setCommandMode(kCommandModeNormal);
    resumeGameActions();
}

void GameLayer::showVictoryOverlay() {
    openVictoryOverlay(crewSummaryInfo());
    // A mission may pay without a battle, and its summary must not list the last battle's dead again.
    crewSnapshot_.clear();
}

void GameLayer::openVictoryOverlay(const Value& crewSummary) {
    gameMenuDismissAction();
    showControlMenu(false);

    VictoryOverlay* summary = VictoryOverlay::create();
    if (!summary) {
        didCloseVictoryOverlay(nullptr);  // a script may be waiting for it
        return;
    }
    summary->setCrewSummaryInfo(crewSummary);
    summary->setDelegate(this);
    summary->setVertexZ(kVictoryDepth);
    if (const Value& rewards = missions()->getVictoryRewards()) summary->setRewardTokens(rewards);
    addChild(summary, kVictoryZ, kTagVictoryOverlay);

    gameScene_->hideButtonsDuringCutscene();
    pauseGameActions();
}

Value GameLayer::crewSummaryInfo() const {
    Value summary = Value::array();
    for (const CrewSnapshot& before : crewSnapshot_) {
        const CrewMember* crew = game()->crewByGuid(before.guid);
        if (!crew || crew->isDyingOrDead()) {
            const Value entry = before.card.shallowCopy();
            entry.set("isDead", true);
            summary.push(entry);
            continue;
        }
        const float xpGain = std::ceil(crew->xp() - before.xp);
        if (xpGain <= 0) continue;

        const Value entry = identityCard(*crew);
        const std::array<float, 3> skills = skillLines(*crew);
        for (std::size_t line = 0; line < skills.size(); ++line) {
            entry.set(kSkillKeys[line], skills[line]);
            entry.set(formatText("%sLevelGained", kSkillKeys[line]), skills[line] - before.skills[line] >= 1);
        }
        entry.set("xpGain", xpGain);
        entry.set("isDead", false);
        summary.push(entry);
    }
    return summary;
}

void GameLayer::didCloseVictoryOverlay(VictoryOverlay* /*overlay*/) {
    missions()->triggerCondition("victory_closed");
    resumeGameActions();
    gameScene_->showButtonsAfterCutscene();
}

void GameLayer::gameOver(const std::string& type) {
    game()->gameOverWithType(type);
}

// ---- Dialogs and hails

void GameLayer::showDialog(const std::vector<std::string>& messages, const Value& choices, const std::string& bodyFrame,
                           const std::string& headFrame, bool typing) {
    // An empty name stands for none: the script's own dialogs ask for some member of the crew by name.
    const auto frame = [](const std::string& name) { return name.empty() ? std::nullopt : std::optional(name); };
    presentDialog(DialogOverlay::create(this, messages, choices, frame(bodyFrame), frame(headFrame), false,
                                        kDialogFontSize, TextAlignment::Left),
                  typing);
}

void GameLayer::presentDialog(DialogOverlay* dialog, bool typing) {
    if (!dialog) return;
    resetGameState();
    gameScene_->hideButtonsDuringCutscene();
    pauseGameActions();
    // Last, because a dialog without pages closes as it enters the stage, and must find something to undo.
    dialog->setAnimateLetters(typing);
    addChild(dialog, kOverlayDepth, kTagDialog);
}

void GameLayer::dialogDidClose(DialogOverlay* /*dialog*/) {
    missions()->triggerCondition("dialog_closed");
    getPanZoomLayer()->resetTouches();
    resumeGameActions();
    gameScene_->showButtonsAfterCutscene();
}

void GameLayer::showHailWithDict(const Value& hail) {
    gameMenuDismissAction();
    hideCommandMenu();
    showControlMenu(false);
    gameScene_->showHailWithDict(hail, this);
}

void GameLayer::didCloseHailOverlay(HailOverlay* /*overlay*/) {
    // A side tab can open a hail over a mini-game or a cutscene, which bring the ship back when they end.
    if (!inCutscene() && !gameScene_->getChildByTag(kTagMiniGame)) showShip();
    missions()->triggerCondition("hail_closed");
}

}  // namespace halvane
