// Engineers mend walls, put out fires and patch sentries; scientists, the lab and the ship's heal mend people.
#include "classes/characters/CrewMember.h"
#include "classes/characters/Sentry.h"
#include "classes/extensions/KVTMXLayer.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVDamage.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

/// How long a worker stays at it after the last stroke.
constexpr float kWorkSeconds = 3;
constexpr float kBpPerPointMended = 10;
constexpr float kMendedDamage = 0.1f;
constexpr Color kEmptyRoomTint{100, 100, 100};

constexpr float kBonusHealPerSecond = 10;
constexpr float kLabHealPerSecond = 1.5f;

// Hit points a second that a worker gives, and what each level of their skill adds to that.
constexpr float kSentryRepairPerSecond = 1;
constexpr float kSentryRepairPerLevel = 0.03f;
constexpr float kScientistHealPerSecond = 1.5f;
constexpr float kScientistHealPerLevel = 0.08f;

bool fallsPast(float threshold, float before, float after) {
    return before > threshold && after <= threshold;
}

void clearDamage(HVDamage* damage) {
    damage->setDamage(0);
    if (HVRoom* room = damage->getRoom()) room->removeTileDamage(damage);
}

}  // namespace

bool CrewMember::isInReach(const Character* other) const {
    const auto radius = static_cast<float>(skillRadius());
    const Point offset = other->getPosition() - getPosition();
    const float reach = (radius + 0.5f) * getTileMap()->getTileSize().height * 1.2f;
    return Point(offset.x, offset.y * 0.5f).length() <= reach &&
           LOSHelper::isNodeVisible(this, other, radius, getTileMap());
}

std::vector<CrewMember*> CrewMember::sentriesInReach() const {
    std::vector<CrewMember*> sentries;
    for (CrewMember* sentry : getGameManager()->getSentries()) {
        if (sentry->selectable() && isInReach(sentry)) sentries.push_back(sentry);
    }
    return sentries;
}

void CrewMember::creditWork(SkillType line, float pointsMended) {
    const float earned = pointsMended * kBpPerPointMended;
    increaseBP(earned);
    increaseSkill(line, earned * kSkillPerBp);
}

void CrewMember::updateRepair(float dt) {
    if (!selectable()) return;
    DamageManager* damages = DamageManager::sharedManager();
    // Only the skill's share scales with time; the half point comes with every pulse.
    const float amount =
        (static_cast<float>(skillLevel()) * 0.015f * dt + 0.5f) * getGameManager()->bonusFloatForKey("BonusRepairRate");

    bool worked = repairSentries(dt);
    forEachTileWithin(movement_.currentTile, skillRadius(), [&](Point tile) {
        if (HVDamage* fire = damages->fireDamageAtTile(tile)) {
            worked |= repairFire(fire, amount);
        } else if (HVDamage* wall = damages->tileDamageAtTile(tile)) {
            worked |= repairWall(wall, amount);
        }
    });
    if (!worked) return;

    creditWork(kSkillEng, amount);
    if (orders_.actionTimer <= 0) {
        orders_.isRepairing = true;
        changeAnimation("repair_startup");
    }
    orders_.actionTimer = kWorkSeconds;
}

bool CrewMember::repairSentries(float dt) {
    const std::vector<CrewMember*> sentries = sentriesInReach();
    const float gain = (static_cast<float>(skillLevel()) * kSentryRepairPerLevel + kSentryRepairPerSecond) * dt;
    for (CrewMember* sentry : sentries) {
        sentry->setHp(sentry->getHp() + gain / static_cast<float>(sentries.size()));
        if (!hasMarkerAtTile(sentry->getCurrentTile())) showSingleAction("repair", sentry->getCurrentTile());
    }
    return !sentries.empty();
}

bool CrewMember::repairFire(HVDamage* fire, float amount) {
    const float before = fire->getDamage();
    const float after = before - amount;
    if (after < kMendedDamage) {
        extinguish(fire);
        return false;
    }
    fire->setDamage(after);
    addDamage(fire, "repair", fire->getTileCoord());
    if (fallsPast(50, before, after) || fallsPast(25, before, after)) fire->updateFireDamage();
    return true;
}

bool CrewMember::repairWall(HVDamage* wall, float amount) {
    const float before = wall->getDamage();
    const float after = before - amount;
    if (after < kMendedDamage) {
        restoreWall(wall);
        return false;
    }
    wall->setDamage(after);
    addDamage(wall, "repair", wall->getTileCoord());
    if (fallsPast(50, before, after)) DamageManager::sharedManager()->updateTileDamage(wall);
    return true;
}

void CrewMember::extinguish(HVDamage* fire) {
    clearDamage(fire);
    DamageManager::sharedManager()->removeFireDamage(fire);
    removeMarkersAtTile(fire->getTileCoord());
}

void CrewMember::restoreWall(HVDamage* wall) {
    const Point tile = wall->getTileCoord();
    const GameLayer* layer = getGameLayer();
    if (Sprite* picture = layer->getWallLayer() ? layer->getWallLayer()->tileWithValidFlipAt(tile) : nullptr) {
        // A breach hid the wall that it blew out; the mended wall stands again.
        picture->setVisible(true);
        picture->setColor(getGameManager()->emptyRoomContainingTile(tile) ? kEmptyRoomTint : kWhite);
    }
    for (KVTMXLayer* overlay : {layer->getWallMedLayer(), layer->getWallHeavyLayer()}) {
        if (overlay) overlay->setTileGID(0, tile);
    }
    removeMarkersAtTile(tile);

    // A breach closes only once no wall of its run has any damage left, this one included.
    clearDamage(wall);
    DamageManager::sharedManager()->checkRepairedVacuumsAtTile(tile);
    DamageManager::sharedManager()->removeTileDamage(wall);
}

void CrewMember::instantRepair() {
    for (CrewMember* sentry : sentriesInReach()) sentry->setHp(sentry->getHpMax());

    DamageManager* damages = DamageManager::sharedManager();
    forEachTileWithin(movement_.currentTile, skillRadius(), [&](Point tile) {
        if (HVDamage* fire = damages->fireDamageAtTile(tile)) extinguish(fire);
        if (HVDamage* wall = damages->tileDamageAtTile(tile)) restoreWall(wall);
    });

    // The wind-down starts the next command, which must not be an order that was carried out long ago.
    if (isStandingIdle()) orders_.nextCommand = kCrewCommandStanding;
    dropPath();
    shutdownRepair();
}

void CrewMember::updateGettingHealed(float dt) {
    if (!isHuman() || health_.hp >= getHpMax()) return showHealing(false);

    const bool hasBonus = duty_.healBonusTimer > 0;
    if (hasBonus) {
        duty_.healBonusTimer = std::max(duty_.healBonusTimer - dt, 0.0f);
        setHp(health_.hp + dt * kBonusHealPerSecond);
    }

    const HVRoom* room = getGameManager()->roomContainingTile(movement_.currentTile);
    const bool isInLab = room && room->getRoomId() == "lab";
    if (isInLab)
        setHp(health_.hp + dt * kLabHealPerSecond * getGameManager()->bonusFloatForKey("BonusRoomHealRate_lab"));

    const bool isTended = healByScientists(dt);
    showHealing(hasBonus || isInLab || isTended);
}

bool CrewMember::healByScientists(float dt) {
    bool isTended = false;
    // The scientists in crew order, which is the order in which their care adds up. By index, since a roster drawn
    // again while it is walked would leave an iterator behind.
    const GameManager::CrewList& scientists = getGameManager()->getScientists();
    for (std::size_t i = 0; i < scientists.size(); ++i) {
        CrewMember* healer = scientists[i];
        if (healer == this || healer->getAssignmentType() != kAssignmentSci) continue;
        if (!healer->selectable() || !healer->isStandingIdle() || !healer->isInReach(this)) continue;

        const float gain =
            (static_cast<float>(healer->skillLevel()) * kScientistHealPerLevel + kScientistHealPerSecond) * dt *
            getGameManager()->bonusFloatForKey("BonusHealRate");
        setHp(health_.hp + gain);
        healer->creditWork(kSkillSci, gain);
        if (healer->getActionTimer() <= 0) {
            healer->changeAnimation("heal");
            healer->setIsHealing(true);
        }
        healer->setActionTimer(kWorkSeconds);
        isTended = true;
    }
    return isTended;
}

void CrewMember::instantHeal() {
    for (CrewMember* patient : getGameManager()->getCrewMembers()) {
        // The dying need a revive: hit points alone would not stop their countdown.
        if (patient == this || patient->getIsDying() || !isInReach(patient)) continue;
        patient->setHp(patient->getHpMax());
    }
}

void CrewMember::shutdownRepair() {
    windDown("repair_shutdown");
}

void CrewMember::shutdownHeal() {
    windDown("heal_shutdown");
}

void CrewMember::windDown(const std::string& animationName) {
    orders_.actionTimer = 0;
    orders_.isHealing = orders_.isRepairing = false;
    orders_.currentCommand = kCrewCommandShutdown;
    changeAnimation(animationName);
}

}  // namespace halvane
