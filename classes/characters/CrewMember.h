// One of the player's crew: hired, assigned to a room, raising three skill lines by working, and saved with the ship.
// Engineers repair what is around them, scientists heal, and tactical crew fight.
#pragma once

#include "classes/Common.h"
#include "classes/characters/Character.h"

namespace halvane {

class CrewMemberType;
class HVTask;

class CrewMember : public Character {
public:
    /// Seconds from one skill action to the next, and from one revive, grenade or sentry to the next.
    static constexpr float kSkillCooldownSeconds = 120;
    static constexpr float kRoomActionCooldownSeconds = 128;
    /// The character id by which mission scripts know the captain.
    static constexpr const char* kCaptainId = "crew_captain";

    /// Unplaced, unskilled and without hit points: for a saved record to fill in.
    static CrewMember* hireCrewMember(const std::string& firstName, const std::string& lastName,
                                      const std::string& gender, const std::string& race, const std::string& skin,
                                      GameLayer* layer, KVTMXTiledMap* map);
    /// At full health on a spawn tile.
    static CrewMember* hireCrewMember(const CrewMemberType* type, GameLayer* layer);
    using Character::init;
    bool init(const std::string& firstName, const std::string& lastName, const std::string& gender,
              const std::string& race, const std::string& skin, GameLayer* layer, KVTMXTiledMap* map);

    // Life, post and record (Duty.cpp).
    void update(float dt) override;
    void stopAllActions() override;
    void cleanup() override;
    void setIsDying(bool flag) override;
    void deselect() override { isSelected_ = false; }
    void moveToSpawnPosition();
    void assignToRoom(HVRoom* room) override;
    /// Does not leave the room's crew list; leaveRoom does both.
    void unassign() override;
    void walkAround() override;
    Value dataDictVersion1() const override;
    void loadDict(const Value& record) override;

    // Skills (Skills.cpp).
    float getHpMax() const override;
    /// The level of the line of the assigned room.
    int skillLevel() const override;
    int skillTotal() const override;
    /// The reach of the crew member's work or weapon, in tiles.
    int skillRadius() const override;
    float attackDistanceBase() const override;
    float attackSkill() const override;
    float attackRateSkill() const override;
    float attackPowerSkill() const override;
    float dodgeSkill() const override;
    float criticalShotSkill() const override;
    float moveRateSkill() const override;
    float targetAcquireDistance() const override;
    void increaseSkill(SkillType line, float amount) override;
    void resetNextSkillLevels();
    /// The skill action of the line of the assigned room; empty without one.
    std::string curSkillName() const;
    float curSkillBonus() const { return 0; }
    /// False while the last one runs or recharges.
    bool useSkill(const Value& skill);
    bool useCurrentSkill();
    void removeSkillAction();
    void updateSkills(float dt);
    void spawnLevelUp();
    void spawnSkillLevelUp();

    // Fighting (Fighting.cpp).
    Character* targetAcquire() override;
    void updateCombat() override;
    void wasJustAttacked() override;
    void moveTowardTargetUnlessEngaged(float dt);
    void updateTargetedEnemyTargetSprite();

    // Repairing and healing (Work.cpp).
    /// One pulse of repair on everything in reach.
    void updateRepair(float dt) override;
    void updateGettingHealed(float dt) override;
    void instantRepair();
    void instantHeal();
    void shutdownRepair() override;
    void shutdownHeal() override;

    // Look (Appearance.cpp).
    void changeAnimation(const std::string& name, DirectionType direction = kDirectionCurrent,
                         bool forced = false) override;
    /// The pictures of a portrait; empty when the looks are incomplete.
    std::string bodyStandFrameName() const;
    std::string headStandFrameName() const;
    void setPosition(Point position) override;
    void setVisible(bool visible) override;
    Color hpBarColor() const override;
    Color hpBarColorBg() const override;
    void updateHpBar(float dt) override;
    void updateHalo(float dt);
    void showLevelUpMarker() override;

    bool getIsCaptain() const { return isCaptain_; }
    void setIsCaptain(bool flag) { isCaptain_ = flag; }
    bool getIsGift() const { return isGift_; }
    void setIsGift(bool flag) { isGift_ = flag; }
    bool getIsSelected() const { return isSelected_; }
    void setIsSelected(bool flag);
    const std::vector<Ref<HVTask>>& getShipTasks() const { return duty_.shipTasks; }
    void setShipTasks(std::vector<Ref<HVTask>> tasks) { duty_.shipTasks = std::move(tasks); }
    float getCommandPassiveTimer() const { return duty_.commandPassiveTimer; }
    void setCommandPassiveTimer(float value) { duty_.commandPassiveTimer = value; }
    float getUnassignedTimer() const { return duty_.unassignedTimer; }
    void setUnassignedTimer(float value) { duty_.unassignedTimer = value; }
    float getRoomActionCooldownTimer() const { return duty_.roomActionCooldownTimer; }
    void setRoomActionCooldownTimer(float value) { duty_.roomActionCooldownTimer = value; }
    float getHealBonusTimer() const { return duty_.healBonusTimer; }
    void setHealBonusTimer(float value) { duty_.healBonusTimer = value; }
    const HVResource& getNextSkillLevels() const { return skills_.nextSkillLevels; }
    void setNextSkillLevels(const HVResource& levels) { skills_.nextSkillLevels = levels; }
    const std::string& getSkillEng() const { return skills_.skillEng; }
    void setSkillEng(std::string text) { skills_.skillEng = std::move(text); }
    const std::string& getSkillSci() const { return skills_.skillSci; }
    void setSkillSci(std::string text) { skills_.skillSci = std::move(text); }
    const std::string& getSkillTac() const { return skills_.skillTac; }
    void setSkillTac(std::string text) { skills_.skillTac = std::move(text); }
    const std::string& getSkillPoints() const { return skills_.skillPoints; }
    void setSkillPoints(std::string text) { skills_.skillPoints = std::move(text); }
    bool getHasEngineeringSkill() const { return skills_.hasEngineeringSkill; }
    void setHasEngineeringSkill(bool flag) { skills_.hasEngineeringSkill = flag; }
    bool getHasScienceSkill() const { return skills_.hasScienceSkill; }
    void setHasScienceSkill(bool flag) { skills_.hasScienceSkill = flag; }
    bool getHasTacticalSkill() const { return skills_.hasTacticalSkill; }
    void setHasTacticalSkill(bool flag) { skills_.hasTacticalSkill = flag; }
    float getActionSkillBonusCooldown() const { return skills_.actionSkillBonusCooldown; }
    void setActionSkillBonusCooldown(float value) { skills_.actionSkillBonusCooldown = value; }
    float getHaloOpacity() const { return halo_.haloOpacity; }
    void setHaloOpacity(float value) { halo_.haloOpacity = value; }
    float getHaloRadius() const { return halo_.haloRadius; }
    void setHaloRadius(float value) { halo_.haloRadius = value; }
    DrawNode* getHaloSprite() const { return halo_.haloSprite; }
    void setHaloSprite(DrawNode* node) {
        halo_.haloSprite = node;
        halo_.mayShow = true;
    }

protected:
    EntityType entityTypeForRace(const std::string& /*race*/) const override { return kEntityHuman; }
    void startRoomActionCooldown() override { duty_.roomActionCooldownTimer = kRoomActionCooldownSeconds; }
    void removeAttachments() override;

private:
    static constexpr float kMaxSkillLevel = 30.1f;  // just past 30, so that the last level-up happens

    /// Timers count seconds.
    struct Duty {
        std::vector<Ref<HVTask>> shipTasks;
        float commandPassiveTimer = 0;  ///< to the next repair pulse
        float unassignedTimer = 0;
        float roomActionCooldownTimer = 0;
        float healBonusTimer = 0;
        float combatTimer = 0;
        float chaseTimer = 0;
    };
    struct Skills {
        HVResource nextSkillLevels;
        std::string skillEng;  ///< the chosen skill action of each line
        std::string skillSci;
        std::string skillTac;
        std::string skillPoints;
        bool hasEngineeringSkill = false;
        bool hasScienceSkill = false;
        bool hasTacticalSkill = false;
        float actionSkillBonusCooldown = 0;
    };
    /// The skill action that is running.
    struct SkillAction {
        float timer = 0;
        float moveMultiplier = 1;
        float rangeMultiplier = 1;
        bool rapidFire = false;
    };
    struct Halo {
        Ref<DrawNode> haloSprite;
        float haloOpacity = 0.5f;
        float haloRadius = 0;  ///< tiles
        /// False from when the halo faded out until something shows it again: a hidden halo is left untouched.
        bool mayShow = true;
    };

    bool isTactical() const { return career_.assignmentType == kAssignmentTac; }
    void offerTasks(std::initializer_list<CrewCommandType> commands);
    void updatePassiveRepair(float dt);
    void updateAutoAssign(float dt);
    void updateWorkOrGuard(float dt);
    /// True on a level-up.
    bool raiseSkillLine(SkillType line, float amount);

    bool isInReach(const Character* other) const;
    std::vector<CrewMember*> sentriesInReach() const;
    void creditWork(SkillType line, float pointsMended);
    bool repairSentries(float dt);
    bool repairFire(HVDamage* fire, float amount);
    bool repairWall(HVDamage* wall, float amount);
    void extinguish(HVDamage* fire);
    void restoreWall(HVDamage* wall);
    bool healByScientists(float dt);
    void windDown(const std::string& animationName);

    struct Pose;
    static Pose poseFor(const std::string& name);
    Action* actionAfter(const Pose& pose);
    void createHalo();
    void createRankUpMarker();
    /// The middle of a body picture's name; empty without a uniform.
    std::string outfitName() const;

    Duty duty_;
    Skills skills_;
    SkillAction skillAction_;
    Halo halo_;
    Ref<Sprite> rankUpMarker_;
    bool isCaptain_ = false;
    bool isGift_ = false;
    bool isSelected_ = false;
};

}  // namespace halvane
