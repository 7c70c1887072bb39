/*
 * Drives the game from its title to the end of a level through an on-screen player that taps and
 * presses keys on the headless host. The loop in play() alternates between watching, which turns
 * script position, crew state and completed missions into flags, and acting, which hands the turn
 * to the handler of the screen now on top. Handlers report failure by filling problem_, which
 * play() reads on its next pass and turns into an outcome, with defeated_ deciding between a
 * defeat and a stall. Time is the host's for patience and pauses, but the game's own for mission
 * reports and the watch over dying characters.
 */
#include "tools/autoplay/Player.h"

#include <filesystem>
#include <ostream>

#include "classes/KVDevice.h"
#include "classes/ai/AISquad.h"
#include "classes/characters/CrewMember.h"
#include "classes/hud/DialogOverlay.h"
#include "classes/hud/HailOverlay.h"
#include "classes/hud/TokenChestOverlay.h"
#include "classes/hud/TutorialOverlay.h"
#include "classes/hud/VictoryOverlay.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/BuildRoomMenu.h"
#include "classes/menus/CrewCreatorMenu.h"
#include "classes/menus/DifficultyMenu.h"
#include "classes/menus/GameOverMenu.h"
#include "classes/menus/HireMenu.h"
#include "classes/menus/MainMenu.h"
#include "classes/menus/NavigationMenu.h"
#include "classes/menus/RoomDetailsMenu.h"
#include "classes/menus/ShipBuilderMenu.h"
#include "classes/menus/TutorialSkipMenu.h"
#include "classes/minigames/MiniGameBase.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVWeapon.h"
#include "classes/scenes/GameLayer.h"
#include "tools/autoplay/Screen.h"

namespace halvane {
namespace {

// Indexed by options_.difficulty through at(), so a difficulty above 3 throws. The order has to
// match the numbers used elsewhere here: onNewGameScreens() treats 3 as Black Hole, and choose()
// multiplies by the same number.
constexpr std::array kDifficultyNames{"Beginner", "Normal", "Heavy", "Black Hole"};
/// Game seconds to let pass when there is nothing to do; short enough not to miss a ball in a mini-game.
constexpr float kIdleSeconds = 0.1f;
/// Game seconds after which somebody still dying has been forgotten: the longest revive window and the fade, twice.
constexpr double kLongestDyingSeconds = 120;
/// The seeds that make one round of runs on a difficulty.
constexpr std::size_t kSeedsPerDifficulty = 10;
/// After a tap on a screen, for its buttons to settle.
constexpr float kSettleSeconds = 0.3f;

// Rounds to whole seconds first and then splits them: 3725.4 becomes 3725, which gives 1 hour, 62
// % 60 = 2 minutes and 5 seconds, printed as 1:02:05.
std::string clock(double seconds) {
    const long whole = std::lround(seconds);
    return formatText("%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace

// The options are copied, because onTitle() clears options_.resume once it is used up. The host
// and the stream are held by reference and have to outlive the player.
Player::Player(HeadlessHost& host, const Options& options, std::ostream& out)
    : host_(host), options_(options), out_(out), dice_(options.seed) {}

// Runs until one of the outcomes is reached. autosaveTime() is read before the loop, so that a
// save written during the run can be told from one that was already there.
Player::Outcome Player::play() {
    lastProgressAt_ = host_.now();
    autosaveAtStart_ = autosaveTime();
    while (true) {
        if (host_.hasTerminated()) {
            problem_ = "the game quit";
            return Outcome::kStuck;
        }
        // During a change of scene there may be nothing to look at or tap, so the host only steps.
        // Neither progress nor patience is checked on such a pass.
        if (Director::shared().isChangingScene() || !Director::shared().getRunningScene()) {
            host_.step();
            continue;
        }
        // Watching comes before the tests below, since it sets finished_ and missionDone_ and
        // moves lastProgressAt_. Acting on an older look could report a stall just after the
        // script had moved on.
        watchProgress();
        if (finished_) return Outcome::kFinished;
        // A fresh process goes on from the autosave once the script is over: the last mission's goes on to the end.
        if (missionDone_ && options_.stopAfterMission && !MissionManager::sharedManager()->isActive() &&
            autosaveIsNew()) {
            return Outcome::kMissionDone;
        }
        // Still set when a retry limit is reached or when no save turns up after a defeat, because
        // defeated_ is cleared only once the title offers the save to resume.
        if (!problem_.empty()) return defeated_ ? Outcome::kDefeated : Outcome::kStuck;
        if (host_.now() - lastProgressAt_ > options_.patienceSeconds) {
            describeStall();
            return Outcome::kStuck;
        }
        // A handler that returns true gets no idle wait here, so it must let host time pass by
        // itself, as the tap helpers do. Otherwise the loop would spin at one moment, and patience
        // would not run out.
        if (!act()) host_.wait(kIdleSeconds);
    }
}

void Player::describeStall() {
    const MissionManager* missions = MissionManager::sharedManager();
    GameManager* game = GameManager::sharedManager();
    const GameLayer* view = GameManager::gameLayer();
    // Assigned here and appended to from then on, so the cause stands first and the state of the
    // ship follows it.
    problem_ = missions->isActive() ? "no progress; the script waits on " + missions->describeCurrentEvent()
                                    : "no progress; no script runs, and the autoplayer found nowhere to go";
    int enemies = 0;
    for (const Character* enemy : game->getEnemies()) {
        // The list can hold friendly or dead characters too. All of them are described, but only
        // hostile ones still alive enter the count in the closing line.
        enemies += enemy->getIsEnemy() && !enemy->getIsDead() ? 1 : 0;
        problem_ +=
            formatText("\n  %s hp %.0f at %.0f,%.0f%s%s%s", enemy->getCharacterId(), enemy->getHp(),
                       enemy->getCurrentTile().x, enemy->getCurrentTile().y, enemy->actionable() ? "" : ", cannot act",
                       enemy->getParent() ? "" : ", off the map", enemy->getIsEnemy() ? "" : ", friendly");
        // Compares by address whether this enemy is also among the game's characters, which shows
        // when the two lists disagree.
        const auto& everyone = game->getCharacters();
        const bool listed =
            std::any_of(everyone.begin(), everyone.end(), [&](const Ref<Character>& c) { return c.get() == enemy; });
        problem_ += formatText(" %s, running %d, paused %d", listed ? "listed" : "unlisted", enemy->isRunning(),
                               enemy->getIsPaused());
        problem_ +=
            formatText(" dying %d, countdown %.1f, fading %zu", enemy->getIsDying(), enemy->getReviveCountdown(),
                       enemy->getBodySprite() ? enemy->getBodySprite()->numberOfRunningActions() : 0);
        // An enemy may have no squad; the plan is then printed as -1 and its destination as 0,0.
        const AISquad* squad = enemy->getCurrentSquad();
        problem_ +=
            formatText(", command %d, aims at %.0f,%.0f, squad plan %d to %.0f,%.0f, tile %s",
                       static_cast<int>(enemy->getCurrentCommand()), enemy->getTargetTile().x, enemy->getTargetTile().y,
                       squad ? static_cast<int>(squad->getCurrentAction()) : -1,
                       squad ? squad->getCurrentDestination().x : 0, squad ? squad->getCurrentDestination().y : 0,
                       view && view->isWalkable(enemy->getCurrentTile()) ? "walkable" : "not walkable");
    }
    for (const CrewMember* crew : game->getCrewMembers()) {
        problem_ +=
            formatText("\n  crew %s at %.0f,%.0f, kind %d, command %d%s, post %s%s", crew->getCharacterId(),
                       crew->getCurrentTile().x, crew->getCurrentTile().y, static_cast<int>(crew->getAssignmentType()),
                       static_cast<int>(crew->getCurrentCommand()), crew->moveable() ? "" : ", held",
                       crew->getRoomAssignment() ? crew->getRoomAssignment()->getRoomId() : "none",
                       crew->getInsideAssignedRoom() ? ", inside" : "");
    }
    for (const HVWeapon* weapon : game->getCombatWeapons()) {
        // The room is looked up by guid and may come back null, hence the test before each use of
        // it below.
        HVRoom* room = game->builtRoomWithGuid(weapon->getRoomGuid());
        problem_ += formatText(
            "\n  weapon %s charge %.0f/%.0f at %.2f, costs %s, room %s%s, crew %zu, %d inside, output %.0f",
            weapon->getWeaponId(), weapon->getCharge(), weapon->getMaxCharge(), weapon->getRechargeRate(),
            weapon->getTokenCost().empty() ? "nothing" : weapon->getTokenCost(), room ? room->getRoomId() : "none",
            room && room->offline() ? " offline" : "", room ? room->getAssignments().size() : 0,
            room ? room->crewInside() : 0, room ? room->currentRoomOutput() : 0);
    }
    std::string chest;
    for (const Token& token : game->getTokenChest()) chest += " " + token.name;
    problem_ += "\n  chest:" + chest;
    // Sets the two clocks side by side: a host that moved 900 s while the game's clock moved 0 s
    // points to a game standing still rather than to a fight that drags on.
    problem_ +=
        formatText(
            "\n%d enemies aboard; the game clock moved %.0f s while the host's moved %.0f s, %s%s. "
            "On screen:\n",
            enemies, game->getElapsedGameTime() - clockAtProgress_, host_.now() - lastProgressAt_,
            game->getIsGamePaused() ? "paused" : "running", view && view->inCutscene() ? ", in a cutscene" : "") +
        host_.dump();
}

std::optional<std::filesystem::file_time_type> Player::autosaveTime() {
    std::error_code failed;
    // The overload with an error code reports a missing save file without throwing, so a ship that
    // has not been saved yet simply yields an empty time.
    const auto written = std::filesystem::last_write_time(
        KVDevice::sharedInstance()->getLocalSavePath() + KVDevice::slotName(0) + ".hvg", failed);
    if (failed) return std::nullopt;
    return written;
}

bool Player::autosaveIsNew() {
    // Not every mission ends in an autosave: the tutorial's opening is only marked done.
    const auto written = autosaveTime();
    // When there was no save at the start, autosaveAtStart_ is empty and differs from any real
    // time, so the first save counts as new.
    return written && written != autosaveAtStart_;
}

void Player::note(const std::string& action) {
    if (options_.trace) out_ << "  [" << clock(host_.now()) << "] " << action << '\n';
}

// Returns false without tapping or waiting when the text is not on screen, which lets callers
// chain it with other attempts. After a tap it waits, so the next lookup sees the screen's answer
// to it.
bool Player::tapText(const std::string& text) {
    const auto found = host_.findText(text);
    if (!found) return false;
    note("tap \"" + text + '"');
    host_.tap(found->box.center());
    host_.wait(kSettleSeconds);
    return true;
}

bool Player::tapPicture(const std::string& name) {
    const auto found = host_.findPicture(name);
    if (!found) return false;
    note("tap " + name);
    host_.tap(found->box.center());
    host_.wait(kSettleSeconds);
    return true;
}

void Player::tapNode(const Node* node) {
    host_.tap(node->worldBoundingBox().center());
    host_.wait(kSettleSeconds);
}

// ---- One turn

bool Player::act() {
    Scene* scene = Director::shared().getRunningScene();
    // The order of these tests matters, as several of the classes can be present in one scene. The
    // ship comes last and only while its layer runs, so that nothing is ordered there beneath a
    // screen that waits for an answer.
    if (topmost<MainMenu>(scene)) return onTitle();
    if (topmost<GameOverMenu>(scene)) return onGameOver();
    if (onNewGameScreens()) return true;
    // Overlays go before the menus: a dialog on the navigation or hire menu has to be closed
    // before the menu under it is used.
    if (onOverlays()) return true;
    if (onPushedMenus()) return true;
    if (GameLayer* game = GameManager::gameLayer(); game && game->isRunning()) return onShip();
    return false;
}

bool Player::onTitle() {
    if (tapText("Tap To Begin")) return true;
    // A defeat resumes the save even if the run was started without that option.
    const bool resume = options_.resume || defeated_;
    if (resume && host_.findText("Resume ")) {
        note("resuming the autosave");
        // Both wishes are cleared together, so a later return to the title without a defeat falls
        // through to the problem below instead of resuming again.
        options_.resume = false;
        defeated_ = false;
        titleSince_ = 0;
        return tapText("Resume ");
    }
    // gameStarted_ is set once the ship has been seen running. Without this test, a game that
    // dropped back to the title would be followed by a new one, and the run would look like a
    // success in progress.
    if (gameStarted_ && !resume) {
        problem_ = "back at the title without a saved game to resume";
        return false;
    }
    if (resume) {
        // The title's items come in after a moment.
        if (titleSince_ == 0) titleSince_ = host_.now();
        // Host time, counted from the first turn without a resume item: if that was at 42 s, the
        // search is given up at 52 s. A titleSince_ of 0 means that no wait is under way.
        if (host_.now() - titleSince_ < 10) return false;
        problem_ = "no saved game to resume\nOn screen:\n" + host_.dump();
        return false;
    }
    return tapText("New Game");
}

bool Player::onNewGameScreens() {
    Scene* scene = Director::shared().getRunningScene();
    if (topmost<DifficultyMenu>(scene)) {
        if (options_.difficulty == 3 && host_.findPicture("purple_button_inactive.png")) {
            problem_ = "Black Hole opens only once a game on Heavy is finished";
            return false;
        }
        return tapText(kDifficultyNames.at(options_.difficulty));
    }
    // The remainder by 3 is the number of RANDOMIZE taps before accepting: seed 5 taps twice, seed
    // 6 not at all.
    if (topmost<CrewCreatorMenu>(scene)) {
        // A captain of the seed's choosing.
        for (unsigned i = options_.seed % 3; i > 0; --i) tapText("RANDOMIZE");
        return tapPicture("accept_button_off.png");
    }
    if (auto* builder = topmost<ShipBuilderMenu>(scene)) {
        // Between them the seeds sail every ship: two small models on Beginner, four medium ones above it.
        const int models = builder->getShipSize() == kShipSizeSmall ? 2 : 4;
        // Models count from 1, paints from 0. Seed 7 takes model 1 + 7 % 2 = 2 on a small ship or
        // 1 + 7 % 4 = 4 on a medium one, and paint 7 on either.
        const int model = 1 + static_cast<int>(options_.seed % models);
        const int paint = static_cast<int>(options_.seed % 12);
        // The builder is asked again after each tap, so a tap that did not register is made up
        // for. The cap on tries in both loops ends them even when the wanted model or paint does
        // not come up.
        for (int tries = 0; tries < models && builder->getShipModel() != model; ++tries) {
            tapPicture("step_right_off.png");
        }
        for (int tries = 0; tries < 12 && builder->getShipType() != paint; ++tries) tapPicture("arrow_right_off.png");
        const bool next = builder->getLoadGameWithTransfer() || GameManager::sharedManager()->getTransferCrew();
        if (next) {
            note("on to the next level");
            // Only noted here. watchProgress() ends the run as finished once a game layer is
            // running after it, which shows that the next level really opened.
            nextLevel_ = true;
        }
        // Said before the tap, which may take the builder away.
        const std::string ship =
            formatText("  ship %s model %d, paint %d%s", builder->getShipSize() == kShipSizeSmall ? "small" : "medium",
                       builder->getShipModel(), builder->getShipType(), next ? ", for the next level" : "");
        if (!tapPicture("accept_button_off.png")) return false;
        // Once the builder has gone, the ship was taken.
        if (!topmost<ShipBuilderMenu>(Director::shared().getRunningScene())) out_ << ship << std::endl;
        return true;
    }
    if (topmost<TutorialSkipMenu>(scene)) {
        // The question is looked for first, because once it is up the accept button is what
        // answers it, not another tap on the tooltip choice.
        if (host_.findText("Are you sure")) return tapPicture("accept_button_off.png");
        return tapText(options_.tutorial ? "Tooltips On" : "Skip Tooltips");
    }
    return false;
}

bool Player::onGameOver() {
    // The menu can stay up for several turns, so defeated_ makes one defeat count once. It holds
    // until onTitle() resumes the save.
    if (!defeated_) {
        ++missionRetries_;
        ++totalRetries_;
        defeated_ = true;
        note("game over");
        // The limit is of retries, not of losses: with retriesPerMission at 4, the fifth loss in a
        // mission ends the run.
        if (missionRetries_ > options_.retriesPerMission) {
            problem_ =
                formatText("lost %d times in %s", missionRetries_, MissionManager::sharedManager()->getMissionName());
            return false;
        }
    }
    if (tapPicture("accept_button_off.png")) return true;
    host_.key(kKeyBack);
    host_.wait(kSettleSeconds);
    return true;
}

void Player::answer(const std::vector<MenuItem*>& choices) {
    // choose() takes a remainder by the number of choices, so it must not be called with none.
    if (!choices.empty()) {
        tapNode(choices[choose(choices.size())]);
        return;
    }
    host_.tap(Director::shared().getWinSize().at(0.5f, 0.5f));
    host_.wait(kSettleSeconds);
}

bool Player::onOverlays() {
    Scene* scene = Director::shared().getRunningScene();
    if (auto* card = topmost<TutorialOverlay>(scene)) {
        note("close a hint card");
        if (!tapPicture("accept_button_off.png")) tapNode(card);
        return true;
    }
    if (topmost<MiniGameBase>(scene)) return playMiniGame();
    if (auto* hail = topmost<HailOverlay>(scene)) {
        answer(hail->getChoiceItems());
        return true;
    }
    // A lesson may allow just one action on the chest, so it is tried before the chest's normal
    // use.
    if (auto* chest = topmost<TokenChestOverlay>(scene)) return followMenuTutorial() || onTokenChest(chest);
    if (topmost<VictoryOverlay>(scene)) {
        note("victory summary");
        if (tapPicture("accept_button_off.png")) return true;
        host_.tap(Director::shared().getWinSize().at(0.5f, 0.5f));
        host_.wait(kSettleSeconds);
        return true;
    }
    if (auto* dialog = topmost<DialogOverlay>(scene)) {
        // Dialogs that belong to the navigation or hire menu are confirmations of what the player
        // just asked for. They are accepted directly, without going through choose(), which would
        // spend a turn of the seeded choices at this spot of the script.
        if (auto* navigation = topmost<NavigationMenu>(scene); navigation && dialog->getParent() == navigation) {
            return tapPicture("accept_button_off.png");
        }
        if (auto* hire = topmost<HireMenu>(scene); hire && dialog->getParent() == hire) {
            return tapPicture("accept_button_off.png");
        }
        answer(dialog->getChoiceItems());
        return true;
    }
    return false;
}

std::uint32_t Player::mix(const std::string& text) {
    // FNV-1a, whose low bits alone follow the text too closely, then a final avalanche.
    std::uint32_t mixed = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, so the result is the same whether
    // char is signed or not. The products wrap at 32 bits, as unsigned arithmetic defines.
    for (const char byte : text) mixed = (mixed ^ static_cast<unsigned char>(byte)) * 16777619u;
    mixed ^= mixed >> 16;
    mixed *= 0x7feb352du;
    mixed ^= mixed >> 15;
    return mixed;
}

std::size_t Player::choose(std::size_t count) {
    // Runs of consecutive seeds, on either difficulty, count through the choices as digits: the first choice of a
    // mission by the lowest digit, the one that comes after it by the next, and so on, so that the runs that reach a
    // later choice still differ there. Each place adds an offset of its own; a retry, and a script that asks again,
    // move on to the next choice.
    const MissionManager* missions = MissionManager::sharedManager();
    const std::string mission = missions->getMissionName();
    const std::string spot = formatText("%s event %u", mission, missions->getCurrentEventIndex());
    // The digits start again with a new mission name, while choicesSeen_ is kept for the whole
    // run. That is why a mission replayed after a defeat moves on to another choice.
    if (mission != choiceMission_) {
        choiceMission_ = mission;
        choiceDigits_.clear();
    }
    // A spot keeps the radix it got when first met. If the first spot has 3 choices its radix is
    // 1; the next gets 1 * 3 = 3, and if that one has 2 choices, a third gets 3 * 2 = 6.
    auto [place, isNew] = choiceDigits_.try_emplace(spot, Digit{1, count});
    if (isNew) {
        for (const auto& [other, digit] : choiceDigits_) {
            if (other != spot) place->second.radix = std::max(place->second.radix, digit.radix * digit.count);
        }
    }
    // Ten seeds on one difficulty make ten consecutive numbers, and the next difficulty carries on
    // from there: seed 4 on difficulty 1 is run 14, on difficulty 2 it is run 24.
    const std::size_t run = options_.seed + kSeedsPerDifficulty * options_.difficulty;
    // Starts at 0 for a new spot. Run 14 at radix 3 gives 14 / 3 = 4; leaving the spot's offset
    // aside, with 3 choices that takes index 4 % 3 = 1, and index 2 when asked again.
    const int seen = choicesSeen_[spot]++;
    // A retry asks again at the same spot, so counting the times it was asked moves on by one choice each time.
    const std::size_t chosen = (run / place->second.radix + mix(spot) + static_cast<std::size_t>(seen)) % count;
    // The title serves only the log. It is taken from the script when its number of choices equals
    // the number on screen, and left empty otherwise, since the index might then point at another
    // choice.
    const Value titles = missions->isActive() ? missions->currentEvent()["choices"] : Value();
    const std::string title = titles.size() == count ? titles.at(chosen)["title"].asString() : "";
    out_ << formatText("  choice at %s: %zu of %zu \"%s\"", spot, chosen + 1, count, title) << std::endl;
    return chosen;
}

bool Player::followMenuTutorial() {
    const TutorialManager* tutorial = TutorialManager::sharedManager();
    // False here and for other lesson steps means that the lesson asks for nothing on this screen,
    // and the caller goes on with the screen's usual handling.
    if (!tutorial->getIsEnabled() || !tutorial->getIsActive()) return false;
    switch (tutorial->getAllowedAction()) {
        case kAllowFlagMenuTouched:
            // Somewhere without a button: the lesson only wants a touch.
            note("tap for the menu's lesson");
            host_.tap(Director::shared().getWinSize().at(0.5f, 0.97f));
            host_.wait(kSettleSeconds);
            return true;
        case kAllowFlagMenuDetails: return tapPicture("room_about_button_off.png");
        case kAllowFlagDecline: return tapPicture("decline_button_off.png");
        default: return false;
    }
}

bool Player::onPushedMenus() {
    Scene* scene = Director::shared().getRunningScene();
    // A game layer that exists but does not run has another scene pushed over it; only then can a
    // menu's lesson be due.
    const bool overGame = GameManager::gameLayer() && !GameManager::gameLayer()->isRunning();
    if (overGame && followMenuTutorial()) return true;
    if (auto* navigation = topmost<NavigationMenu>(scene)) return onNavigationMenu(navigation);
    if (topmost<HireMenu>(scene)) return onHireMenu();
    if (topmost<BuildRoomMenu>(scene)) return onBuildRoomMenu();
    if (auto* details = topmost<RoomDetailsMenu>(scene)) return onRoomDetailsMenu(details);
    // Comes after the known menus, so it catches only what they left over. The last test keeps the
    // back key away from the game's own scene.
    if (GameManager::gameLayer() && !GameManager::gameLayer()->isRunning() && !topmost<GameLayer>(scene)) {
        // Some other screen over the game, which nothing here means to use.
        note("leave a screen");
        if (!tapPicture("decline_button_off.png")) host_.key(kKeyBack);
        host_.wait(kSettleSeconds);
        return true;
    }
    return false;
}

// ---- Progress

void Player::watchProgress() {
    MissionManager* missions = MissionManager::sharedManager();
    // Mission name and event index together mark the place in the script, and a dash stands for no
    // script. Since lastScriptSpot_ starts empty, the first look counts as a change and sets both
    // clocks.
    const std::string spot =
        missions->isActive() ? formatText("%s:%u", missions->getMissionName(), missions->getCurrentEventIndex()) : "-";
    if (spot != lastScriptSpot_) {
        lastScriptSpot_ = spot;
        lastProgressAt_ = host_.now();
        clockAtProgress_ = GameManager::sharedManager()->getElapsedGameTime();
        note("script at " + (missions->isActive() ? missions->describeCurrentEvent() : std::string("its end")));
    }
    if (missions->isActive() && missions->getMissionName() != missionStartedAt_) {
        missionStartedAt_ = missions->getMissionName();
    }

    GameLayer* game = GameManager::gameLayer();
    // What follows needs a ship in play; the script's position above is followed on other screens
    // too.
    if (!game || !game->isRunning()) return;
    if (nextLevel_) {
        finished_ = true;
        return;
    }
    gameStarted_ = true;
    // The rest is bookkeeping, which twice a second is often enough.
    if (host_.now() < nextWatchAt_) return;
    nextWatchAt_ = host_.now() + 0.5;
    if (game != watchedGame_) {
        // A new or a loaded game: its crew are all alive.
        watchedGame_ = game;
        // The guids belong to the game that was being watched. missionLosses_ is left alone, so
        // crew lost in an attempt that ended in defeat still show in the mission's report.
        lost_.clear();
        crewDown_.clear();
    }
    // A crew member is lost who dies, or who leaves the ship while dying; one who is revived is not.
    std::map<unsigned, bool> down;
    for (CrewMember* crew : GameManager::sharedManager()->getCrewMembers()) {
        down[crew->getGuid()] = crew->getIsDead() || crew->getIsDying();
        // The insert succeeds once for a guid, so somebody who stays in the list while dead is not
        // counted again at the next look.
        if (crew->getIsDead() && lost_.insert(crew->getGuid()).second) ++missionLosses_;
    }
    for (const auto& [guid, wasDown] : crewDown_) {
        // Somebody dying at the last look and gone from the crew now counts as lost; somebody
        // dying then and on their feet now is still in the new map and does not.
        if (wasDown && !down.contains(guid) && lost_.insert(guid).second) ++missionLosses_;
    }
    // Replaced only after the comparison, which needs the previous look.
    crewDown_ = std::move(down);
    watchTheDying();
    const Value& catalogue = missions->getMissions();
    for (const auto& [id, mission] : catalogue.entries()) {
        if (!mission["completed"].asBool() || completed_.contains(id)) continue;
        // Ids are only added, so a mission completed again after resuming an older save is not
        // reported a second time.
        completed_.insert(id);
        // On the first look the missions already completed in a resumed game are recorded in
        // silence, and the time of the first mission is counted from that look.
        if (!seeded_) continue;
        reportMission(id);
    }
    if (!seeded_) missionStartTime_ = GameManager::sharedManager()->getElapsedGameTime();
    seeded_ = true;
}

void Player::watchTheDying() {
    // Somebody dying goes on dying only for a while: whoever is still at it long after, with the game running, has
    // been forgotten by it, and is said once.
    const double clock = GameManager::sharedManager()->getElapsedGameTime();
    std::map<unsigned, double> dying;
    for (const Character* someone : GameManager::sharedManager()->getCharacters()) {
        if (!someone->getIsDying()) continue;
        const auto since = dyingSince_.find(someone->getGuid());
        // The first look at somebody dying starts the count: seen first at 300 s, they are
        // reported once the game clock passes 420 s. Game time is used so that a paused game does
        // not add to it.
        const double from = since == dyingSince_.end() ? clock : since->second;
        dying[someone->getGuid()] = from;
        if (clock - from > kLongestDyingSeconds && reportedDying_.insert(someone->getGuid()).second) {
            out_ << formatText(
                        "  still dying after %.0f s: %s %s at %.0f,%.0f, countdown %.1f, %zu actions on its body",
                        clock - from, someone->getRace(), someone->getCharacterId(), someone->getCurrentTile().x,
                        someone->getCurrentTile().y, someone->getReviveCountdown(),
                        someone->getBodySprite() ? someone->getBodySprite()->numberOfRunningActions() : 0)
                 << std::endl;
        }
    }
    // Only those dying at this look are carried over, so somebody revived starts from zero if they
    // fall again.
    dyingSince_ = std::move(dying);
}

void Player::reportMission(const std::string& mission) {
    const double now = GameManager::sharedManager()->getElapsedGameTime();
    out_ << formatText("%-24s game time %s  losses %d  retries %d", mission, clock(now - missionStartTime_),
                       missionLosses_, missionRetries_)
         << std::endl;
    // Starts the count for the next mission. When two missions turn up completed in the same look,
    // the second is therefore reported with no time, losses or retries.
    missionStartTime_ = now;
    missionLosses_ = 0;
    missionRetries_ = 0;
    // Stays set for the rest of the run: play() stops on it only later, once the script has ended
    // and a new autosave exists.
    missionDone_ = true;
    lastProgressAt_ = host_.now();
}

}  // namespace halvane
