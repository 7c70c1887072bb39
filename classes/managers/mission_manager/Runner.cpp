// Loading a script, walking through its events, jumps, variables and the two countdowns.
#include "classes/extensions/KVExtensions.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/mission_manager/EventRule.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

/// More events than this in one call can only be a loop that never waits.
constexpr int kLongestCascade = 200;

std::string typeOf(const Value& event) {
    return event["type"].asString();
}

}  // namespace

// Built at the first call. The constructor goes through resetManager to setupMissions, and none of
// these may call sharedManager, since the static object is not finished by then.
MissionManager* MissionManager::sharedManager() {
    static MissionManager manager;
    return &manager;
}

MissionManager::MissionManager() {
    resetManager();
}

void MissionManager::resetManager() {
    missionName_.clear();
    missionBattles_ = {};
    victoryRewards_ = {};
    missionEvents_ = {};
    currentEventIndex_ = kBeforeFirstEvent;
    currentEventTimer_ = 0;
    // Without this, the next update would carry on with a cascade of the old script. The depth is
    // left alone, because a nextEvent call may still be under way and will count it down.
    cascade_.cutShort = false;
    missionConditions_.clear();
    victory_ = {};
    failureCountdown_ = 0;
    setupMissions();
}

// Anything but a list leaves the running script as it is. A failure countdown is not touched and
// runs on into the new script.
void MissionManager::loadEvents(const Value& events) {
    if (!events.isArray()) return;
    // insertEvents adds to this list, and the copy keeps those additions out of the caller's.
    missionEvents_ = events.shallowCopy();

    if (GameLayer* view = GameManager::gameLayer()) view->enableNavigationMenuItem(false);
    GameManager* game = GameManager::sharedManager();
    game->setPlayerWeaponsEnabled(true);
    game->setPlayerDefensiveWeaponsEnabled(true);
    game->setEnemyWeaponsEnabled(true);

    // A condition left over from the last script must not end a wait in this one.
    missionConditions_.clear();
    currentEventIndex_ = kBeforeFirstEvent;
    currentEventTimer_ = 0;
    victory_ = {};
    // Runs the opening events within this call, so the resets above have to be done by now.
    nextEvent();
}

void MissionManager::loadFile(const std::string& fileName) {
    missionName_ = KVExtensions::stringByDeletingPathExtension(fileName);
    const Value script = loadPropertyList(fileName);
    if (!script.isDict()) return;

    // A script without a "config" keeps the battles and rewards loaded before. They are read ahead
    // of loadEvents, because the first events may already need them.
    if (const Value& config = script["config"]) {
        missionBattles_ = config["battles"];
        victoryRewards_ = config["victory_rewards"];
    }
    loadEvents(script["events"]);
    disableTutorialWithEvent({});
}

void MissionManager::insertEvents(const Value& events) {
    // With nothing to insert, moving on would only cut short the event that the script waits at.
    const auto& inserted = events.items();
    if (std::none_of(inserted.begin(), inserted.end(), [](const Value& event) { return event.isDict(); })) return;
    // Without a running script there is no place to insert them.
    if (missionEvents_) {
        // From event 4 of 10, the new ones go in from place 5 on, in their given order. The limit
        // keeps the place inside the list or directly at its end.
        std::size_t place = std::min<std::size_t>(currentEventIndex_ + 1, missionEvents_.size());
        for (const Value& event : events.items()) {
            if (event.isDict()) missionEvents_.insertAt(place++, event);
        }
    }
    nextEvent();
}

// Handlers may call this while it is running. The outermost call alone resets the length, so
// nested calls share one limit: 200 events start, and the next attempt sets cutShort, which makes
// update resume in the following step.
void MissionManager::nextEvent() {
    if (cascade_.depth++ == 0) cascade_.length = 0;
    do {
        cascade_.cutShort = ++cascade_.length > kLongestCascade;
    } while (!cascade_.cutShort && startNextEvent());
    --cascade_.depth;
    // Tells the startNextEvent that called the handler that what follows has been run.
    cascade_.handlerMovedOn = true;
}

/// True when the event after it is to follow at once.
bool MissionManager::startNextEvent() {
    // From kBeforeFirstEvent this leads to event 0, and after a jump to the event behind the
    // label.
    ++currentEventIndex_;
    currentEventTimer_ = 0;
    if (currentEventIndex_ >= missionEvents_.size()) {
        missionEvents_ = {};
        return false;
    }

    // Cleared before the handler runs, so that a request from an earlier event does not count for
    // this one.
    forceNextEvent_ = false;
    const Value event = currentEvent();  // held here, since the handler may replace the script
    const EventRule* rule = ruleForType(typeOf(event));
    // The handlers count on a battle view; without one the game is over, and there is nothing left to act on.
    if (!rule || !GameManager::gameLayer()) return false;
    cascade_.handlerMovedOn = false;
    (this->*rule->start)(event);

    // A handler that started a script or moved on through `nextEvent` has already run what follows.
    if (cascade_.handlerMovedOn) return false;
    return forceNextEvent_ || rule->ending == EventEnding::AtOnce;
}

void MissionManager::update(float dt) {
    if (!GameManager::gameLayer()) return;
    // A pause stops the countdowns, but events are still tested, so waits and delays go on.
    if (!GameManager::sharedManager()->getIsGamePaused()) updateCountdowns(dt);

    const bool atEvent = currentEventIndex_ < missionEvents_.size();
    if (cascade_.cutShort || (atEvent && hasEnded(currentEvent(), dt))) nextEvent();
}

void MissionManager::updateCountdowns(float dt) {
    GameLayer* view = GameManager::gameLayer();
    if (victory_.byCountdown && victory_.countdown > 0) {
        victory_.countdown = std::max(victory_.countdown - dt, 0.0f);
        // While a victory countdown runs, the failure countdown stands still.
        view->updateCountdown(victory_.countdown);
    } else if (failureCountdown_ > 0) {
        failureCountdown_ = std::max(failureCountdown_ - dt, 0.0f);
        // The limit above makes the value exactly 0, so the comparison holds. The branch is not
        // entered again at 0, which ends the game just once.
        if (failureCountdown_ == 0) view->gameOver("countdown_expired");
        view->updateCountdown(failureCountdown_);
    }
}

bool MissionManager::hasEnded(const Value& event, float dt) {
    const EventRule* rule = ruleForType(typeOf(event));
    switch (rule ? rule->ending : EventEnding::NextStep) {
        // A delay of 1 second with steps of 0.4 leaves 0.6, then 0.2, and ends at the third step.
        case EventEnding::AfterTimer: return (currentEventTimer_ -= dt) <= 0;
        case EventEnding::WhenPosted: return checkForCondition(rule->condition);
        // The view is looked up again, as the countdowns in the same update may have ended the
        // game.
        case EventEnding::WhenItHolds: return GameManager::gameLayer() && (this->*rule->test)(event);
        case EventEnding::Elsewhere: return false;
        case EventEnding::AtOnce:
        case EventEnding::NextStep: break;
    }
    return true;
}

std::string MissionManager::describeCurrentEvent() const {
    const Value event = currentEvent();
    if (!event) return "no script is running";

    std::string line = formatText("%s event %d: %s", missionName_, currentEventIndex_, typeOf(event));
    for (const char* key : {"condition", "data", "tile_id", "character_id", "battle_id"}) {
        if (event.has(key)) line += formatText(" %s=%s", key, event[key].asString());
    }
    for (const std::string& condition : event["conditions"].asStrings()) line += " " + condition;
    const EventRule* rule = ruleForType(typeOf(event));
    if (rule && rule->ending == EventEnding::WhenPosted) line += ", waiting for " + rule->condition;
    return line;
}

// The first label with the name wins. The index is put on the label itself, so the event after it
// starts next: a label at 7 leads to event 8. If no label matches, nothing changes and the script
// simply continues.
void MissionManager::gotoLabelWithName(const std::string& name) {
    if (name.empty()) return;
    for (unsigned index = 0; index < missionEvents_.size(); ++index) {
        const Value& event = missionEvents_.at(index);
        if (typeOf(event) != "label" || event["name"].asString() != name) continue;
        currentEventIndex_ = index;
        forceNextEvent_ = true;
        return;
    }
}

// Lets a handler take over the event that follows its own. From event 3, with a label at 4 and a
// wanted event at 5, it returns event 5 and moves the index there, so event 6 starts next. An
// unwanted event ends the search, and the index stays.
Value MissionManager::chainToNextEvent(const std::function<bool(const Value& event)>& wanted) {
    for (unsigned index = currentEventIndex_ + 1; index < missionEvents_.size(); ++index) {
        Value event = missionEvents_.at(index);
        if (typeOf(event) == "label" || typeOf(event) == "misc") continue;
        if (!wanted(event)) break;
        forceNextEvent_ = false;
        currentEventTimer_ = 0;
        currentEventIndex_ = index;
        return event;
    }
    return {};
}

void MissionManager::gotoWithEvent(const Value& event) {
    gotoLabelWithName(event["label"].asString());
}

void MissionManager::ifThenWithEvent(const Value& event) {
    const Value& variable = GameManager::sharedManager()->getMissionVariables()[event["var_key"].asString()];
    const std::string otherwise = event["else"].asString();
    // A variable that was not set fails, even against an empty "var_value". The values are
    // compared as text.
    if (variable && variable.asString() == event["var_value"].asString()) {
        gotoLabelWithName(event["goto"].asString());
    } else if (!otherwise.empty()) {
        gotoLabelWithName(otherwise);
    } else {
        // With no "else", the following event starts in the same call, as it does after a jump.
        forceNextEvent_ = true;
    }
}

void MissionManager::setVarWithEvent(const Value& event) {
    if (!event["key"].isScalar() || !event.has("value")) return;
    GameManager::sharedManager()->getMissionVariables().set(event["key"].asString(), event["value"]);
}

void MissionManager::loadFileWithEvent(const Value& event) {
    const std::string file = event["filename"].asString();
    if (!file.empty()) loadFile(file);
}

void MissionManager::delayWithEvent(const Value& event) {
    // startNextEvent sets the timer to 0 before the handler runs, and hasEnded counts down from
    // the value set here.
    currentEventTimer_ = event["duration"].asFloat();
}

void MissionManager::countdownWithEvent(const Value& event) {
    victory_.byCountdown = true;
    victory_.countdown = event["duration"].asFloat(1);
}

void MissionManager::startFailureCountdownWithEvent(const Value& event) {
    failureCountdown_ = static_cast<float>(event["duration"].asInt());
}

void MissionManager::resetFailureCountdownWithEvent(const Value& /*event*/) {
    failureCountdown_ = 0;
    // At 0 updateCountdowns no longer reports this countdown, so the display has to be told here.
    GameManager::gameLayer()->updateCountdown(0);
}

}  // namespace halvane
