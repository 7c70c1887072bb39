// Anyone on the ship map: boarders, friendly aliens and, through CrewMember, the player's crew and sentries.
// The node itself draws nothing. Its body, head, bar and markers stand on the map, so that they batch with their kind.
// The battle view steps every character; the engine schedules none.
#pragma once

#include "classes/Common.h"
#include "classes/ai/AStarNode.h"
#include "classes/characters/CharacterState.h"
#include "classes/characters/GameObject.h"
#include "classes/characters/TileOccupancy.h"

namespace halvane {

class GameLayer;
class HVDamage;
class KVTMXTiledMap;

class Character : public GameObject {
public:
    /// A range in tiles times this is a range in points.
    static constexpr float kPointsPerTile = 20;
    /// Work that earns experience raises its skill line by this much for each BP.
    static constexpr float kSkillPerBp = 0.001f;

    /// The new character is on the map at once, and in the game manager's lists from the next frame.
    static Character* create(const std::string& firstName, const std::string& lastName, const std::string& gender,
                             const std::string& species, GameLayer* layer, KVTMXTiledMap* map);
    using GameObject::init;
    virtual bool init(const std::string& firstName, const std::string& lastName, const std::string& gender,
                      const std::string& species, GameLayer* layer, KVTMXTiledMap* map);

    // Life and time (Model.cpp).
    void update(float dt) override;
    /// Also ends the walk, burning and a knock-back, unless the character is at work.
    void stopAllActions() override;
    void pauseSchedulerAndActions() override;
    void resumeSchedulerAndActions() override;
    /// Both take everything that the character has put on the map off it.
    void removeFromParent(bool cleanUp = true) override;
    void cleanup() override;

    bool actionable() const {
        return !health_.isDying && !health_.isDead && !hazards_.isOutsideByVacuum && !hazards_.isVacuumEnabled;
    }
    bool selectable() const { return actionable() && !hazards_.inKickback && !hazards_.isOnFire; }
    bool moveable() const { return selectable() && orders_.actionTimer <= 0; }
    bool isDyingOrDead() const { return health_.isDying || health_.isDead; }
    bool isHuman() const { return identity_.characterType == kEntityHuman; }
    bool isSentry() const { return identity_.characterType == kEntitySentry; }
    bool hasPath() const { return !movement_.aStarPath.empty(); }
    bool isStandingIdle() const;
    bool isStandingAttack() const { return !hasPath() && orders_.currentCommand == kCrewCommandAttack; }

    std::string fullName() const;
    std::string characterRank() const;
    std::string characterRankShort() const;
    std::string assignmentTypeName() const;
    float xp() const { return career_.bp / 100; }
    /// Promotes by at most one rank.
    void increaseBP(float amount);

    // Values after difficulty; a crew member's skills change them further.
    virtual float getHpMax() const;
    virtual int skillLevel() const { return 0; }
    virtual int skillTotal() const { return 0; }
    virtual int skillRadius() const { return 0; }
    virtual float attackDistanceBase() const { return combat_.attackDistanceBase; }
    virtual float attackSkill() const;
    /// Seconds between shots.
    virtual float attackRateSkill() const;
    /// The damage of one shot, drawn anew each time.
    virtual float attackPowerSkill() const;
    virtual float dodgeSkill() const;
    float armorSkill() const;
    virtual float criticalShotSkill() const { return combat_.critical; }
    virtual float moveRateSkill() const;

    // What only the crew does.
    virtual void increaseSkill(SkillType /*line*/, float /*amount*/) {}
    virtual void shutdownHeal() {}
    virtual void shutdownRepair() {}
    virtual void deselect() {}
    virtual void unassign() {}
    virtual void assignToRoom(HVRoom* /*room*/) {}
    virtual void updateGettingHealed(float /*dt*/) {}
    virtual void updateRepair(float /*dt*/) {}
    virtual void showLevelUpMarker() {}
    void spawnLevelUp() {}
    void spawnSkillLevelUp() {}
    /// Takes the character out of its room's crew list, then unassigns it.
    void leaveRoom();

    // The saved record (Record.cpp).
    virtual Value dataDictVersion1() const;
    virtual Value dataDict() const { return dataDictVersion1(); }
    virtual void loadDict(const Value& record);

    // Facings (Facing.cpp). Pictures exist for "ne" and "se"; the other two are their mirror images.
    static const char* directionSuffix(DirectionType direction);
    static const char* directionSuffixNormalized(DirectionType direction);
    static bool isMirrored(DirectionType direction) { return direction == kDirectionNW || direction == kDirectionSW; }
    static Point tileVectorFromDirection(DirectionType direction);
    static Point posVectorFromDirection(DirectionType direction);
    static DirectionType directionFromVector(Point vector);
    static Point snapToDirectionVector(Point vector) { return posVectorFromDirection(directionFromVector(vector)); }
    static Point snapToTileDirectionVector(Point vector);
    const char* currentDirectionSuffix() const { return directionSuffix(movement_.curDirectionType); }
    const char* currentDirectionSuffixNormalized() const {
        return directionSuffixNormalized(movement_.curDirectionType);
    }

    // Body, bar and sounds (Presentation.cpp).
    virtual void changeAnimation(const std::string& name, DirectionType direction = kDirectionCurrent,
                                 bool forced = false);
    void changeAnimationForced(const std::string& name) { changeAnimation(name, kDirectionCurrent, true); }
    void changeAnimationForcedCallback(const std::string& name) { changeAnimationForced(name); }
    /// Without an action to run afterwards, the animation repeats for ever.
    void changeBodyAnimation(const std::string& bodyName, const std::string& headName, Action* after);
    void changeDirectionType(DirectionType direction);
    void setPosition(Point position) override;
    void setVisible(bool visible) override;
    void setOpacity(int opacity) override;
    void setColor(Color color) override;
    void updateVertexZ();
    void placeJustAboveFloor();
    float hpBarPercent() const;
    virtual Color hpBarColor() const { return {176, 43, 236}; }
    virtual Color hpBarColorBg() const { return {58, 14, 78}; }
    virtual void updateHpBar(float dt);
    void playSoundForAction(const std::string& name) const;
    void playWeaponFired() const;
    void playSoundWeaponHit() const;
    void playSoundWeaponMiss() const;
    void playDyingSound() const;

    // Labels and markers (Markers.cpp).
    void showMessage(const std::string& text, Color color, bool fade);
    /// The label must be on the map already; it removes itself. Negative counts ask for the defaults.
    static void showJumpingLabel(Node* label, int jumps = 2, int blinks = -1);
    void showAction(const std::string& name, Point tile);
    void showAction(const std::string& name, const std::string& tileText) {
        showAction(name, Value(tileText).asPoint());
    }
    void showSingleAction(const std::string& name, Point tile);
    void removeActionMarker();
    void removeSelectionTiles();
    /// Marks a tile that is being repaired, unless it has a marker already.
    void addDamage(HVDamage* damage, const std::string& name, Point tile);
    void showHealing(bool show);

    // Walking (Movement.cpp).
    /// The way round walls, fire and other people; empty when there is none.
    TilePath startTile(Point from, Point to);
    bool canReachTile(Point target, Point from);
    void followPath(TilePath path);
    bool moveToTile(Point tile);
    bool hasReachedDestination() const;
    void updateMovement(float dt);
    void moveAlongPath(float dt);
    /// True on arrival.
    bool moveTorwardTile(Point tile, float dt);
    void moveTorwardRandomDirection(float dt);
    void collisionAvoidance();
    virtual void walkAround();
    void fixPosition() { fixPositionWithFire(false); }
    /// Moves a character that stands on a blocked tile to the nearest open one.
    void fixPositionWithFire(bool avoidFire);
    void updateDoors(float dt);
    void updateAvoidBlockingDoor(float dt);
    static Point spawnTileWithTileMap(KVTMXTiledMap* map);

    // Commands (Commands.cpp): ordered, walked to, performed, ended.
    static CrewCommandType commandByName(std::string_view name);
    /// False, and nothing changes, when the destination cannot be reached.
    bool gotoCommand(CrewCommandType command, Point destination, Point actionTile);
    bool gotoCommand(CrewCommandType command, Point tile) { return gotoCommand(command, tile, tile); }
    bool gotoCommandNearby(CrewCommandType command, Point target, int radius);
    void showActionCommand(CrewCommandType command, Point tile);
    void startNextCommand();
    void startNextCommandWithDstTile(Point tile, TilePath path);
    void moveCompleted();
    void moveCompletedWithDestination(bool reached);
    void endCurrentAction();
    void performAction();
    /// Takes the tile id and the upgrade of one of the assigned room's use tiles.
    void performUseMachine(unsigned useTileGid, int upgradeIndex);
    virtual void cancelCommand();
    /// Stops on the spot and drops the order being walked to. Work in hand and a fight go on.
    void halt();

    // Fighting (Combat.cpp). A null target stands for the target tile.
    virtual float targetAcquireDistance() const { return attackDistanceBase(); }
    virtual Character* targetAcquire();
    virtual void updateCombat();
    void fireWeapon(Character* target);
    void weaponHit(Character* target);
    void weaponMiss(Character* target);
    void projectileHit(HVProjectile* projectile);
    void projectileMiss(HVProjectile* projectile);
    /// A shot that met a wall or a door on its way.
    void projectileBlocked(HVProjectile* projectile);
    /// The attacker is null for a blast.
    void damagedByCharacter(Character* attacker, float damage);
    virtual void wasJustAttacked() { mind_.justAttacked = true; }
    void spawnHitExplosionsAt(Point position);
    /// Reads the blast as a rectangle text: the tile, then the damage and the radius.
    static void fireantSprayDamage(const std::string& blast);
    // Nothing calls these, and they do nothing.
    void collideWithCharacter(Character* /*other*/) {}
    void grolLaserTest() {}
    void runCharacterAction() {}

    // Grenades (Grenade.cpp).
    void updateCheckThrowGrenade(float dt);
    void projectileFinished(HVProjectile* grenade);
    void grenadeTimerUpdate(HVProjectile* grenade);
    void grenadeTimerFinished(HVProjectile* grenade);

    // Blasts, fire and hull breaches (Hazards.cpp). How far a blast throws depends on its distance, not its amount.
    void kickbackAt(Point blastPosition, float amount = 0);
    virtual void kickbackAtTile(Point tile, float amount = 0);
    void kickbackFinished();
    void updateKickback(float dt);
    void setOnFire();
    void updateOnFire(float dt);
    void checkForDamages(float dt);
    void addVacuumWithTile(Point tile, float range, DirectionType direction);
    void updateVacuum(float dt);

    // Dying (Death.cpp).
    void makeDying(const std::string& animationName);
    void updateDying(float dt);
    void kill();

    // A boarder's mind (EnemyAI.cpp).
    void updateAI(float dt);
    void finishSplit();
    /// A walkable tile near the waypoint that is not among the taken ones (tile texts); the search widens by a tile
    /// after each run of `attempts` misses. The waypoint itself when the map has no such tile.
    Point selectPointAroundWaypoint(int attempts, int radius, Point waypoint, const std::vector<std::string>& taken);

    // Identity.
    unsigned getGuid() const { return identity_.guid; }
    /// The game manager's count of roster drawings when it last found this character in its characters list.
    std::uint64_t getListedInDrawing() const { return listedInDrawing_; }
    void setListedInDrawing(std::uint64_t drawing) { listedInDrawing_ = drawing; }
    void setGuid(unsigned value) { identity_.guid = value; }
    const std::string& getSquadId() const { return identity_.squadId; }
    void setSquadId(std::string text) { identity_.squadId = std::move(text); }
    const std::string& getCharacterId() const { return identity_.characterId; }
    void setCharacterId(std::string text) { identity_.characterId = std::move(text); }
    const std::string& getFirstName() const { return identity_.firstName; }
    void setFirstName(std::string text) { identity_.firstName = std::move(text); }
    const std::string& getLastName() const { return identity_.lastName; }
    void setLastName(std::string text) { identity_.lastName = std::move(text); }
    const std::string& getRaceName() const { return identity_.raceName; }
    void setRaceName(std::string text) { identity_.raceName = std::move(text); }
    const std::string& getGender() const { return identity_.gender; }
    void setGender(std::string text) { identity_.gender = std::move(text); }
    const std::string& getRace() const { return identity_.race; }
    void setRace(std::string text) { identity_.race = std::move(text); }
    const std::string& getSkin() const { return identity_.skin; }
    void setSkin(std::string text) { identity_.skin = std::move(text); }
    const std::string& getUniform() const { return identity_.uniform; }
    void setUniform(std::string text) { identity_.uniform = std::move(text); }
    const std::string& getSoundFormat() const { return identity_.soundFormat; }
    void setSoundFormat(std::string text) { identity_.soundFormat = std::move(text); }
    EntityType getCharacterType() const { return identity_.characterType; }
    void setCharacterType(EntityType value) { identity_.characterType = value; }
    bool getIsEnemy() const { return identity_.isEnemy; }
    void setIsEnemy(bool flag);

    // Career.
    HVRoom* getRoomAssignment() const { return career_.roomAssignment; }
    void setRoomAssignment(HVRoom* room);
    AssignmentType getAssignmentType() const { return career_.assignmentType; }
    void setAssignmentType(AssignmentType value);
    bool getInsideAssignedRoom() const { return career_.insideAssignedRoom; }
    void setInsideAssignedRoom(bool flag) { career_.insideAssignedRoom = flag; }
    unsigned getCurrentRank() const { return career_.currentRank; }
    void setCurrentRank(unsigned value) { career_.currentRank = value; }
    float getBp() const { return career_.bp; }
    void setBp(float value) { career_.bp = value; }
    const HVResource& getSkillLevels() const { return career_.skillLevels; }
    void setSkillLevels(const HVResource& levels) { career_.skillLevels = levels; }

    // Health and hazards. Hit points stay between 0 and the maximum, and those of the dead never change.
    float getHp() const { return health_.hp; }
    void setHp(float value);
    float getHpMaxBase() const { return health_.hpMaxBase; }
    void setHpMaxBase(float value) { health_.hpMaxBase = value; }
    float getArmor() const { return health_.armor; }
    void setArmor(float value) { health_.armor = value; }
    bool getInvulnerable() const { return health_.invulnerable; }
    void setInvulnerable(bool flag) { health_.invulnerable = flag; }
    bool getIsDying() const { return health_.isDying; }
    virtual void setIsDying(bool flag);
    bool getIsDead() const { return health_.isDead; }
    void setIsDead(bool flag);
    float getReviveCountdown() const { return health_.reviveCountdown; }
    bool getInKickback() const { return hazards_.inKickback; }
    void setInKickback(bool flag) { hazards_.inKickback = flag; }
    bool getIsOnFire() const { return hazards_.isOnFire; }
    void setIsOnFire(bool flag) { hazards_.isOnFire = flag; }
    bool getIsVacuumEnabled() const { return hazards_.isVacuumEnabled; }
    void setIsVacuumEnabled(bool flag);
    bool getIsOutsideByVacuum() const { return hazards_.isOutsideByVacuum; }
    void setIsOutsideByVacuum(bool flag) { hazards_.isOutsideByVacuum = flag; }
    bool getIsPaused() const { return isPaused_ || mind_.isSplitting; }
    void setIsPaused(bool flag) { isPaused_ = flag; }

    // Look.
    GameObject* getBodySprite() const { return look_.bodySprite; }
    void setBodySprite(GameObject* sprite) { look_.bodySprite = sprite; }
    GameObject* getHeadSprite() const { return look_.headSprite; }
    void setHeadSprite(GameObject* sprite) { look_.headSprite = sprite; }
    GameObject* getTargetSprite() const { return look_.targetSprite; }
    void setTargetSprite(GameObject* sprite) { look_.targetSprite = sprite; }
    GameObject* getActionMarker() const { return look_.actionMarker; }
    void setActionMarker(GameObject* sprite) { look_.actionMarker = sprite; }
    GameObject* getHealingActionBG() const { return look_.healingActionBG; }
    void setHealingActionBG(GameObject* sprite) { look_.healingActionBG = sprite; }
    GameObject* getHealingActionFG() const { return look_.healingActionFG; }
    void setHealingActionFG(GameObject* sprite) { look_.healingActionFG = sprite; }
    LayerColor* getHpBar() const { return look_.hpBar; }
    void setHpBar(LayerColor* layer) { look_.hpBar = layer; }
    LayerColor* getHpBarBg() const { return look_.hpBarBg; }
    void setHpBarBg(LayerColor* layer) { look_.hpBarBg = layer; }
    LayerColor* getHpBarFg() const { return look_.hpBarFg; }
    void setHpBarFg(LayerColor* layer) { look_.hpBarFg = layer; }

    // Movement.
    const TilePath& getAStarPath() const { return movement_.aStarPath; }
    void setAStarPath(TilePath path) { movement_.aStarPath = std::move(path); }
    Point getCurrentTile() const { return movement_.currentTile; }
    void setCurrentTile(Point tile) {
        occupancy_.moveTo(tile);
        movement_.currentTile = tile;
    }
    Point getCurrentDstTile() const { return movement_.currentDstTile; }
    void setCurrentDstTile(Point tile) { movement_.currentDstTile = tile; }
    Point getCurrentDoor() const { return movement_.currentDoor; }
    void setCurrentDoor(Point tile) { movement_.currentDoor = tile; }
    float getMoveRateBase() const { return movement_.moveRateBase; }
    void setMoveRateBase(float value) { movement_.moveRateBase = value; }
    float getMoveRate() const { return movement_.moveRate; }
    void setMoveRate(float value) { movement_.moveRate = value; }
    DirectionType getCurDirectionType() const { return movement_.curDirectionType; }
    void setCurDirectionType(DirectionType value) { movement_.curDirectionType = value; }
    bool getIsMoving() const { return movement_.isMoving; }
    void setIsMoving(bool flag) { movement_.isMoving = flag; }
    float getStoodOnDoorTime() const { return movement_.stoodOnDoorTime; }
    void setStoodOnDoorTime(float value) { movement_.stoodOnDoorTime = value; }

    // Orders.
    CrewCommandType getCurrentCommand() const { return orders_.currentCommand; }
    void setCurrentCommand(CrewCommandType value) { orders_.currentCommand = value; }
    CrewCommandType getNextCommand() const { return orders_.nextCommand; }
    void setNextCommand(CrewCommandType value) { orders_.nextCommand = value; }
    Point getNextActionMoveTile() const { return orders_.nextActionMoveTile; }
    void setNextActionMoveTile(Point tile) { orders_.nextActionMoveTile = tile; }
    Point getCmdTileCoord() const { return orders_.cmdTileCoord; }
    void setCmdTileCoord(Point tile) { orders_.cmdTileCoord = tile; }
    Character* getCommandTargetCharacter() const { return orders_.commandTargetCharacter; }
    void setCommandTargetCharacter(Character* character) { orders_.commandTargetCharacter = character; }
    HVRoom* getCommandTargetRoom() const { return orders_.commandTargetRoom; }
    void setCommandTargetRoom(HVRoom* room);
    bool getIsGoingToPerformAction() const { return orders_.isGoingToPerformAction; }
    void setIsGoingToPerformAction(bool flag) { orders_.isGoingToPerformAction = flag; }
    bool getIsPerformingAction() const { return orders_.isPerformingAction; }
    void setIsPerformingAction(bool flag) { orders_.isPerformingAction = flag; }
    bool getIsHealing() const { return orders_.isHealing; }
    void setIsHealing(bool flag) { orders_.isHealing = flag; }
    bool getIsRepairing() const { return orders_.isRepairing; }
    void setIsRepairing(bool flag) { orders_.isRepairing = flag; }
    float getActionTimer() const { return orders_.actionTimer; }
    void setActionTimer(float value) { orders_.actionTimer = value; }
    float getStandingIdleTime() const { return orders_.standingIdleTime; }
    void setStandingIdleTime(float value) { orders_.standingIdleTime = value; }

    // Combat.
    float getAttack() const { return combat_.attack; }
    void setAttack(float value) { combat_.attack = value; }
    float getDodge() const { return combat_.dodge; }
    void setDodge(float value) { combat_.dodge = value; }
    float getCritical() const { return combat_.critical; }
    void setCritical(float value) { combat_.critical = value; }
    float getAttackDistanceBase() const { return combat_.attackDistanceBase; }
    void setAttackDistanceBase(float value) { combat_.attackDistanceBase = value; }
    float getFireRateBase() const { return combat_.fireRateBase; }
    void setFireRateBase(float value) { combat_.fireRateBase = value; }
    float getWeaponBasePower() const { return combat_.weaponBasePower; }
    void setWeaponBasePower(float value) { combat_.weaponBasePower = value; }
    const std::string& getWeaponType() const { return combat_.weaponType; }
    void setWeaponType(std::string text) { combat_.weaponType = std::move(text); }
    const std::string& getWeaponAnimName() const { return combat_.weaponAnimName; }
    void setWeaponAnimName(std::string text) { combat_.weaponAnimName = std::move(text); }
    const std::string& getWeaponKillAction() const { return combat_.weaponKillAction; }
    void setWeaponKillAction(std::string text) { combat_.weaponKillAction = std::move(text); }
    Character* getTargetEnemy() const { return combat_.targetEnemy; }
    void setTargetEnemy(Character* character) { combat_.targetEnemy = character; }
    Point getTargetTile() const { return combat_.targetTile; }
    void setTargetTile(Point tile) { combat_.targetTile = tile; }
    bool getIsGunDrawn() const { return combat_.isGunDrawn; }
    void setIsGunDrawn(bool flag) { combat_.isGunDrawn = flag; }
    double getAttackRateCooldownTimer() const { return combat_.attackRateCooldownTimer; }
    void setAttackRateCooldownTimer(double value) { combat_.attackRateCooldownTimer = value; }

    // Mind.
    const Value& getPersonalityDict() const { return mind_.personalityDict; }
    /// Also copies the traits and priorities out of it.
    void setPersonalityDict(Value personality);
    AISquad* getCurrentSquad() const { return mind_.currentSquad; }
    void setCurrentSquad(AISquad* squad);
    int getGroupCount() const { return mind_.groupCount; }
    void setGroupCount(int value) { mind_.groupCount = value; }
    bool getOpportunist() const { return mind_.opportunist; }
    void setOpportunist(bool flag) { mind_.opportunist = flag; }
    bool getDetermined() const { return mind_.determined; }
    void setDetermined(bool flag) { mind_.determined = flag; }
    float getPriorityFollowWaypoint() const { return mind_.priorityFollowWaypoint; }
    void setPriorityFollowWaypoint(float value) { mind_.priorityFollowWaypoint = value; }
    float getPriorityAttackRoomTactical() const { return mind_.priorityAttackRoomTactical; }
    void setPriorityAttackRoomTactical(float value) { mind_.priorityAttackRoomTactical = value; }
    float getPriorityAttackRoomScience() const { return mind_.priorityAttackRoomScience; }
    void setPriorityAttackRoomScience(float value) { mind_.priorityAttackRoomScience = value; }
    float getPriorityAttackRoomEngineering() const { return mind_.priorityAttackRoomEngineering; }
    void setPriorityAttackRoomEngineering(float value) { mind_.priorityAttackRoomEngineering = value; }
    float getPriorityAttackCrew() const { return mind_.priorityAttackCrew; }
    void setPriorityAttackCrew(float value) { mind_.priorityAttackCrew = value; }
    float getPriorityAttackFriend() const { return mind_.priorityAttackFriend; }
    void setPriorityAttackFriend(float value) { mind_.priorityAttackFriend = value; }
    float getPriorityHealSelf() const { return mind_.priorityHealSelf; }
    void setPriorityHealSelf(float value) { mind_.priorityHealSelf = value; }
    float getPriorityHealTeam() const { return mind_.priorityHealTeam; }
    void setPriorityHealTeam(float value) { mind_.priorityHealTeam = value; }
    bool getJustAttacked() const { return mind_.justAttacked; }
    void setJustAttacked(bool flag) { mind_.justAttacked = flag; }
    bool getSidePriority() const { return mind_.sidePriority; }
    void setSidePriority(bool flag) { mind_.sidePriority = flag; }
    Point getPreviousDstTile() const { return mind_.previousDstTile; }
    void setPreviousDstTile(Point tile) { mind_.previousDstTile = tile; }
    double getSplitSelfPeriod() const { return mind_.splitSelfPeriod; }
    void setSplitSelfPeriod(double value) { mind_.splitSelfPeriod = value; }
    double getSplitSelfTimer() const { return mind_.splitSelfTimer; }
    void setSplitSelfTimer(double value) { mind_.splitSelfTimer = value; }

    // Notes.
    float getHpOld() const { return notes_.hpOld; }
    void setHpOld(float value) { notes_.hpOld = value; }
    float getArmorMax() const { return notes_.armorMax; }
    void setArmorMax(float value) { notes_.armorMax = value; }
    DirectionType getCommandDirectionType() const { return notes_.commandDirectionType; }
    void setCommandDirectionType(DirectionType value) { notes_.commandDirectionType = value; }
    unsigned getCurrentAction() const { return notes_.currentAction; }
    void setCurrentAction(unsigned value) { notes_.currentAction = value; }
    float getCountdownTimer() const { return notes_.countdownTimer; }
    void setCountdownTimer(float value) { notes_.countdownTimer = value; }
    float getUseTimer() const { return notes_.useTimer; }
    void setUseTimer(float value) { notes_.useTimer = value; }
    float getFireRateTimer() const { return notes_.fireRateTimer; }
    void setFireRateTimer(float value) { notes_.fireRateTimer = value; }
    bool getTeleporting() const { return notes_.teleporting; }
    void setTeleporting(bool flag) { notes_.teleporting = flag; }
    bool getOnFirstMove() const { return notes_.onFirstMove; }
    void setOnFirstMove(bool flag) { notes_.onFirstMove = flag; }
    bool getIsFiring() const { return notes_.isFiring; }
    void setIsFiring(bool flag) { notes_.isFiring = flag; }
    const std::string& getMachineInUse() const { return notes_.machineInUse; }
    void setMachineInUse(std::string text) { notes_.machineInUse = std::move(text); }
    GameObject* getActionTile() const { return notes_.actionTile; }
    void setActionTile(GameObject* sprite) { notes_.actionTile = sprite; }
    const Value& getAssocSprites() const { return notes_.assocSprites; }
    void setAssocSprites(Value sprites) { notes_.assocSprites = std::move(sprites); }
    const Value& getActionQueue() const { return notes_.actionQueue; }
    void setActionQueue(Value actions) { notes_.actionQueue = std::move(actions); }
    /// getHpMax works the maximum out for itself.
    void setHpMax(float value) { notes_.hpMax = value; }

protected:
    /// Seconds for which a combat command outlasts its target.
    static constexpr float kEngagementSeconds = 3;
    /// The rest after an animation that plays once.
    static constexpr float kAnimationRestSeconds = 0.1f;
    /// The depth of what lies on the floor, under everything that stands on it.
    static constexpr int kFloorDepth = -449;
    /// A record of this version has another layout and is skipped whole.
    static constexpr int kUnreadableRecordVersion = 2;

    virtual EntityType entityTypeForRace(const std::string& race) const;
    /// Called after a revive, a grenade or a sentry.
    virtual void startRoomActionCooldown() {}
    virtual void removeAttachments();
    void loadHp(const Value& record);
    /// A side tab that leads to the character, and the hint about death.
    void announceDeath() const;

    Point centerOfTile(Point tile) const;
    Point tileAtPosition(Point position) const;
    float depthOfTile(Point tile) const;
    /// An action that calls a member, unless the character is gone by then.
    Action* callOnSelf(void (Character::*member)());
    /// Skips the parts that this character does not have.
    template <class Function>
    static void forEachPresent(std::initializer_list<Node*> parts, Function apply) {
        for (Node* part : parts) {
            if (part) apply(*part);
        }
    }
    /// Visits the diamond of tiles at most `radius` steps from the centre, row by row.
    template <class Function>
    static void forEachTileWithin(Point center, int radius, Function visit) {
        for (int dy = -radius; dy <= radius; ++dy) {
            const int reach = radius - std::abs(dy);
            for (int dx = -reach; dx <= reach; ++dx) visit(center + Point(dx, dy));
        }
    }
    void mirrorFor(DirectionType direction);
    void dropPath() { movement_.aStarPath.clear(); }
    /// Stands still and starts the cool-down of a shot.
    void beginAttack();
    void fireWeaponAfter(float seconds, Character* target);
    /// 0 without one.
    float bodyAnimationDuration() const;
    /// Near enough, in points and in tiles, and in plain sight.
    bool isInWeaponRange(const Character* target) const;
    bool hasMarkerAtTile(Point tile) const;
    void removeMarkersAtTile(Point tile);

    character_state::Identity identity_;
    character_state::Career career_;
    character_state::Health health_;
    character_state::Look look_;
    character_state::Movement movement_;
    TileOccupancy occupancy_{this};      ///< follows movement_.currentTile
    std::uint64_t listedInDrawing_ = 0;  ///< beside the occupancy, which is read with it
    character_state::Orders orders_;
    character_state::Combat combat_;
    character_state::Hazards hazards_;
    character_state::Mind mind_;

private:
    static constexpr int kOutsideDepth = -501;
    /// For this long after a turn, an alien does not turn back.
    static constexpr float kTurnSeconds = 0.4f;
    /// Where the feet are in the picture of a figure or a marker.
    static constexpr Point kFootAnchor{0.5f, 0.3f};
    /// Labels start this far above the feet, where the bar is.
    static constexpr Point kOverheadOffset{0, 50};

    // Model.cpp
    void readSpecies(const Value& species);
    void useDefaultSpecies();
    void updateActive(float dt);
    void updateAlien(float dt);
    void updateAutoReturn(float dt);
    /// Drops whatever the character is doing, its work included.
    void interrupt();
    /// The same, and it does not take the order up again.
    void abandonOrder();

    // Presentation.cpp and Markers.cpp
    void placeOnMap();
    void createSprites();
    void createHpBar();
    BitmapLabel* addLabel(const std::string& text, Color color, Point position, int tag = kNoTag);
    std::array<int, 2> markerTags(Point tile) const;
    GameObject* addLoopingEffect(Animation* animation, Point position, float depth);

    // Movement.cpp and Commands.cpp
    void updateTurnTimer(float dt);
    void showWalk();
    void releaseDoor();
    /// Whether it stands inside its assigned room, by its tile; a change is the room's to recount.
    void refreshInsideAssignedRoom();
    bool tryStep(DirectionType direction, float distance);
    void completeAssignment();
    void performRevive();
    void performDeploySentry();
    void queueCommand(CrewCommandType command, Point destination);
    /// The salute, whose end starts the next command; it is the one place that raises `isSaluting`.
    void salute();
    void spendRoomAction(const std::string& token);

    // Combat.cpp and Grenade.cpp
    bool isInWeaponRange(Point tile) const;
    bool hasEnergyWeapon() const;
    Point cornerOfTile(Point tile) const;
    void resolveShot(Character* target, bool hits);
    void fireLaser(Character* target, Point aim, bool hits);
    void firePhoton(Character* target, Point aim, bool hits);
    void fireSpray(Point aim);
    void hitCharacter(Character* target);
    void hitTargetTile();
    void lowerGun(DirectionType direction);
    void leaveFallenTarget(const Character* target);
    bool isFreeToFight() const;
    void throwGrenade();

    // Hazards.cpp and Death.cpp
    void endKickback();
    void burn(float hp);
    void leaveShipThroughBreach();
    void fadeToDeath();
    void revive(float hp);

    // EnemyAI.cpp
    void leaveDoorway();
    void reactToOpponents();
    void reactTo(Character* opponent);
    void followSquadPlan(AISquad* squad, float dt);
    void huntSquadTarget(AISquad* squad, float dt);
    void attackSquadRoom(AISquad* squad);
    void approach(Point tile);
    void updateSplitting(float dt);

    character_state::Notes notes_;
    bool isPaused_ = false;
};

}  // namespace halvane
