/*
 * Sets up the turret as a crew member that is always attacking, and wears its hit points down each
 * frame until it dies.
 */
#include "classes/characters/Sentry.h"

#include "classes/managers/GameManager.h"

namespace halvane {
namespace {

/// How long a sentry lasts that is neither hit nor repaired.
constexpr float kLifeSeconds = 120;

}  // namespace

bool Sentry::init(GameLayer* layer, KVTMXTiledMap* map) {
    if (!CrewMember::init("", "", "", "sentry", "", layer, map)) return false;
    setAnchorPoint({0.5f, 0.15f});
    setAssignmentType(kAssignmentTac);
    setCurrentCommand(kCrewCommandAttack);
    setNextCommand(kCrewCommandAttack);
    setCharacterId(formatText("sentry_%d", getGuid()));
    setHp(getHpMax());
    changeAnimationForced("create");
    return true;
}

void Sentry::update(float dt) {
    setCurrentCommand(kCrewCommandAttack);
    // With a maximum of 240 it loses 240 / 120 = 2 points a second.
    setHp(getHp() - getHpMax() / kLifeSeconds * dt);
    CrewMember::update(dt);
    if (getHp() <= 0) makeDying("hit_death");
}

float Sentry::attackPowerSkill() const {
    return Character::attackPowerSkill() * getGameManager()->bonusFloatForKey("BonusSentryAttackPower");
}

float Sentry::hpMax() const {
    // Names the base class, since a plain getHpMax() would come straight back here without end.
    return CrewMember::getHpMax() * getGameManager()->getHpMaxBonusSentry();
}

}  // namespace halvane
