/// The game-wide state: captain, ship, galaxy, the live lists of characters and rooms, the data tables, the token
/// chest and the bonuses. It is also the one switch between top-level scenes, and the road of saved games.
/// Its sources are in game_manager/.
#pragma once

#include "classes/Common.h"
#include "classes/GameTypes.h"
#include "classes/characters/CharacterTypes.h"
#include "classes/managers/Token.h"
#include "classes/objects/ShipTypes.h"

namespace halvane {

class Character;
class CrewMember;
class GameLayer;
class GameScene;
class HVRoom;
class HVShipHUD;
class HVTask;
class HVWeapon;
class Sentry;

class GameManager : public Object {
public:
    using CharacterList = std::vector<Ref<Character>>;
    using CrewList = std::vector<Ref<CrewMember>>;
    using SentryList = std::vector<Ref<Sentry>>;
    using RoomList = std::vector<Ref<HVRoom>>;
    using RoomsById = std::map<std::string, Ref<HVRoom>>;
    using WeaponList = std::vector<Ref<HVWeapon>>;
    using TaskList = std::vector<Ref<HVTask>>;
    using TasksByName = std::map<std::string, Ref<HVTask>>;
    using TokenList = std::vector<Token>;

    /// The key-value store's record of the highest difficulty reached, and of a finished game.
    static constexpr const char* kMaxDifficultyKey = "app.maxdiff";
    static constexpr const char* kFinishedGameKey = "app.stage1";

    static GameManager* sharedManager();
    /// Those of the running game; null when there is none.
    static GameLayer* gameLayer() { return sharedManager()->getGameLayer(); }
    static GameScene* gameScene() { return sharedManager()->getGameScene(); }

    /// Ids for rooms and characters, unique for the whole process and never saved.
    static unsigned nextGUID();
    static void setMinimumGUID(unsigned minimum);

    // State.cpp
    void initialize();
    /// Clears what belongs to one game.
    void resetManager();
    /// The same for every manager; it runs before each game.
    void resetAll();

    /// Crew members that are no gifts.
    int numCrew() const;
    int maxCrew() const;
    bool hasMaxCrewForShip() const { return numCrew() >= maxCrew(); }
    float difficultyMultiplier() const;
    void difficultyBumpToNextLevel();

    /// False when the chest is full.
    bool addToken(const std::string& name);
    /// Removes the last token of that name.
    void removeToken(const std::string& name);
    /// Removes these very tokens, not others of the same name.
    void reduceTokens(TokenList tokens);
    bool hasToken(const std::string& name) const { return numTokensOfType(name) > 0; }
    int numTokensOfType(const std::string& name) const;
    AssignmentType tokenTypeByName(const std::string& name) const;
    int tokenCostByName(const std::string& name) const;

    void setBonusValue(Value value, const std::string& key) { bonuses_.set(key, std::move(value)); }
    void removeBonusForKey(const std::string& key) { bonuses_.erase(key); }
    float bonusFloatForKey(std::string_view key, float fallback = 1) const { return bonuses_[key].asFloat(fallback); }

    // Lookups.cpp. Each answers the first match, or null.
    Character* characterByGuid(unsigned guid) const;
    Character* characterById(const std::string& id) const;
    CrewMember* crewByGuid(unsigned guid) const;

    /// The searched name is taken in lower case.
    static HVRoom* roomTypeWithName(const std::string& name, const RoomList& list);
    HVRoom* availableRoomTypeWithName(const std::string& n) const { return roomTypeWithName(n, availableRoomTypes_); }
    HVRoom* anyRoomTypeWithName(const std::string& name) const { return roomTypeWithName(name, allRoomTypes_); }
    HVRoom* builtRoomWithName(const std::string& name) const { return roomTypeWithName(name, rooms_); }
    static HVRoom* roomTypeWithGuid(unsigned guid, const RoomList& list);
    HVRoom* availableRoomTypeWithGuid(unsigned guid) const { return roomTypeWithGuid(guid, availableRoomTypes_); }
    HVRoom* anyRoomTypeWithGuid(unsigned guid) const { return roomTypeWithGuid(guid, allRoomTypes_); }
    HVRoom* builtRoomWithGuid(unsigned guid) const { return roomTypeWithGuid(guid, rooms_); }
    static HVRoom* roomTypeWithId(const std::string& id, const RoomList& list);
    HVRoom* availableRoomTypeWithId(const std::string& id) const { return roomTypeWithId(id, availableRoomTypes_); }
    HVRoom* anyRoomTypeWithId(const std::string& id) const { return roomTypeWithId(id, allRoomTypes_); }
    HVRoom* builtRoomWithId(const std::string& id) const { return roomTypeWithId(id, rooms_); }
    HVRoom* emptyRoomWithId(const std::string& id) const { return roomTypeWithId(id, emptyRooms_); }
    /// In these three, a room matches when its room type name occurs anywhere in `type`.
    HVRoom* builtRoomWithType(const std::string& type) const;
    RoomList allRoomsWithType(const std::string& type) const;
    RoomList availableRoomsWithType(const std::string& type) const;
    HVRoom* roomContainingTile(Point tile) const;
    HVRoom* emptyRoomContainingTile(Point tile) const;
    void unlockRoomById(const std::string& id);

    HVTask* taskWithCommand(CrewCommandType command) const;
    HVTask* taskWithName(const std::string& name) const;
    /// A new weapon from the table.
    HVWeapon* weaponWithId(const std::string& id) const;

    Value systemById(const std::string& id) const;
    Value sectorById(const std::string& id) const;
    Value locationById(const std::string& id) const;
    Value currentLocation() const { return locationById(currentLocationId_); }
    void lockSystem(const std::string& id, bool locked) { systemById(id).set("locked", locked); }
    void lockLocation(const std::string& id, bool locked) { locationById(id).set("locked", locked); }

    // Tables.cpp and AlienAnimations.cpp
    /// Loads every table afresh from the packaged files.
    void setup();
    void setupSkills();
    void setupAvailableTasks();
    void setupGalaxy();
    void setupAvailableRoomsWithFile(const std::string& file);
    /// Empties the lists and the tables, then runs `setup`.
    void cleanup();
    void loadAnimations();

    // Scenes.cpp
    /// Drops every scene for the new one, through a fade.
    void runSceneWithID(SceneType type);
    void endGameTransferToNextLevel();
    void gameOverWithType(const std::string& type);

    // SavedGames.cpp
    bool saveGameWithIndex(int slot);
    /// False, with nothing changed, when the slot holds no game that can be played.
    bool loadGameWithIndex(int slot);
    bool loadGameWithIndex(int slot, bool /*unused*/) { return loadGameWithIndex(slot); }
    /// Whether a slot's dictionary has a state, and a ship for which there is a floor plan.
    static bool isPlayableSavedGame(const Value& savedGame);
    void updateStateWithDict(const Value& state);
    /// The clock of a saved game's "last": seconds since 2000-01-01 00:00 local standard time.
    static double currentTimeStamp();

    // The running game.
    bool getIsGamePaused() const { return isGamePaused_; }
    void setIsGamePaused(bool value) { isGamePaused_ = value; }
    bool getSeenHireMenuAlready() const { return seenHireMenuAlready_; }
    void setSeenHireMenuAlready(bool value) { seenHireMenuAlready_ = value; }
    LoadState getLoadState() const { return loadState_; }
    void setLoadState(LoadState value) { loadState_ = value; }
    unsigned getDifficultyLevel() const { return difficultyLevel_; }
    void setDifficultyLevel(unsigned value) { difficultyLevel_ = value; }
    double getElapsedGameTime() const { return elapsedGameTime_; }
    void setElapsedGameTime(double value) { elapsedGameTime_ = value; }
    float getZoomScale() const { return zoomScale_; }
    void setZoomScale(float value) { zoomScale_ = value; }
    float getHpMaxBonusCrew() const { return hpMaxBonusCrew_; }
    void setHpMaxBonusCrew(float value) { hpMaxBonusCrew_ = value; }
    float getHpMaxBonusSentry() const { return hpMaxBonusSentry_; }
    void setHpMaxBonusSentry(float value) { hpMaxBonusSentry_ = value; }
    unsigned getMaxTokens() const { return maxTokens_; }
    void setMaxTokens(unsigned value) { maxTokens_ = value; }
    TokenList& getTokenChest() { return tokenChest_; }
    void setTokenChest(TokenList list) { tokenChest_ = std::move(list); }
    const Value& getBonuses() const { return bonuses_; }
    void setBonuses(Value value) { bonuses_ = std::move(value); }
    const Value& getMissionVariables() const { return missionVariables_; }
    void setMissionVariables(Value value) { missionVariables_ = std::move(value); }
    const Value& getCurrentBattleInfo() const { return currentBattleInfo_; }
    void setCurrentBattleInfo(Value value) { currentBattleInfo_ = std::move(value); }
    const Value& getLoadingGameDict() const { return loadingGameDict_; }
    void setLoadingGameDict(Value value) { loadingGameDict_ = std::move(value); }
    const std::string& getBattleMusicName() const { return battleMusicName_; }
    void setBattleMusicName(std::string value) { battleMusicName_ = std::move(value); }
    HVShipHUD* getShipStats() const { return shipStats_; }
    void setShipStats(HVShipHUD* stats);
    Scene* getCurrentScene() const { return currentScene_; }
    void setCurrentScene(Scene* scene) { currentScene_ = scene; }
    GameScene* getGameScene() const { return gameScene_; }
    void setGameScene(GameScene* scene);
    GameLayer* getGameLayer() const { return gameLayer_; }
    void setGameLayer(GameLayer* layer);

    // What scripts lock.
    bool getPlayerWeaponsEnabled() const { return playerWeaponsEnabled_; }
    /// Also rebuilds the combat menu.
    void setPlayerWeaponsEnabled(bool enabled);
    bool getPlayerDefensiveWeaponsEnabled() const { return playerDefensiveWeaponsEnabled_; }
    void setPlayerDefensiveWeaponsEnabled(bool value) { playerDefensiveWeaponsEnabled_ = value; }
    bool getEnemyWeaponsEnabled() const { return enemyWeaponsEnabled_; }
    void setEnemyWeaponsEnabled(bool value) { enemyWeaponsEnabled_ = value; }
    bool getCrewSelectionEnabled() const { return crewSelectionEnabled_; }
    void setCrewSelectionEnabled(bool value) { crewSelectionEnabled_ = value; }
    bool getTokenChestEnabled() const { return tokenChestEnabled_; }
    void setTokenChestEnabled(bool value) { tokenChestEnabled_ = value; }
    bool getPanEnabled() const { return panEnabled_; }
    void setPanEnabled(bool value) { panEnabled_ = value; }
    bool getZoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool value) { zoomEnabled_ = value; }

    // Captain and ship.
    const std::string& getCaptainName() const { return captain_.name; }
    void setCaptainName(std::string value) { captain_.name = std::move(value); }
    const std::string& getCaptainGender() const { return captain_.gender; }
    void setCaptainGender(std::string value) { captain_.gender = std::move(value); }
    const std::string& getCaptainRace() const { return captain_.race; }
    void setCaptainRace(std::string value) { captain_.race = std::move(value); }
    const std::string& getCaptainSkin() const { return captain_.skin; }
    void setCaptainSkin(std::string value) { captain_.skin = std::move(value); }
    const std::string& getCaptainHair() const { return captain_.hair; }
    void setCaptainHair(std::string value) { captain_.hair = std::move(value); }
    const std::string& getCaptainColor() const { return captainColor_; }
    void setCaptainColor(std::string value) { captainColor_ = std::move(value); }
    const std::string& getCrewUniformType() const { return crewUniformType_; }
    void setCrewUniformType(std::string value) { crewUniformType_ = std::move(value); }
    const std::string& getShipName() const { return shipName_; }
    void setShipName(std::string value) { shipName_ = std::move(value); }
    ShipSize getShipSize() const { return shipSize_; }
    void setShipSize(ShipSize value) { shipSize_ = value; }
    int getShipModel() const { return shipModel_; }
    void setShipModel(int value) { shipModel_ = value; }
    int getShipType() const { return shipType_; }
    void setShipType(int value) { shipType_ = value; }

    // The galaxy. The dictionaries by id share their entries with the nested arrays.
    const Value& getSystems() const { return systems_; }
    void setSystems(Value value) { systems_ = std::move(value); }
    const Value& getSystemsDict() const { return systemsDict_; }
    void setSystemsDict(Value value) { systemsDict_ = std::move(value); }
    const Value& getSectorsDict() const { return sectorsDict_; }
    void setSectorsDict(Value value) { sectorsDict_ = std::move(value); }
    const Value& getLocationsDict() const { return locationsDict_; }
    void setLocationsDict(Value value) { locationsDict_ = std::move(value); }
    const std::string& getCurrentLocationId() const { return currentLocationId_; }
    void setCurrentLocationId(std::string value) { currentLocationId_ = std::move(value); }
    unsigned getCurrentSystemIndex() const { return currentSystemIndex_; }
    void setCurrentSystemIndex(unsigned value) { currentSystemIndex_ = value; }
    unsigned getCurrentSectorIndex() const { return currentSectorIndex_; }
    void setCurrentSectorIndex(unsigned value) { currentSectorIndex_ = value; }

    // Who and what is on the ship. Whoever changes the crew or the characters list calls `rostersChanged`.
    CrewList& getCrewMembers() { return crewMembers_; }
    void setCrewMembers(CrewList list);
    CharacterList& getCharacters() { return characters_; }
    void setCharacters(CharacterList list);
    CharacterList& getEnemies() { return enemies_; }
    void setEnemies(CharacterList list) { enemies_ = std::move(list); }
    CharacterList& getFriends() { return friends_; }
    void setFriends(CharacterList list) { friends_ = std::move(list); }
    CharacterList& getCharactersToAdd() { return charactersToAdd_; }
    void setCharactersToAdd(CharacterList list) { charactersToAdd_ = std::move(list); }
    SentryList& getSentries() { return sentries_; }
    void setSentries(SentryList list) { sentries_ = std::move(list); }

    // Rosters.cpp. Two rosters drawn from the lists, in the lists' order, so that a search over one settles a tie
    // as the same search over the list would. They are drawn again after any change to the lists, to a crew
    // member's post or to whether a character is an enemy: each such change calls `rostersChanged`.
    /// The crew members posted to science.
    const CrewList& getScientists();
    /// The characters who are no enemies and not on the crew list: friends, sentries, and anyone taken off the
    /// crew list but still aboard.
    const CharacterList& getAlliesNotCrew();
    /// Whether the characters list holds the character.
    bool isListed(const Character* character);
    void rostersChanged() { rostersStale_ = true; }
    RoomList& getRooms() { return rooms_; }
    void setRooms(RoomList list) { rooms_ = std::move(list); }
    RoomList& getEmptyRooms() { return emptyRooms_; }
    void setEmptyRooms(RoomList list) { emptyRooms_ = std::move(list); }
    RoomsById& getRoomByIdDict() { return roomByIdDict_; }
    void setRoomByIdDict(RoomsById list) { roomByIdDict_ = std::move(list); }
    WeaponList& getCombatWeapons() { return combatWeapons_; }
    void setCombatWeapons(WeaponList list) { combatWeapons_ = std::move(list); }

    // Tables.
    RoomList& getAllRoomTypes() { return allRoomTypes_; }
    void setAllRoomTypes(RoomList list) { allRoomTypes_ = std::move(list); }
    RoomList& getLockedRoomTypes() { return lockedRoomTypes_; }
    void setLockedRoomTypes(RoomList list) { lockedRoomTypes_ = std::move(list); }
    RoomList& getAvailableRoomTypes() { return availableRoomTypes_; }
    void setAvailableRoomTypes(RoomList list) { availableRoomTypes_ = std::move(list); }
    TaskList& getAvailableTasks() { return availableTasks_; }
    void setAvailableTasks(TaskList list) { availableTasks_ = std::move(list); }
    TasksByName& getAvailableTasksByName() { return availableTasksByName_; }
    void setAvailableTasksByName(TasksByName list) { availableTasksByName_ = std::move(list); }
    const Value& getAvailableWeapons() const { return availableWeapons_; }
    void setAvailableWeapons(Value value) { availableWeapons_ = std::move(value); }
    const Value& getRanks() const { return ranks_; }
    void setRanks(Value value) { ranks_ = std::move(value); }
    const Value& getSkills() const { return skills_; }
    void setSkills(Value value) { skills_ = std::move(value); }
    const Value& getTokenTypes() const { return tokenTypes_; }
    void setTokenTypes(Value value) { tokenTypes_ = std::move(value); }
    const Value& getAnimFormatByAction() const { return animFormatByAction_; }
    void setAnimFormatByAction(Value value) { animFormatByAction_ = std::move(value); }

    // What a finished game carries into the next.
    unsigned getTransferDifficultyLevel() const { return transfer_.difficultyLevel; }
    void setTransferDifficultyLevel(unsigned value) { transfer_.difficultyLevel = value; }
    ShipSize getTransferShipSize() const { return transfer_.shipSize; }
    void setTransferShipSize(ShipSize value) { transfer_.shipSize = value; }
    int getTransferShipModel() const { return transfer_.shipModel; }
    void setTransferShipModel(int value) { transfer_.shipModel = value; }
    int getTransferShipType() const { return transfer_.shipType; }
    void setTransferShipType(int value) { transfer_.shipType = value; }
    const std::string& getTransferShipName() const { return transfer_.shipName; }
    void setTransferShipName(std::string value) { transfer_.shipName = std::move(value); }
    const std::string& getTransferCrewUniformType() const { return transfer_.crewUniformType; }
    void setTransferCrewUniformType(std::string value) { transfer_.crewUniformType = std::move(value); }
    const std::string& getTransferCaptainName() const { return transfer_.captain.name; }
    void setTransferCaptainName(std::string value) { transfer_.captain.name = std::move(value); }
    const std::string& getTransferCaptainGender() const { return transfer_.captain.gender; }
    void setTransferCaptainGender(std::string value) { transfer_.captain.gender = std::move(value); }
    const std::string& getTransferCaptainRace() const { return transfer_.captain.race; }
    void setTransferCaptainRace(std::string value) { transfer_.captain.race = std::move(value); }
    const std::string& getTransferCaptainSkin() const { return transfer_.captain.skin; }
    void setTransferCaptainSkin(std::string value) { transfer_.captain.skin = std::move(value); }
    const std::string& getTransferCaptainHair() const { return transfer_.captain.hair; }
    void setTransferCaptainHair(std::string value) { transfer_.captain.hair = std::move(value); }
    const Value& getTransferCrew() const { return transfer_.crew; }
    void setTransferCrew(Value value) { transfer_.crew = std::move(value); }

    // Held for callers; the game reads none of these.
    CrewList& getCrewMembersToAdd() { return crewMembersToAdd_; }
    void setCrewMembersToAdd(CrewList list) { crewMembersToAdd_ = std::move(list); }
    unsigned getCurrentNavMenuIndex() const { return currentNavMenuIndex_; }
    void setCurrentNavMenuIndex(unsigned value) { currentNavMenuIndex_ = value; }
    double getResourceTimer() const { return resourceTimer_; }
    void setResourceTimer(double value) { resourceTimer_ = value; }
    const Value& getResearchTree() const { return researchTree_; }
    void setResearchTree(Value value) { researchTree_ = std::move(value); }
    const Value& getTutorialSequence() const { return tutorialSequence_; }
    void setTutorialSequence(Value value) { tutorialSequence_ = std::move(value); }
    const Value& getEntityTemplates() const { return entityTemplates_; }
    void setEntityTemplates(Value value) { entityTemplates_ = std::move(value); }
    const Value& getAnimationTemplates() const { return animationTemplates_; }
    void setAnimationTemplates(Value value) { animationTemplates_ = std::move(value); }
    const Value& getSpriteSheets() const { return spriteSheets_; }
    void setSpriteSheets(Value value) { spriteSheets_ = std::move(value); }
    const Value& getSheetToBatch() const { return sheetToBatch_; }
    void setSheetToBatch(Value value) { sheetToBatch_ = std::move(value); }

private:
    static constexpr double kStartingGameTime = 0.1;
    static constexpr const char* kHomeLocationId = "earth";

    struct Captain {
        std::string name;
        std::string gender;
        std::string race;
        std::string skin;
        std::string hair;
    };
    struct Transfer {
        unsigned difficultyLevel = 0;
        ShipSize shipSize = kShipSizeNone;
        int shipModel = 0;
        int shipType = 0;
        std::string shipName;
        std::string crewUniformType;
        Captain captain;
        Value crew;  // an array of crew records; null when none waits
    };

    void emptyShipLists();
    HVRoom* makeRoomType(const Value& description) const;

    /// Null for a type that names no scene.
    Scene* buildScene(SceneType type);
    Scene* buildGameScene();
    void startFreshState();

    Value stateDict() const;
    void restoreShip(const Value& state);
    void restoreTokens(const Value& names);
    void restoreCampaign(const Value& state);
    void unlockFollowUpMissions();

    bool isGamePaused_ = false;
    bool seenHireMenuAlready_ = false;
    LoadState loadState_ = kLoadStateNewGame;
    unsigned difficultyLevel_ = kDifficultyBeginner;
    double elapsedGameTime_ = 0;  // seconds
    float zoomScale_ = 1;
    float hpMaxBonusCrew_ = 0;
    float hpMaxBonusSentry_ = 0;
    unsigned maxTokens_ = 0;
    TokenList tokenChest_;
    Value bonuses_;
    Value missionVariables_;
    Value currentBattleInfo_;
    Value loadingGameDict_;
    std::string battleMusicName_;
    std::string gameOverType_;
    Ref<HVShipHUD> shipStats_;
    Weak<Scene> currentScene_;
    Weak<GameScene> gameScene_;
    Weak<GameLayer> gameLayer_;

    bool playerWeaponsEnabled_ = false;
    bool playerDefensiveWeaponsEnabled_ = false;
    bool enemyWeaponsEnabled_ = false;
    bool crewSelectionEnabled_ = false;
    bool tokenChestEnabled_ = false;
    bool panEnabled_ = false;
    bool zoomEnabled_ = false;

    Captain captain_;
    std::string captainColor_;
    std::string crewUniformType_;
    std::string shipName_;
    ShipSize shipSize_ = kShipSizeSmall;
    int shipModel_ = 0;
    int shipType_ = 0;

    Value systems_;
    Value systemsDict_;
    Value sectorsDict_;
    Value locationsDict_;
    std::string currentLocationId_;
    unsigned currentSystemIndex_ = 0;
    unsigned currentSectorIndex_ = 0;

    void drawRosters();

    CrewList crewMembers_;
    CharacterList characters_;
    CharacterList enemies_;
    CharacterList friends_;
    CharacterList charactersToAdd_;
    SentryList sentries_;
    CrewList scientists_;
    CharacterList alliesNotCrew_;
    std::uint64_t rosterDrawings_ = 0;  // each listed character holds the count of its last drawing
    bool rostersStale_ = true;
    RoomList rooms_;
    RoomList emptyRooms_;
    RoomsById roomByIdDict_;
    WeaponList combatWeapons_;

    RoomList allRoomTypes_;
    RoomList lockedRoomTypes_;
    RoomList availableRoomTypes_;
    TaskList availableTasks_;
    TasksByName availableTasksByName_;
    Value availableWeapons_;
    Value ranks_;
    Value skills_;
    Value tokenTypes_;
    Value animFormatByAction_;

    Transfer transfer_;

    CrewList crewMembersToAdd_;
    unsigned currentNavMenuIndex_ = 0;
    double resourceTimer_ = 0;
    Value researchTree_;
    Value tutorialSequence_;
    Value entityTemplates_;
    Value animationTemplates_;
    Value spriteSheets_;
    Value sheetToBatch_;
};

}  // namespace halvane
