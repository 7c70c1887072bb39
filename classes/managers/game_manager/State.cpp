// The game manager's life, its resets, and the rules of crew capacity, difficulty and the token chest.
#include "classes/characters/CrewMember.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/EventManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/ProjectileManager.h"
#include "classes/managers/RoomManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameLayer.h"
#include "classes/scenes/GameScene.h"

namespace halvane {

namespace {

struct Difficulty {
    float multiplier;
    int crewCapacityCut;
};
// The difficulty level is the index, so there must be a row for each level up to kDifficultyHard.
constexpr Difficulty kDifficulties[] = {{-3.2f, 0}, {0, 1}, {2, 2}, {4, 4}};

constexpr int kBaseCrewCapacity = 4;
constexpr int kCrewPerRoom = 2;
constexpr int kUnknownTokenCost = 100;

unsigned nextUniqueId = 0;
unsigned lastTokenId = 0;

// A level beyond the hardest reads the beginner's row, not memory past the table.
const Difficulty& difficultyOf(unsigned level) {
    return kDifficulties[level <= kDifficultyHard ? level : kDifficultyBeginner];
}

/// Over a copy, since a character that leaves the map may take itself out of the list.
template <class T>
void takeOffMap(std::vector<Ref<T>> characters) {
    // The copy also holds a reference to each character, so none is destroyed before the loop has
    // passed it.
    for (T* character : characters) character->removeFromParent();
}

}  // namespace

GameManager* GameManager::sharedManager() {
    // Built on the first call and kept until the program ends. initialize() runs inside this
    // initialisation, so it must not call sharedManager() itself.
    static const Ref<GameManager> manager = [] {
        GameManager* made = make<GameManager>();
        made->initialize();
        return made;
    }();
    return manager;
}

unsigned GameManager::nextGUID() {
    return nextUniqueId++;
}

// The counter only ever rises here. With 10 as the next number, a minimum of 42 makes the next one
// 42, while a minimum of 5 changes nothing, so numbers already given out do not come round again.
void GameManager::setMinimumGUID(unsigned minimum) {
    nextUniqueId = std::max(nextUniqueId, minimum);
}

void GameManager::initialize() {
    loadState_ = kLoadStateNewGame;
    enemyWeaponsEnabled_ = playerWeaponsEnabled_ = playerDefensiveWeaponsEnabled_ = true;
    panEnabled_ = zoomEnabled_ = tokenChestEnabled_ = true;
    shipModel_ = shipType_ = 0;
    currentSystemIndex_ = currentSectorIndex_ = 0;
    elapsedGameTime_ = kStartingGameTime;
    difficultyLevel_ = kDifficultyBeginner;
    hpMaxBonusCrew_ = hpMaxBonusSentry_ = 1;

    tutorialSequence_ = Value::array();
    availableWeapons_ = Value::dict();
    tokenTypes_ = Value::dict();
    bonuses_ = Value::dict();
    missionVariables_ = Value::dict();

    shipName_ = "Ship Name";
    captain_.name = "Captain Name";
    currentLocationId_ = kHomeLocationId;
}

// This only drops the references. Characters still on the map have to be taken off before, as
// resetManager() does, because afterwards the lists no longer lead to them.
void GameManager::emptyShipLists() {
    characters_.clear();
    crewMembers_.clear();
    enemies_.clear();
    friends_.clear();
    sentries_.clear();
    charactersToAdd_.clear();
    crewMembersToAdd_.clear();
    tokenChest_.clear();
    combatWeapons_.clear();
    emptyRooms_.clear();
    rooms_.clear();
    // The rosters were drawn from the lists just emptied.
    rostersChanged();
}

// Clears what belongs to one game. The ship, the captain, the difficulty, the clock, the load
// state and transfer_ are left alone, since buildGameScene() still needs them after the reset.
void GameManager::resetManager() {
    takeOffMap(crewMembers_);
    takeOffMap(characters_);
    emptyShipLists();
    bonuses_.clear();
    missionVariables_.clear();
    // These two follow from bonuses, which the next game's rooms grant anew.
    hpMaxBonusCrew_ = hpMaxBonusSentry_ = 1;

    gameLayer_.reset();
    gameScene_.reset();
    setupGalaxy();
    seenHireMenuAlready_ = false;
    zoomScale_ = 1;
    enemyWeaponsEnabled_ = playerWeaponsEnabled_ = playerDefensiveWeaponsEnabled_ = true;
    crewSelectionEnabled_ = tokenChestEnabled_ = panEnabled_ = zoomEnabled_ = true;
}

void GameManager::resetAll() {
    AssetManager::sharedManager()->resetManager();
    resetManager();
    DamageManager::sharedManager()->resetManager();
    EventManager::sharedManager()->resetManager();
    MissionManager::sharedManager()->resetManager();
    ProjectileManager::sharedManager()->resetManager();

    RoomManager* rooms = RoomManager::sharedManager();
    rooms->clearQueue();
    rooms->resetAllRooms();
    rooms->resetManager();
    // The AI manager keeps its enemy squads until the program ends.
}

void GameManager::setShipStats(HVShipHUD* stats) {
    shipStats_ = stats;
}

void GameManager::setGameScene(GameScene* scene) {
    gameScene_ = scene;
}

void GameManager::setGameLayer(GameLayer* layer) {
    gameLayer_ = layer;
}

void GameManager::setPlayerWeaponsEnabled(bool enabled) {
    playerWeaponsEnabled_ = enabled;
    // The flag is set first, so the menu items are reloaded with its new value.
    if (gameLayer_) gameLayer_->reloadCombatMenuItems();
}

// Crew members marked as gifts take up no place in the count.
int GameManager::numCrew() const {
    const auto counts = [](const CrewMember* crew) { return !crew->getIsGift(); };
    return static_cast<int>(std::count_if(crewMembers_.begin(), crewMembers_.end(), counts));
}

// Five rooms at a level that cuts 2 give 2 * 5 + 4 - 2 = 12. The room count is made an int so that
// the sum stays signed.
int GameManager::maxCrew() const {
    return kCrewPerRoom * static_cast<int>(rooms_.size()) + kBaseCrewCapacity -
           difficultyOf(difficultyLevel_).crewCapacityCut;
}

float GameManager::difficultyMultiplier() const {
    return difficultyOf(difficultyLevel_).multiplier;
}

// At the hardest level the difficulty stays where it is. The store keeps the highest level
// reached: with 3 stored, a rise from 1 to 2 leaves it at 3.
void GameManager::difficultyBumpToNextLevel() {
    difficultyLevel_ = std::min<unsigned>(difficultyLevel_ + 1, kDifficultyHard);
    KeyValueStore& store = KeyValueStore::shared();
    store.set(kMaxDifficultyKey, std::max(store.get(kMaxDifficultyKey).asInt(), static_cast<int>(difficultyLevel_)));
    store.set(kFinishedGameKey, true);
    store.flush();
}

// Returns false and adds nothing when the chest is full. The id counter is not reset with the
// chest, so two tokens of the same name still differ in id.
bool GameManager::addToken(const std::string& name) {
    if (tokenChest_.size() >= maxTokens_) return false;
    tokenChest_.push_back({name, ++lastTokenId});
    return true;
}

void GameManager::removeToken(const std::string& name) {
    const auto last =
        std::find_if(tokenChest_.rbegin(), tokenChest_.rend(), [&](const Token& token) { return token.name == name; });
    // The base of a reverse iterator lies one past its element. In a chest of A, B, A the last A
    // is found, its base is the end, and one step back is that A again.
    if (last != tokenChest_.rend()) tokenChest_.erase(std::prev(last.base()));
}

// The tokens come by value, so a caller may pass the chest itself although the loop shrinks it.
void GameManager::reduceTokens(TokenList tokens) {
    for (const Token& token : tokens) std::erase(tokenChest_, token);
}

int GameManager::numTokensOfType(const std::string& name) const {
    const auto matches = [&](const Token& token) { return token.name == name; };
    return static_cast<int>(std::count_if(tokenChest_.begin(), tokenChest_.end(), matches));
}

AssignmentType GameManager::tokenTypeByName(const std::string& name) const {
    return HVRoom::assignmentTypeByName(tokenTypes_[name]["type"].asString());
}

// A name missing from the token table costs 100.
int GameManager::tokenCostByName(const std::string& name) const {
    const Value& type = tokenTypes_[name];
    return type.isDict() ? type["cost"].asInt() : kUnknownTokenCost;
}

}  // namespace halvane
