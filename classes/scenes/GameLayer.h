#pragma once

#include "classes/Common.h"
#include "classes/Tags.h"
#include "classes/characters/CharacterTypes.h"
#include "classes/extensions/KVLayerPanZoom.h"
#include "classes/hud/OverlayDelegates.h"
#include "classes/layers/HVLayer.h"
#include "classes/objects/ShipTypes.h"
#include "classes/scenes/Cadence.h"

namespace halvane {

class AVManager;
class Character;
class CrewMember;
class GameObject;
class GameScene;
class HVReticle;
class HVRoom;
class HVShip;
class HVTask;
class HVWeapon;
class KVTMXLayer;
class KVTMXTiledMap;
class MiniGameBase;
class TopBarOverlay;
class WalkableGrid;
class AStarNode;

/// Which handler a single tap on the map goes to.
enum CommandMode : unsigned {
    kCommandModeNormal = 0,
    kCommandModeMenu = 1,     ///< a crew or room command menu is open
    kCommandModeRunning = 2,  ///< the pending command waits for its target
    kCommandModeTestAttack = 4,
    kCommandModeTestVacuum = 5,
};

/// The battle view: the ship's map inside a pan-and-zoom layer, the HUD menus over it, the player's selection, the
/// fight with the enemy ship, and the frame step that drives the whole simulation.
///
/// Each section below is implemented in the file of game_layer/ that it names, and keeps its state in one of the
/// small structs at the end.
class GameLayer : public HVLayer,
                  public KVLayerPanZoomDelegate,
                  public DialogOverlayDelegate,
                  public HailOverlayDelegate,
                  public MiniGameDelegate,
                  public VictoryOverlayDelegate {
public:
    using TaskList = std::vector<Ref<HVTask>>;

    // ---- Setting up and saving (Setup.cpp)

    static GameLayer* create() { return makeInitialised<GameLayer>(); }
    static Scene* scene();
    bool init() override;

    /// Sets a game up from the game scene's record, or from null.
    void setupWithDict(const Value& record);
    void destroyRooms();
    /// The combat animations are built on first use, so there is nothing to prepare.
    void setupCombatAnimations() {}
    /// The ship's record in a saved game.
    Value dataDict() const;
    Value dataDictRooms() const;
    Value dataDictCrew() const { return dataDictCrewRemoveGifts(false); }
    Value dataDictCrewRemoveGifts(bool removeGifts) const;

    GameScene* getGameScene() const { return gameScene_; }
    void setGameScene(GameScene* scene);

    // ---- Building the ship: map, rooms, exteriors and crew (ShipSetup.cpp)

    void setupTileMapWithFile(const std::string& file);
    void setupWalkableGrid(KVTMXLayer* metaLayer);
    void setupEmptyRooms();
    void setupRoomsWithShipDict(const Value& shipRecord);
    void setupAvailableTiles();
    void resetCameraWithTileMap(KVTMXTiledMap* map);
    /// The player's exterior, by the ship's size, model and paint.
    void setupShipShell();
    /// An empty name removes the exterior.
    void setupShipShell(const std::string& picture, bool neutral);
    void setupCrewMembersWithArray(const Value& records, bool fullHealth = false);
    CrewMember* setupCaptain();

    KVLayerPanZoom* getPanZoomLayer() const { return map_.panZoomLayer; }
    KVTMXTiledMap* getTileMap() const { return map_.tileMap; }
    KVTMXLayer* getFloorLayer() const { return map_.floorLayer; }
    KVTMXLayer* getFloor2Layer() const { return map_.floor2Layer; }
    KVTMXLayer* getWallLayer() const { return map_.wallLayer; }
    KVTMXLayer* getWallMedLayer() const { return map_.wallMedLayer; }
    KVTMXLayer* getWallHeavyLayer() const { return map_.wallHeavyLayer; }
    KVTMXLayer* getMetaLayer() const { return map_.metaLayer; }
    KVTMXLayer* getAiMetaLayer() const { return map_.aiMetaLayer; }
    const TmxObjectGroup* getEmptyRoomObjects() const { return map_.emptyRoomObjects; }
    WalkableGrid* getWalkableGrid() const { return map_.walkableGrid; }
    Sprite* getPlayerShipExterior() const { return exteriors_.player; }
    Sprite* getNeutralShipExterior() const { return exteriors_.neutral; }
    GameObject* getShieldOverlay() const { return exteriors_.shield; }

    // ---- Tile queries, doors and walls (Map.cpp). Without a map they answer false, null or no tile.

    bool isValidCollisionTile(Point tile) const;
    AStarNode* nodeAtTile(Point tile) const;
    bool isWalkable(Point tile) const;
    bool isWall(Point tile) const;
    bool isNoWall(Point tile) const;
    bool isFireAtTile(Point tile) const;
    bool isDoorTriggerAtTile(Point tile) const;
    bool isDoorAtTile(Point tile) const;
    bool isStandableTile(Point tile) const;
    /// With a character, the tile must also be free of every other one.
    bool isTileOpen(Point tile, const Character* character = nullptr) const;
    Point tileInMapWithName(const std::string& name) const;
    std::vector<Point> getWaypointsForType(WaypointTypes type) const;
    Point getCoordinatesForRandomTileOfType(WaypointTypes type) const;

    void openDoor(Point tile);
    void closeDoor(Point tile);
    void updateDoors(float dt);
    void setWallOpacity(int opacity, Point center, int radius);
    void updateWallOpacity();
    /// Takes the dead off the map, and ends the game when they were needed.
    void updateRemoveCharacters();
    /// A short notice in a red band.
    void flashMessage(const std::string& text);

    // ---- The frame step and pausing (Frame.cpp)

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void updateWhilePaused(float dt);
    void updateEveryFrame(float dt);
    void updateOthers(float dt);
    void updateRooms(float dt);
    void updateAddCharacters();
    void pauseGameActions();
    void resumeGameActions();

    // ---- The HUD and the game menu (Hud.cpp)

    void setupHUD();
    void setupGameMenu();
    void setupMenus();
    /// Fades the ship's exterior in as the view zooms out.
    void updateBackground();
    /// Points an arrow at the ship when it is off screen.
    void updateIndicators();
    void updateTopBar();
    void resetTopBar();
    /// 0 or less takes the countdown away.
    void updateCountdown(float seconds);

    void gameMenuAction(Node* item);
    bool isGameMenuOpen() const;
    void showGameMenu();
    void hideGameMenu();
    void showGameMenuToggle();
    void hideGameMenuToggle();
    void closeGameMenu();
    /// Closes the developer panel.
    void gameMenuDismissAction();
    void enableGameMenuItem(int tag, bool enabled);
    void enableNavigationMenuItem(bool enabled) { enableGameMenuItem(kTagGameMenuNavigationItem, enabled); }
    void enableHireCrewMenuItem(bool enabled);
    void showSettingsMenu();
    void showHireCrewMenu();
    void showDetailsCrewMenu();
    void showDetailsButtonAction();
    /// Shows or hides the text items of the details menu.
    void showControlMenu(bool visible);

    TopBarOverlay* getTopBar() const { return hud_.topBar; }
    Menu* getMenus() const { return hud_.menus; }
    Menu* getGameNavMenu() const { return getChildByTag<Menu>(kTagGameMenu); }
    MenuItemSprite* getShowDetailsButton() const { return hud_.showDetailsButton; }
    MenuItemSprite* getMenuNext() const { return hud_.menuNext; }
    MenuItemSprite* getMenuPrev() const { return hud_.menuPrev; }

    // ---- Taps, keys and selection (Touch.cpp). The `...AtTouch` points are in the tile map's space.

    bool layerPanZoomClickedAtPoint(Point point, int tapCount) override;
    void layerPanZoomMoveBeganAtPosition(Point /*point*/) override {}
    void layerPanZoomTouchPositionUpdated(KVLayerPanZoom* /*layer*/, Point /*point*/) override {}
    bool handleCommandNormalAtTouch(Point point);
    bool retrieveTokenAtTouch(Point point);
    bool selectCrewMemberAtTouch(Point point);
    bool selectRoomAtTouch(Point point);
    bool selectEmptyRoomAtTouch(Point point);
    CrewMember* crewMemberAtTouch(Point point) const;
    CrewMember* crewMemberAtTouch(Point point, const std::vector<Ref<CrewMember>>& crew) const;
    Character* enemyAtTouch(Point point) const;
    Character* enemyAtTouch(Point point, const std::vector<Ref<Character>>& characters) const;

    void selectCrewMember(CrewMember* crew, bool panCamera = false);
    void deselectCurrentCrewMember();
    /// Back to idle: nothing selected, no command menu, the game running.
    void resetGameState();
    void hideRoomOverlays();
    void hideRoomIcons();
    void hideCommandMenu();
    void showNextPrev(bool visible);
    void panToRoomForSelectedCrewMember();
    /// Flies the camera to the enemy ship, or back from there.
    void toggleFindShip();

    void showDecline(bool visible) override;
    void accept(Node* sender) override;
    void decline(Node* sender) override;
    void nextItem(Node* sender) override;
    void prevItem(Node* sender) override;
    bool keypadDown(int keyCode) override;
    Point tutorialPointFromOffset(Point offset) override;

    CommandMode getCommandMode() const { return selection_.mode; }
    CrewMember* getSelectedCrewMember() const { return selection_.crewMember; }
    void setSelectedCrewMember(CrewMember* crew);
    HVRoom* getSelectedRoom() const { return selection_.room; }
    void setSelectedRoom(HVRoom* room);

    // ---- Orders to the selected crew member (CrewCommands.cpp)

    void showCommandMenuInHUD(CrewMember* crew, const TaskList& tasks);
    void crewMenuAction(Node* item);
    void crewSkillMenuAction(Node* item);
    void commandActionAssign();
    void roomAssignAction(Node* item);
    bool handleCommandMenuAtTouch(Point point);
    bool handleCommandRunningAtTouch(Point point);

    // ---- The menus over a selected room (RoomCommands.cpp)

    void showRoomBuildCommands(HVRoom* emptyRoom);
    void showRoomInfoCommands(HVRoom* room);
    void roomBuildAction(Node* item);
    void roomAmmoAction(Node* item);
    void roomInfoAction(Node* item);

    // ---- The enemy ship's side of a battle (EnemyAttacks.cpp)

    void updateCombat(float dt);
    void updateCombatEnemy(float dt);
    void attackShields(float power);
    void enemyAttackWithMissile(float power);
    void enemyAttackWithCluster(float power);
    void enemyAttackWithBeam(float power);
    /// With `forced`, the running script moves on when the shot lands.
    void enemyAttackWithSurfaceCannon(Point tile, const std::string& animationName, float damageFactor, bool forced);
    void spawnReticle(Point tile, float damage, WeaponType type, bool withExplosion = true, bool launched = true,
                      bool forceHullDamage = false);
    void launchWeapon(HVReticle* reticle);
    void reticleHitShip(HVReticle* reticle);
    void shakeNode(Node* node, int strength, Point restPosition);
    void shakeShip(int strength);
    void shakeEnemyShip(int strength);

    bool isInCombat() const { return combat_.active; }
    HVShip* getCurrentEnemyShip() const { return combat_.enemyShip; }
    void setCurrentEnemyShip(HVShip* ship);

    // ---- The player's weapons and abilities (PlayerWeapons.cpp)

    void reloadCombatMenuItems();
    void updateCombatPlayerWeapons(float dt);
    void updateWeaponsCharged(float dt);
    void showCombatMenu(bool show);
    void combatMenuAction(Node* item);
    /// Moves the view out of a mini-game's way, and back.
    void hideShip();
    void showShip();
    void didFinishMiniGame(MiniGameBase* miniGame) override;
    void launchShipWeapon(HVWeapon* weapon, int hits);
    void playSoundWithName(const std::string& name);
    /// One shot of `hit["damage"]` reaches the enemy ship.
    void weaponAttack(const Value& hit);

    Menu* getCombatMenu() const { return combat_.menu; }
    void setCombatMenu(Menu* menu) { combat_.menu = menu; }

    // ---- Boarding parties (Boarding.cpp). A `boarding` holds "board_groups" and "is_enemy".

    void prepareEnemyBoardingShipWithDict(const Value& boarding);
    /// Takes an array of the tile as text and the boarding dictionary.
    void enemyBoardedShipWithObject(const Value& tileAndBoarding);
    void teleportFinishedWithDict(const Value& boarder);

    // ---- A battle's start and end, dialogs and hails (BattleFlow.cpp)

    void startShipCombatWithDict(const Value& battle);
    /// Ends the intro, whether played, skipped or left out: the battle begins.
    void startBattleEndCutscene();
    void endCombat(bool showVictory);
    void endShipCombat();
    void showVictoryOverlay();
    Value crewSummaryInfo() const;
    void didCloseVictoryOverlay(VictoryOverlay* overlay) override;

    void showDialog(const std::vector<std::string>& messages, const Value& choices, const std::string& bodyFrame,
                    const std::string& headFrame, bool typing);
    void dialogDidClose(DialogOverlay* dialog) override;
    void showHailWithDict(const Value& hail);
    void didCloseHailOverlay(HailOverlay* overlay) override;
    void gameOver(const std::string& type);

    // ---- Cutscenes and the other ships' pictures (Cutscenes.cpp)

    bool inCutscene() const { return cutscene_.battleIntro || cutscene_.ship || cutscene_.panToShip; }
    void skipCutscene();
    void startBattleVsCutscene();
    void battleShipIntro(const std::string& text);
    void battleShipVersus();
    void startEnemyShipDestroyedCutscene();
    void endEnemyShipDestroyedCutscene();
    void startPanToShipCutsceneWithDict(const Value& cutscene);
    void endPanToShipCutscene();
    void destroyNeutralShip();
    void destroyNeutralShipEnd();
    /// Flies the camera to a rectangle text that holds x, y, scale and duration.
    void centerWithPanZoomValue(const std::string& value);
    /// For both, an empty name removes the enemy's exterior.
    void setupEnemyShipWithShellName(const std::string& picture);
    void setupEnemyShipWithShellCCBI(const std::string& layout);

    Node* getEnemyShipExterior() const { return exteriors_.enemy; }

    // ---- Travel (Travel.cpp)

    /// Above 0 starts the journey; 0 ends it.
    void setTravelETA(float seconds);
    void showHyperspeed(bool on);
    void updateTravel(float dt);
    bool isTravelling() const { return travel_.travelling; }

    // ---- Background music (Music.cpp)

    static std::string ambientMusicName();
    static std::string battleMusicName();
    void playBackgroundMusicWithName(const std::string& name, float start, int loop);
    void playBackgroundMusicForAmbient();
    void playBackgroundMusicForBattle();
    void playBackgroundMusicForArrival();
    void playBackgroundMusicForHyperspace();
    void playBackgroundMusicForCurrentState();
    /// The arrival watch finds a track's end by itself.
    void musicDidFinishPlaying(AVManager* /*audio*/) {}

    const std::string& getLastAmbientFilename() const { return music_.ambient.file; }
    void setLastAmbientFilename(const std::string& file) { music_.ambient.file = file; }
    const std::string& getLastBattleFilename() const { return music_.battle.file; }
    void setLastBattleFilename(const std::string& file) { music_.battle.file = file; }
    const std::string& getArrivalMusicName() const { return music_.arrival.file; }
    void setArrivalMusicName(const std::string& file);

    // ---- The developer panel (DeveloperMenu.cpp)

    void showDebugMenu();
    void toggleTimeScale();
    void testSpawnTab();
    void TestVictoryOverlay();
    void debugRefillTokens();
    void forceQuit();
    void testShipCombat();
    void testEnemyBoardedShip();
    void testFriendlyBoardedShip();
    void testShieldAttack();
    void testShipAttack();
    void testShipAttackAtTile(Point tile);
    void testShipVacuum();
    void testHailDialog();
    void testChoiceDialog();
    void testMiniGame(int number);
    void testMiniGame1() { testMiniGame(1); }
    void testMiniGame2() { testMiniGame(2); }
    void testMiniGame3() { testMiniGame(3); }
    // Not on the panel; there to be called from a debugger.
    void toggleMissionLog();
    void toggleDebugMode();
    void toggleCrewSelectPauseGame();
    void testCrewDeath();
    void testSpawnCrew();

private:
    struct ShipMap {
        Weak<KVLayerPanZoom> panZoomLayer;
        Ref<KVTMXTiledMap> tileMap;
        // These belong to the tile map.
        KVTMXLayer* floorLayer = nullptr;
        KVTMXLayer* floor2Layer = nullptr;
        KVTMXLayer* wallLayer = nullptr;
        KVTMXLayer* wallMedLayer = nullptr;
        KVTMXLayer* wallHeavyLayer = nullptr;
        KVTMXLayer* metaLayer = nullptr;
        KVTMXLayer* aiMetaLayer = nullptr;
        const TmxObjectGroup* emptyRoomObjects = nullptr;

        Ref<WalkableGrid> walkableGrid;
        std::vector<Point> availableTiles;  ///< floor without a wall: where enemy shots may land
        Point restPosition;                 ///< of the tile map; a shake ends there
    };

    /// The door tiles that are in motion; each is in one list at most.
    struct Doors {
        std::vector<Point> opening;
        std::vector<Point> closing;
        float openingCountdown = 0;
        float closingCountdown = 0;
    };

    struct Exteriors {
        Ref<Sprite> player;
        Ref<GameObject> shield;
        Ref<Sprite> neutral;
        std::string neutralName;  ///< its wreck pieces are named after it
        Ref<Node> enemy;          ///< holds the picture, so that a shake and the bobbing do not fight
        Point enemyRestPosition;
    };

    struct FrameTimers {
        Cadence hud{0.1f};
        Cadence travelAndRooms{0.2f};
        Cadence slowJobs{0.15f};
        int nextSlowJob = 0;
    };

    struct Hud {
        Ref<TopBarOverlay> topBar;
        Ref<Menu> menus;
        Ref<MenuItemSprite> showDetailsButton;
        Ref<MenuItemSprite> menuNext;
        Ref<MenuItemSprite> menuPrev;
    };

    struct Selection {
        Weak<CrewMember> crewMember;
        Weak<HVRoom> room;
        CommandMode mode = kCommandModeNormal;
        CrewCommandType pendingCommand = kCrewCommandNone;
        TaskList tasks;  ///< what the open command menu offers; a button's tag is its index here
        Ref<Sprite> backMarker;
        Ref<Sprite> frontMarker;
        std::vector<Ref<Node>> commandMarkers;
        int crewCycleIndex = 0;
    };

    struct Combat {
        bool active = false;
        Ref<HVShip> enemyShip;
        Ref<Menu> menu;
        Cadence enemyStep{0.1f};
        Cadence chargedPulse{2};
        // In flight; these pause with the game.
        std::vector<Ref<Node>> missiles;
        std::vector<Ref<Node>> reticles;
        std::vector<Ref<Node>> shots;
    };

    /// A party that is still beaming aboard.
    struct BoardingSquad {
        std::size_t count = 0;
        std::vector<Ref<Character>> landed;
        Value missionDict;
    };

    struct Boarding {
        bool underWay = false;  ///< the marker is up, and no other boarding starts
        bool friendliesAboard = false;
        std::map<std::string, BoardingSquad> squads;  ///< by squad id
    };

    /// A crew member as the battle began, for the victory summary to compare with.
    struct CrewSnapshot {
        unsigned guid = 0;
        Value card;  ///< the pictures, name and rank
        std::array<float, 3> skills{};
        float xp = 0;
    };

    struct Cutscene {
        bool battleIntro = false;
        bool ship = false;  ///< the camera is away at another ship
        bool panToShip = false;
        bool enemyDestroyed = false;
    };

    struct Travel {
        bool travelling = false;
        float secondsLeft = 0;
    };

    struct Music {
        struct Track {
            std::string file;    ///< empty when none is in use
            float position = 0;  ///< seconds; where it resumes
        };
        Track ambient;
        Track battle;
        Track arrival;  ///< its position is the furthest that the watch has seen it at
        Cadence arrivalWatch{1};
    };

    struct Developer {
        int attackCounter = 0;
        int weaponCounter = 0;
        int crewCounter = 0;
        bool showCutscene = false;  ///< flips before each test battle; on once set up, so the first has no intro
    };

    void placeShieldOverlay(Point position);

    // Setup.cpp
    void restoreCamera(const Value& shipRecord);
    void placeCrew(const Value& shipRecord);
    void startMissions();

    // Frame.cpp
    void runNextSlowJob();
    bool isHeldByOverlay() const;
    bool hasLiveEnemyShip() const;

    // Hud.cpp
    void toggleGameMenu();

    // Touch.cpp
    bool handleTapOnMap(Point point);
    /// A tap in the normal mode, unless the view is too far out to pick anything.
    bool selectAtTouch(Point point);
    void showSelectionMarkers(const CrewMember* crew);
    void highlightRoom(const HVRoom* room);
    void cycleCrew(int step);
    /// Double taps zoom only in the normal mode.
    void setCommandMode(CommandMode mode);
    void removeFromMap(int tag);

    // CrewCommands.cpp
    /// The crew member's own tasks, and at most one that a room adds.
    static TaskList tasksFor(const CrewMember& crew);
    bool chooseTask(const HVTask& task);
    bool canStartRoomAction(CrewCommandType command);
    void armCommand(const HVTask& task);
    void armRevive();
    void sendToRoom(CrewMember* crew, HVRoom* room);
    bool aimPendingCommand(CrewMember* crew, Point point);
    bool aimRevive(CrewMember* medic, Point point);

    // RoomCommands.cpp
    Point centerOfRoom(const HVRoom& room) const;
    /// Selects the room, and pauses the game under its menu.
    void openRoomMenu(HVRoom* room, Menu* menu);

    // EnemyAttacks.cpp
    Point randomOpenTile() const;
    void removeIncomingFire();

    // PlayerWeapons.cpp
    MenuItem* weaponButtonAt(std::size_t index) const;
    static int machineGunTargetCount();
    void startMiniGame(HVWeapon* weapon);
    void presentMiniGame(MiniGameBase* miniGame);
    void useAbility(HVWeapon* weapon);
    void dodge();
    void flashEnemyShield();
    void damageEnemyHull(float damage);

    // Boarding.cpp
    void landParty(Point tile, const std::vector<std::string>& species, const Value& boarding);
    void teleportIn(const Value& boarder, Point position, float depth);
    /// Forgets the parties on their way and kills everybody who came aboard.
    void endBoarding();

    // BattleFlow.cpp
    void openVictoryOverlay(const Value& crewSummary);
    void presentDialog(DialogOverlay* dialog, bool typing);

    // Cutscenes.cpp
    /// Saves the view unless the caller has.
    void beginCutscene(bool saveView = true);
    void endCutscene();
    void showBattleAlarm();
    void showBattleTitle();
    /// An action that flies the camera to a point, zoomed far out, and lasts as long as the flight.
    Action* flyTo(Point point, float seconds);
    Point playerShipPosition() const;
    /// Where the enemy ship is, or would be.
    Point enemyShipPosition() const;
    Point enemyBerth() const;
    bool keepEnemyExterior(bool wanted);
    void showEnemyPicture(Node* picture);

    // Travel.cpp
    void arrive();
    void arriveAtLocation(const Value& location);

    // Music.cpp
    void watchArrivalMusic(float dt);
    /// Whether the arrival track has advanced since it was last seen; when not, it is forgotten.
    bool noteArrivalProgress(float position);
    void rememberMusicPosition();
    void restartMusicForCurrentState();

    // DeveloperMenu.cpp
    void closeDebugMenu(CommandMode mode = kCommandModeNormal);
    void startTestBattle();
    void endTestBattle();

    Weak<GameScene> gameScene_;
    ShipMap map_;
    Doors doors_;
    Exteriors exteriors_;
    FrameTimers timers_;
    Hud hud_;
    Selection selection_;
    Combat combat_;
    Boarding boarding_;
    std::vector<CrewSnapshot> crewSnapshot_;
    Cutscene cutscene_;
    Travel travel_;
    Music music_;
    Developer developer_;
};

}  // namespace halvane
