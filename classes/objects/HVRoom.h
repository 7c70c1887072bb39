// A room of the player's ship, in one of three roles: an empty slot of the floor plan, a room type read from its
// table, or a built room, which is a copy of a type standing in a slot. The sources are in hv_room/.
#pragma once

#include "classes/Common.h"
#include "classes/characters/GameObject.h"
#include "classes/objects/HVResource.h"
#include "classes/objects/ShipTypes.h"

namespace halvane {

class Character;
class HVDamage;
class HVTask;
class HVWeapon;
class KVTMXLayer;

class HVRoom : public Object {
public:
    /// Where somebody stands to work a machine.
    struct UseTile {
        Point tile;
        unsigned gid = 0;  ///< of the meta tile, which gives the facing
        int upgradeIndex = 0;
    };
    /// By "<guid>_<upgrade index>".
    using MachineSprites = std::map<std::string, Ref<Sprite>>;

    /// The base machine and its three upgrades.
    static constexpr int kMachineCount = 4;
    /// Empty slots are drawn in this grey.
    static constexpr Color kEmptyTint{100, 100, 100};

    // Creation, building and the save record (Building.cpp).
    static HVRoom* create() { return makeInitialised<HVRoom>(); }
    /// An empty slot.
    static HVRoom* roomWithName(const std::string& name, const std::string& desc, const std::vector<Ref<HVTask>>& tasks,
                                AssignmentType assignmentType, unsigned maxAssignments, float cost);
    /// A room type, still without its weapons, tasks and upgrades.
    static HVRoom* roomWithDict(const Value& dict);
    bool init();
    /// A room with a new guid and no upgrades.
    HVRoom* copy() const;
    static std::string assignmentNameByType(unsigned type);
    static AssignmentType assignmentTypeByName(std::string_view name);

    /// Builds the type into this empty slot and answers the new room; null without a type or a map.
    HVRoom* buildRoom(HVRoom* roomType, KVTMXTiledMap* shipMap, WalkableGrid* grid);
    /// Turns a built room back into its empty slot.
    void destroyRoom();
    /// Takes the room's sprites off the map and drops its upgrades.
    void cleanup();
    Value dataDict() const;
    /// The bridge and the engine room come with the ship, hold more crew and boost every other room.
    bool isCoreRoom() const { return isCoreRoomId(info_.roomId); }
    static bool isCoreRoomId(std::string_view id) { return id == "bridge" || id == "engine"; }

    // Geometry, open tiles and damage (Tiles.cpp). NE is the smallest corner and SW the largest.
    /// Not rounded.
    Point centerTileCoord() const { return corners_.ne + (corners_.sw - corners_.ne) * 0.5f; }
    Rect boundingRect() const {
        return {corners_.ne, Size(corners_.sw.x - corners_.ne.x, corners_.sw.y - corners_.ne.y)};
    }
    Rect roomTileBounds() const { return boundingRect(); }
    Rect roomPositionBounds() const;
    bool containsTile(Point tile) const { return boundingRect().containsPoint(tile); }
    /// Sets all four corners.
    void setCorners(Point northEast, Point southWest);

    void refreshOpenTiles();
    /// The next open tile in turn other than `tile`, or kNoTile.
    Point openTileFromTile(Point tile, bool allowDoorTrigger = false, bool allowFire = false);
    /// A use tile other than `tile` that does not burn, or kNoTile.
    Point findRandomUseTileFromTile(Point tile) const;
    /// Null when the tile is no use tile. Valid until the upgrades are refreshed.
    const UseTile* useObjFromTile(Point tile) const;

    void addTileDamage(HVDamage* damage);
    void removeTileDamage(HVDamage* damage);

    // Crew, output and the charge label (Output.cpp).
    int crewCapacity() const { return isCoreRoom() ? 4 : 2; }
    /// Assigned characters who stand inside; the captain counts twice.
    int crewInside() const;
    bool isFull() const { return static_cast<int>(assignments_.size()) >= crewCapacity(); }
    bool offline() const { return offline_; }
    bool online() const { return !offline_; }
    /// In percent, 0 to 99.
    float currentRoomOutput() const;
    void updateOfflineStatus();
    /// Jumps to the current output.
    void refreshChargeRate();
    /// Starts counting towards a new output.
    void updateChargeRate(float newOutput);
    /// True when there is nothing more to show.
    bool updateChargeRateLabel(float dt);
    void increaseSkillForAssigned(float amount);
    void refreshWeapons();
    float roomHealth() const;
    bool hasToken() const { return false; }
    float upgradeBonusMultiplier() const { return static_cast<float>(info_.upgradeLevel) * 1.1f; }
    HVResource upgradeCost() const { return {50, 50, 50}; }

    // Alerts and tokens (Production.cpp).
    void update(float dt);
    void updateProductionBar();
    /// Moves the finished token into the chest, if there is room for it.
    void retrieveToken();
    /// Empty for none.
    const std::string& getCurrentProdToken() const { return production_.token; }
    /// Starts the token afresh.
    void setCurrentProdToken(const std::string& token);

    // The room's tiles in the ship's map (Stamping.cpp).
    static void updateTileMap(KVTMXTiledMap* shipMap, KVTMXTiledMap* roomMap, Point origin, WalkableGrid* grid,
                              Color color = kWhite);

    // Machines and upgrades (Machines.cpp).
    /// Places the machines of the room that fills `rect`. Any map but the ship's own only gets their pictures.
    void populateTilemap(KVTMXTiledMap* map, MachineSprites& sprites, const Rect& rect, bool includeLocked);
    void populateTilemap(KVTMXTiledMap* map, MachineSprites& sprites) {
        populateTilemap(map, sprites, boundingRect(), false);
    }
    void refreshUpgrades();
    void refreshUpgradeBonuses();
    static bool isUnlocked(const Value& upgrade) { return upgrade["State"].asString() == "unlocked"; }

    static constexpr int kRepeatForever = -1;
    /// Animates one machine: once for a repeat of 0, and back to idle unless it repeats for ever.
    void runAction(const std::string& action, int index, int repeatCount = 0);
    void animationCompleteForUpgrade(int index);
    void runIdleAnimationForUpgrade(int index) { runAction("idle", index, kRepeatForever); }
    void runAllIdleAnimation() { runOnAllMachines("idle", kRepeatForever); }
    void runFastAnimation() { runOnAllMachines("fast", kRepeatForever); }
    void runFireAnimation() { runOnAllMachines("action", 0); }
    void runShutdownAnimation() { runOnAllMachines("shutdown", 0); }
    void runUseAnimationForUpgrade(int index);
    void runAllUseAnimation();

    // What the room is.
    unsigned getGuid() const { return guid_; }
    void setGuid(unsigned value) { guid_ = value; }
    const std::string& getRoomId() const { return info_.roomId; }
    void setRoomId(const std::string& text) { info_.roomId = text; }
    const std::string& getName() const { return info_.name; }
    void setName(const std::string& text) { info_.name = text; }
    const std::string& getDesc() const { return info_.desc; }
    void setDesc(const std::string& text) { info_.desc = text; }
    AssignmentType getAssignmentType() const { return info_.assignmentType; }
    void setAssignmentType(AssignmentType value) { info_.assignmentType = value; }
    /// What groups the room types, and says which of them fit a slot.
    const std::string& getRoomTypeName() const { return info_.roomTypeName; }
    void setRoomTypeName(const std::string& text) { info_.roomTypeName = text; }
    bool getAllowDelete() const { return info_.allowDelete; }
    void setAllowDelete(bool flag) { info_.allowDelete = flag; }
    unsigned getMaxAssignments() const { return info_.maxAssignments; }
    void setMaxAssignments(unsigned value) { info_.maxAssignments = value; }
    unsigned getUpgradeLevel() const { return info_.upgradeLevel; }
    void setUpgradeLevel(unsigned value) { info_.upgradeLevel = value; }
    float getEnergyGenerationRate() const { return info_.energyGenerationRate; }
    void setEnergyGenerationRate(float value) { info_.energyGenerationRate = value; }
    const std::vector<std::string>& getCostTokenSet() const { return info_.costTokenSet; }
    void setCostTokenSet(const std::vector<std::string>& value) { info_.costTokenSet = value; }
    const std::vector<std::string>& getProdTokenSet() const { return info_.prodTokenSet; }
    void setProdTokenSet(const std::vector<std::string>& value) { info_.prodTokenSet = value; }
    const HVResource& getBuildCost() const { return buildCost_; }
    void setBuildCost(const HVResource& value) { buildCost_ = value; }
    const HVResource& getResources() const { return resources_; }
    void setResources(const HVResource& value) { resources_ = value; }
    const HVResource& getResourceGenerationRate() const { return resourceGenerationRate_; }
    void setResourceGenerationRate(const HVResource& value) { resourceGenerationRate_ = value; }
    const HVResource& getResourceTokenThreshold() const { return resourceTokenThreshold_; }
    void setResourceTokenThreshold(const HVResource& value) { resourceTokenThreshold_ = value; }
    const std::string& getTokenAward() const { return tokenAward_; }
    void setTokenAward(const std::string& text) { tokenAward_ = text; }

    // Its pictures, maps and sound.
    const std::string& getFrameName() const { return frameName_; }
    void setFrameName(const std::string& text) { frameName_ = text; }
    const std::string& getTilemapFilename() const { return info_.tilemapFilename; }
    void setTilemapFilename(const std::string& text) { info_.tilemapFilename = text; }
    const std::string& getEmptyTilemapFilename() const { return info_.emptyTilemapFilename; }
    void setEmptyTilemapFilename(const std::string& text) { info_.emptyTilemapFilename = text; }
    const std::string& getOverlayFilename() const { return info_.overlayFilename; }
    void setOverlayFilename(const std::string& text) { info_.overlayFilename = text; }
    const std::string& getPreviewRoomFilename() const { return info_.previewRoomFilename; }
    void setPreviewRoomFilename(const std::string& text) { info_.previewRoomFilename = text; }
    const std::string& getIconFilename() const { return info_.iconFilename; }
    void setIconFilename(const std::string& text) { info_.iconFilename = text; }
    const std::string& getIconFilenameOn() const { return iconFilenameOn_; }
    void setIconFilenameOn(const std::string& text) { iconFilenameOn_ = text; }
    const std::string& getSelectionAudioFilename() const { return info_.selectionAudioFilename; }
    void setSelectionAudioFilename(const std::string& text) { info_.selectionAudioFilename = text; }
    Point getRoomSelectionOverlayOffset() const { return info_.roomSelectionOverlayOffset; }
    void setRoomSelectionOverlayOffset(Point point) { info_.roomSelectionOverlayOffset = point; }

    // Where it stands.
    Point getCornerTileNE() const { return corners_.ne; }
    void setCornerTileNE(Point point) { corners_.ne = point; }
    Point getCornerTileNW() const { return corners_.nw; }
    void setCornerTileNW(Point point) { corners_.nw = point; }
    Point getCornerTileSE() const { return corners_.se; }
    void setCornerTileSE(Point point) { corners_.se = point; }
    Point getCornerTileSW() const { return corners_.sw; }
    void setCornerTileSW(Point point) { corners_.sw = point; }
    bool getIsBuiltRoom() const { return isBuiltRoom_; }
    void setIsBuiltRoom(bool flag) { isBuiltRoom_ = flag; }
    const std::string& getEmptyRoomSize() const { return info_.emptyRoomSize; }
    void setEmptyRoomSize(const std::string& text) { info_.emptyRoomSize = text; }
    HVRoom* getEmptyRoom() const { return emptyRoom_; }
    void setEmptyRoom(HVRoom* value) { emptyRoom_ = value; }
    HVRoom* getAvailableRoomType() const { return availableRoomType_; }
    void setAvailableRoomType(HVRoom* value) { availableRoomType_ = value; }

    // What it holds.
    std::vector<Ref<Character>>& getAssignments() { return assignments_; }
    std::vector<Ref<HVTask>>& getAssignmentTasks() { return assignmentTasks_; }
    std::vector<Ref<HVWeapon>>& getWeapons() { return weapons_; }
    const std::vector<Ref<HVDamage>>& getTileDamages() const { return tileDamages_; }
    /// An array of dictionaries, or null. A built room shares them with its type, so "State" holds for the ship.
    const Value& getUpgrades() const { return upgrades_; }
    void setUpgrades(const Value& value) { upgrades_ = value; }
    /// Held for callers; the room reads neither.
    const Value& getCurrentUpgrades() const { return currentUpgrades_; }
    void setCurrentUpgrades(const Value& value) { currentUpgrades_ = value; }
    const Value& getAvailableUpgrades() const { return availableUpgrades_; }
    void setAvailableUpgrades(const Value& value) { availableUpgrades_ = value; }
    /// Held for callers, and emptied with the use tiles.
    const Value& getMachinesInUse() const { return machines_.inUse; }
    void setMachinesInUse(const Value& value) { machines_.inUse = value; }
    const Value& getDefaultObject() const { return defaultObject_; }
    void setDefaultObject(const Value& value) { defaultObject_ = value; }
    MachineSprites& getMachineSprites() { return machines_.sprites; }
    const std::vector<UseTile>& getUseTiles() const { return machines_.useTiles; }
    const std::vector<Point>& getOpenTiles() const { return openTiles_; }
    std::size_t getNextOpenTile() const { return nextOpenTile_; }
    void setNextOpenTile(std::size_t value) { nextOpenTile_ = value; }

    // How it is doing.
    AssignmentType getTokenProductionType() const { return production_.type; }
    void setTokenProductionType(AssignmentType value) { production_.type = value; }
    float getTokenProductionAmount() const { return production_.amount; }
    void setTokenProductionAmount(float value) { production_.amount = value; }
    float getTokenProductionThreshold() const { return production_.threshold; }
    void setTokenProductionThreshold(float value) { production_.threshold = value; }
    /// The output that weapons charge by; the label counts from the old one, through the current one, up to it.
    float getRoomChargeRate() const { return charge_.target; }
    void setRoomChargeRate(float value) { charge_.target = value; }
    float getCurrentChargeRate() const { return charge_.current; }
    float getOldRoomChargeRate() const { return charge_.old; }
    float getChargeShowDelayTime() const { return charge_.showDelay; }
    float getChargeChangeTime() const { return charge_.changeTime; }
    float getChargeHideDelayTime() const { return charge_.hideDelay; }

    // Its nodes on the map; each may be null.
    BitmapLabel* getRoomChargeRateLabel() const { return charge_.label; }
    ProgressBar* getTokenProductionBar() const { return production_.bar; }
    Sprite* getTokenProduction() const { return production_.frame; }
    Sprite* getIconToken() const { return production_.icon; }
    GameObject* getNoCrewAssignedAlert() const { return alerts_.noCrew; }
    GameObject* getNoRepairAlert() const { return alerts_.broken; }
    GameObject* getRoomSelectionOverlay() const { return roomSelectionOverlay_; }

private:
    /// All that a copy takes over as it is.
    struct Info {
        std::string roomId, name, desc, roomTypeName, emptyRoomSize;
        std::string tilemapFilename, emptyTilemapFilename, overlayFilename, previewRoomFilename, iconFilename;
        std::string selectionAudioFilename;
        Point roomSelectionOverlayOffset;
        std::vector<std::string> costTokenSet, prodTokenSet;
        AssignmentType assignmentType = kAssignmentNone;
        bool allowDelete = true;
        unsigned maxAssignments = 0;
        unsigned upgradeLevel = 1;
        float energyGenerationRate = -0.1f;
    };
    struct Corners {
        Point ne, nw, se, sw;
    };
    struct Charge {
        Ref<BitmapLabel> label;
        float current = 0, old = 0, target = 0;
        float showDelay = 0, changeTime = 0, hideDelay = 0;
    };
    struct Production {
        std::string token;
        AssignmentType type = kAssignmentNone;
        float amount = 0;
        float threshold = 100;
        double timer = 1;
        Ref<Sprite> frame;
        Ref<ProgressBar> bar;
        Ref<Sprite> icon;
    };
    struct Alerts {
        Ref<GameObject> noCrew;
        Ref<GameObject> broken;
        float timer = 0;
    };
    struct Machines {
        MachineSprites sprites;
        std::vector<UseTile> useTiles;
        Value inUse = Value::array();
        std::array<bool, kMachineCount> busy{};
        Ref<KVTMXTiledMap> plan;  // the room's own map, kept because every damage that joins an offline room reads it
    };

    void makeSelectionOverlay();
    void copyWeaponsFrom(const HVRoom& roomType);
    void releaseCrew();

    void ensureChargeLabel(float offsetX);
    void showChargeText();
    void showChargeColor();
    /// One unit toward the target; true once the target is reached.
    bool stepChargeRate();

    void updateAlerts(Point position);
    void updateProduction(float dt, Point position);
    void finishToken(Point position);
    void removeProductionBar();

    KVTMXTiledMap* plan();
    void stampMachineLayer(KVTMXTiledMap& shipMap, WalkableGrid& grid, Point origin, int index);
    std::string machineKey(int index) const;
    Sprite* machineSprite(int index) const;
    /// Whether the room has an upgrade of that index for which it keeps a machine.
    bool hasMachine(int index) const;
    void showMachineState();
    void runOnAllMachines(const std::string& action, int repeatCount);
    static void grantBonus(const Value& upgrade);
    static void withdrawBonus(const Value& upgrade);

    unsigned guid_ = 0;
    Info info_;
    std::string frameName_, iconFilenameOn_, tokenAward_;
    HVResource buildCost_;
    HVResource resources_;
    HVResource resourceGenerationRate_{3, 3, 3};
    HVResource resourceTokenThreshold_{300, 300, 150};

    Corners corners_;
    bool isBuiltRoom_ = false;
    bool offline_ = false;
    Ref<HVRoom> emptyRoom_;
    Ref<HVRoom> availableRoomType_;

    std::vector<Ref<Character>> assignments_;
    std::vector<Ref<HVTask>> assignmentTasks_;
    std::vector<Ref<HVWeapon>> weapons_;
    std::vector<Ref<HVDamage>> tileDamages_;
    Value upgrades_;
    Value currentUpgrades_;
    Value availableUpgrades_;
    Value defaultObject_;
    std::vector<Point> openTiles_;
    std::size_t nextOpenTile_ = 0;

    Charge charge_;
    Production production_;
    Alerts alerts_;
    Machines machines_;
    Ref<GameObject> roomSelectionOverlay_;
};

}  // namespace halvane
