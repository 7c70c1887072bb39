// Writing and reading the game state of a saved game. The file may have been edited or damaged, so a value of the
// wrong type is skipped and one out of range is clamped.
#include <ctime>

#include "classes/KVDevice.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameScene.h"

namespace halvane {

namespace {

constexpr int kSavedGameVersion = 3;
// The versions that brought each part of the state.
constexpr int kVersionWithCampaign = 2;
constexpr int kVersionWithShipSize = 3;
constexpr int kVersionWithUniform = 4;

constexpr double kLongestGameSeconds = 1e9;

// A loaded game starts at a home base. The second one is home in its own system, and while its mission is open.
constexpr const char* kSecondHomeLocationId = "noorfoo";
constexpr int kSecondHomeSystem = 1;
constexpr const char* kSecondHomeMission = "mission-15";

/// What a completed mission opens, whether or not the saved game says so.
struct FollowUp {
    const char* completed;
    std::vector<const char*> missions;
    std::vector<const char*> locations;
};
const FollowUp kFollowUps[] = {
    {"mission-10", {"p2m3-loyalties", "p2m4-race_for_cure"}, {"deimos", "lazarus"}},
    {"mission-12b", {"p2m2-like_minds"}, {"drib"}},
    {"mission-13", {"p2m1-fit_for_command", "p2m5-silas_following"}, {"europa", "ganymede"}},
};

Value mission(const std::string& id) {
    return MissionManager::sharedManager()->missionById(id);
}

void unlock(const Value& entry) {
    entry.set("locked", false);
}

void listIfUnlocked(const Value& ids, const Value& entry) {
    if (!entry["locked"].asBool() && entry.has("id")) ids.push(entry["id"]);
}

Value galaxyState(const Value& systems) {
    Value state =
        Value::dict({{"systems", Value::array()}, {"sectors", Value::array()}, {"locations", Value::array()}});
    for (const Value& system : systems.items()) {
        listIfUnlocked(state["systems"], system);
        for (const Value& sector : system["sectors"].items()) {
            listIfUnlocked(state["sectors"], sector);
            for (const Value& location : sector["locations"].items()) listIfUnlocked(state["locations"], location);
        }
    }
    return state;
}

Value missionState() {
    Value state = Value::dict({{"unlocked", Value::array()}, {"completed", Value::array()}});
    // The catalogue names each mission by its key; an entry need not repeat it as an "id".
    for (const auto& [key, entry] : MissionManager::sharedManager()->getMissions().entries()) {
        const Value id = entry["id"].isString() ? entry["id"] : Value(key);
        if (!entry["locked"].asBool()) state["unlocked"].push(id);
        if (entry["completed"].asBool()) state["completed"].push(id);
    }
    return state;
}

Value dictOrEmpty(const Value& value) {
    return value.isDict() ? value : Value::dict();
}

}  // namespace

double GameManager::currentTimeStamp() {
    std::tm epoch{};
    epoch.tm_year = 2000 - 1900;
    epoch.tm_mday = 1;
    return std::difftime(std::time(nullptr), std::mktime(&epoch));
}

bool GameManager::saveGameWithIndex(int slot) {
    // With no battle view there is no ship to record, and an empty record would overwrite a whole game.
    if (!gameScene_ || !gameScene_->getGameLayer()) return false;
    const Value root =
        Value::dict({{"slot", KVDevice::slotName(slot)}, {"st", stateDict()}, {"shp", gameScene_->dataDict()}});
    return KVDevice::sharedInstance()->writeDictWithIndex(root, slot);
}

Value GameManager::stateDict() const {
    const Value tokens = Value::array();
    for (const Token& token : tokenChest_) tokens.push(token.name);

    return Value::dict({
        {"v", kSavedGameVersion},
        {"shsz", static_cast<int>(shipSize_)},
        {"cap", captain_.name},
        {"shnm", shipName_},
        {"loc", currentLocation()["title"].asString("Unknown")},
        {"bns", dictOrEmpty(bonuses_)},
        {"tks", tokens},
        {"shmd", shipModel_},
        {"shtp", shipType_},
        {"dflv", difficultyLevel_},
        {"sys", currentSystemIndex_},
        {"time", elapsedGameTime_},
        {"last", currentTimeStamp()},
        {"shma", seenHireMenuAlready_},
        {"glxst", galaxyState(systems_)},
        {"mst", missionState()},
        {"mvar", dictOrEmpty(missionVariables_)},
        {"tut", dictOrEmpty(TutorialManager::sharedManager()->dataDict())},
    });
}

bool GameManager::isPlayableSavedGame(const Value& savedGame) {
    const Value& state = savedGame["st"];
    if (!state.isDict()) return false;
    return state["v"].asInt() < kVersionWithShipSize || shipModelCount(state["shsz"].asInt(kShipSizeSmall)) > 0;
}

bool GameManager::loadGameWithIndex(int slot) {
    const Value savedGame = KVDevice::sharedInstance()->gameDictWithIndex(slot);
    if (!isPlayableSavedGame(savedGame)) return false;

    gameScene_.reset();
    loadState_ = kLoadStateSavedGame;
    loadingGameDict_ = savedGame;
    runSceneWithID(kSceneGame);
    return true;
}

void GameManager::updateStateWithDict(const Value& state) {
    seenHireMenuAlready_ = state["shma"].asBool(seenHireMenuAlready_);
    elapsedGameTime_ = std::clamp(state["time"].asDouble(elapsedGameTime_), 0.0, kLongestGameSeconds);
    difficultyLevel_ = static_cast<unsigned>(
        std::clamp<std::int64_t>(state["dflv"].asInt64(difficultyLevel_), kDifficultyBeginner, kDifficultyHard));
    captain_.name = state["cap"].asString(captain_.name);
    if (state["mvar"].isDict()) missionVariables_ = state["mvar"].deepCopy();
    if (state["bns"].isDict()) bonuses_ = state["bns"].deepCopy();
    if (state["tks"].isArray()) restoreTokens(state["tks"]);

    restoreShip(state);
    if (state["v"].asInt() >= kVersionWithCampaign) restoreCampaign(state);
    unlockFollowUpMissions();
}

void GameManager::restoreTokens(const Value& names) {
    tokenChest_.clear();
    for (const Value& name : names.items()) {
        if (name.isString()) addToken(name.asString());
    }
}

void GameManager::restoreShip(const Value& state) {
    shipName_ = state["shnm"].asString(shipName_);
    shipModel_ = state["shmd"].asInt(shipModel_);
    shipType_ = std::clamp(state["shtp"].asInt(shipType_), 0, kShipTypeCount - 1);
    if (shipStats_) shipStats_->setTitle(shipName_);

    const int version = state["v"].asInt();
    crewUniformType_ = version >= kVersionWithUniform ? state["cut"].asString() : "";
    if (version >= kVersionWithShipSize) {
        shipSize_ = static_cast<ShipSize>(state["shsz"].asInt(shipSize_));
    } else {
        // There was one small ship then, and it was model 0.
        shipSize_ = shipModel_ == 0 ? kShipSizeSmall : kShipSizeMedium;
    }
    if (const int models = shipModelCount(shipSize_); models > 0) shipModel_ = std::clamp(shipModel_, 1, models);
}

void GameManager::restoreCampaign(const Value& state) {
    const Value& galaxy = state["glxst"];
    for (const std::string& id : galaxy["systems"].asStrings()) unlock(systemById(id));
    for (const std::string& id : galaxy["sectors"].asStrings()) unlock(sectorById(id));
    for (const std::string& id : galaxy["locations"].asStrings()) unlock(locationById(id));
    for (const std::string& id : state["mst"]["unlocked"].asStrings()) unlock(mission(id));
    for (const std::string& id : state["mst"]["completed"].asStrings()) mission(id).set("completed", true);

    const int savedSystem = state["sys"].asInt();
    const int lastSystem = std::max(static_cast<int>(systems_.size()) - 1, 0);
    currentSystemIndex_ = static_cast<unsigned>(std::clamp(savedSystem, 0, lastSystem));
    currentSectorIndex_ = 0;

    // The saved system decides, even in a galaxy that has fewer systems than the one it was saved in. A catalogue
    // without the away mission reads it as neither locked nor completed.
    const Value awayMission = mission(kSecondHomeMission);
    const bool isOpen = !awayMission["locked"].asBool() && !awayMission["completed"].asBool();
    currentLocationId_ = savedSystem == kSecondHomeSystem || isOpen ? kSecondHomeLocationId : kHomeLocationId;
}

void GameManager::unlockFollowUpMissions() {
    for (const FollowUp& followUp : kFollowUps) {
        if (!mission(followUp.completed)["completed"].asBool()) continue;
        for (const char* id : followUp.missions) unlock(mission(id));
        for (const char* id : followUp.locations) unlock(locationById(id));
    }
}

}  // namespace halvane
