// A crew member's three skill lines: what they are worth, how they rise, and the skill actions that they unlock.
#include "classes/characters/CrewMember.h"
#include "classes/managers/EventManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"

namespace halvane {
namespace {

constexpr float kTacticalRangeTiles = 10;
constexpr float kWorkRadiusTiles = 4;
constexpr float kTilesPerLevel = 0.1f;
constexpr float kTacticalPowerFactor = 1.5f;
constexpr float kRapidFireFactor = 0.2f;
constexpr Color kInvulnerableTint{80, 255, 80};

// What a crew member's skill sum is worth: each point adds a hundredth of the first, over the second.
constexpr float kDodgePerSkill = 60;  // percent chance
constexpr float kBaseDodge = 20;
constexpr float kCriticalShotPerSkill = 0.25f;  // chance from 0 to 1
constexpr float kBaseCriticalShot = 0.05f;
constexpr float kSpeedPerSkill = 1.5f;  // times the base speed
constexpr float kBaseSpeed = 1.3f;

// One row per skill line, so that the same code serves all three. The level accessors are member
// pointers on HVResource because both the current levels and the next marks are kept in that type.
struct SkillLine {
    SkillType type;
    float (HVResource::*level)() const;
    void (HVResource::*setLevel)(float);
    void (CrewMember::*setAction)(std::string);
    const char* actionFormat;
    const char* message;
};

// In the order of SkillType, which is also that of AssignmentType.
constexpr SkillLine kSkillLines[] = {
    {kSkillEng, &HVResource::getEng, &HVResource::setEng, &CrewMember::setSkillEng, "skills_eng_%02d",
     "ENG Skill Level UP!"},
    {kSkillSci, &HVResource::getSci, &HVResource::setSci, &CrewMember::setSkillSci, "skills_sci_%02d",
     "SCI Skill Level UP!"},
    {kSkillTac, &HVResource::getTac, &HVResource::setTac, &CrewMember::setSkillTac, "skills_tac_%02d",
     "TAC Skill Level UP!"},
};

/// Levels are never below 0: loading clamps them, and they only ever rise.
int nearestInteger(float level) {
    // Halves round away from zero, so a level of 9.5 counts as 10 here, while raiseSkillLine
    // compares the exact value.
    return static_cast<int>(std::lround(level));
}

}  // namespace

int CrewMember::skillLevel() const {
    if (career_.assignmentType == kAssignmentNone) return 0;
    // The table has no row for the unassigned, hence the early return above and the minus one.
    return nearestInteger((career_.skillLevels.*kSkillLines[career_.assignmentType - 1].level)());
}

int CrewMember::skillTotal() const {
    const HVResource& levels = career_.skillLevels;
    // The sum is rounded once: three levels of 3.4 make 10, where rounding each first would make
    // 9.
    return nearestInteger(levels.getEng() + levels.getSci() + levels.getTac());
}

int CrewMember::skillRadius() const {
    if (career_.assignmentType == kAssignmentNone) return 0;
    const float radius =
        isTactical() ? targetAcquireDistance() : static_cast<float>(skillLevel()) * kTilesPerLevel + kWorkRadiusTiles;
    // The cast drops the fraction after the multiplier is applied. An engineer at level 25 has 25
    // * 0.1 + 4 = 6.5, which gives 6 tiles at a multiplier of 1 and 13 at 2.
    return static_cast<int>(radius * skillAction_.rangeMultiplier);
}

float CrewMember::getHpMax() const {
    // A skill sum of 45 doubles the base hit points and one of 90 triples them, before the crew
    // bonus. Any rise in skill can therefore move the maximum, which raiseSkillLine has to follow.
    return Character::getHpMax() * (1 + 2 * static_cast<float>(skillTotal()) / 90) *
           getGameManager()->getHpMaxBonusCrew();
}

float CrewMember::attackDistanceBase() const {
    return isTactical() ? kTacticalRangeTiles : 0;
}

float CrewMember::targetAcquireDistance() const {
    // Tactical crew at level 30 get 10 + 3 = 13 tiles, others only the 3 from their level. The
    // lower limit of 1 keeps a small multiplier from shortening the distance.
    return (attackDistanceBase() + static_cast<float>(skillLevel()) * kTilesPerLevel) *
           std::max(1.0f, skillAction_.rangeMultiplier);
}

float CrewMember::attackSkill() const {
    return static_cast<float>(skillTotal()) * 50 / 100 + 50;
}

float CrewMember::attackRateSkill() const {
    return Character::attackRateSkill() * (skillAction_.rapidFire ? kRapidFireFactor : 1);
}

float CrewMember::attackPowerSkill() const {
    return Character::attackPowerSkill() * (isTactical() ? kTacticalPowerFactor : 1);
}

float CrewMember::dodgeSkill() const {
    return (static_cast<float>(skillTotal()) * kDodgePerSkill / 100 + kBaseDodge) *
           getGameManager()->bonusFloatForKey("BonusCrewDodge");
}

float CrewMember::criticalShotSkill() const {
    return static_cast<float>(skillTotal()) * kCriticalShotPerSkill / 100 + kBaseCriticalShot;
}

float CrewMember::moveRateSkill() const {
    // A skill sum of 80 gives 80 * 1.5 / 100 + 1.3 = 2.5 times the base speed, before the skill
    // action's multiplier.
    return movement_.moveRate * (static_cast<float>(skillTotal()) * kSpeedPerSkill / 100 + kBaseSpeed) *
           skillAction_.moveMultiplier;
}

void CrewMember::increaseSkill(SkillType line, float amount) {
    const char* message = nullptr;
    for (const SkillLine& each : kSkillLines) {
        // With kSkillAll each line is raised, but a later message replaces an earlier one, so
        // several lines passing their marks at once still show one message and one tab.
        if ((line == each.type || line == kSkillAll) && raiseSkillLine(each.type, amount)) message = each.message;
    }
    if (!message) return;
    showMessage(message, {200, 0, 0}, true);
    spawnSkillLevelUp();
}

bool CrewMember::raiseSkillLine(SkillType type, float amount) {
    const SkillLine& line = kSkillLines[type - 1];
    // Taken before the new level is stored, since getHpMax reads the levels.
    const float oldMax = getHpMax();
    const float level = std::min((career_.skillLevels.*line.level)() + amount, kMaxSkillLevel);
    (career_.skillLevels.*line.setLevel)(level);

    if (const float newMax = getHpMax(); newMax != oldMax && !health_.isDying) {
        // Engineering keeps the share of health, the other lines add the gained points. At 50 of
        // 100 hit points and a new maximum of 120, the first gives 60 and the second 70.
        setHp(type == kSkillEng ? health_.hp / oldMax * newMax : health_.hp + (newMax - oldMax));
    }

    // The level must go past the mark, not just meet it. With a mark of 20, a level of 20 returns
    // false, while 20.4 picks the action ending in 20 and moves the mark to 30.
    if (level <= (skills_.nextSkillLevels.*line.level)()) return false;
    resetNextSkillLevels();
    (this->*line.setAction)(formatText(line.actionFormat, static_cast<int>(level) / 10 * 10));
    return true;
}

void CrewMember::resetNextSkillLevels() {
    for (const SkillLine& line : kSkillLines) {
        (skills_.nextSkillLevels.*line.setLevel)(std::floor(((career_.skillLevels.*line.level)() + 10) / 10) * 10);
    }
}

void CrewMember::spawnLevelUp() {
    EventManager::sharedManager()->spawnLevelUpTab(this);
}

void CrewMember::spawnSkillLevelUp() {
    EventManager::sharedManager()->spawnSkillLevelUpTab(this);
    TutorialManager::sharedManager()->firstTimeDialog(kFirstTimeLevelUp);
}

std::string CrewMember::curSkillName() const {
    switch (career_.assignmentType) {
        case kAssignmentEng: return skills_.skillEng;
        case kAssignmentSci: return skills_.skillSci;
        case kAssignmentTac: return skills_.skillTac;
        default: return {};
    }
}

bool CrewMember::useCurrentSkill() {
    return useSkill(getGameManager()->getSkills()[curSkillName()]);
}

bool CrewMember::useSkill(const Value& skill) {
    if (!skill || skills_.actionSkillBonusCooldown > 0 || skillAction_.timer > 0) return false;
    // This must come before the timer and bonus are set, because it resets the whole of
    // skillAction_. The cooldown lies outside that struct and runs alongside the action from its
    // start.
    removeSkillAction();
    skills_.actionSkillBonusCooldown = kSkillCooldownSeconds;
    skillAction_.timer = skill["duration"].asFloat();

    const std::string bonus = skill["bonus"].asString();
    const float multiplier = skill["multiplier"].asFloat(1);
    if (bonus == "BonusSkillMoveRate") {
        skillAction_.moveMultiplier = multiplier;
    } else if (bonus == "BonusSkillRange") {
        skillAction_.rangeMultiplier = multiplier;
    } else if (bonus == "BonusSkillInvulnerable") {
        setInvulnerable(true);
        setColor(kInvulnerableTint);
    } else if (bonus == "BonusSkillRapidFire") {
        skillAction_.rapidFire = true;
    } else if (bonus == "BonusSkillInstantHeal") {
        instantHeal();
    } else if (bonus == "BonusSkillInstantRepair") {
        instantRepair();
    }
    // Reached for an unrecognised bonus too, which still uses up the cooldown.
    return true;
}

void CrewMember::removeSkillAction() {
    skillAction_ = {};
    setInvulnerable(false);
    setColor(kWhite);
}

void CrewMember::updateSkills(float dt) {
    duty_.roomActionCooldownTimer = std::max(duty_.roomActionCooldownTimer - dt, 0.0f);
    skills_.actionSkillBonusCooldown = std::max(skills_.actionSkillBonusCooldown - dt, 0.0f);
    // The first test makes the removal run once, on the update in which the timer runs out.
    // Without it, every idle update would reset the colour and invulnerability.
    if (skillAction_.timer > 0 && (skillAction_.timer -= dt) <= 0) removeSkillAction();
}

}  // namespace halvane
