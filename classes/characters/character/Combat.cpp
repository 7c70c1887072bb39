// A fight between characters: the wind-up, the shot of each kind of weapon, and what a hit or a miss does.
#include "classes/ScreenMetrics.h"
#include "classes/Tags.h"
#include "classes/characters/Character.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVDamage.h"
#include "classes/objects/HVProjectile.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr int kTagPendingShot = 1;  // among the body's actions
constexpr float kUnlimitedRange = -1;
// Harm worth a victim's whole maximum earns this much; a part of it earns its share.
constexpr float kBpPerWholeVictim = 200;
// From this fire damage on, hitTargetTile() gives the tile up.
constexpr float kBurntOutDamage = 100;

// Lengths are in points, divided by the content scale where they are used.
constexpr Point kChestOffset{0, 20};
constexpr Point kBeamOffset{0, 26};
constexpr float kBeamSeconds = 0.2f;
constexpr float kPhotonSpeed = 180;
constexpr float kPhotonSureHitDistance = 26;
constexpr float kPhotonGrazeDistance = 66;
// How far ahead of the shooter the spray's blast lies, however far off the target is.
constexpr float kSprayReach = 40;
constexpr float kSpraySeconds = 0.5f;
constexpr float kSprayRadius = 1;  // tiles
constexpr float kSparkFrameSeconds = 0.025f;

// Indexed by DirectionType.
constexpr Point kMuzzleOffsets[] = {{10, 2}, {-10, 2}, {10, -2}, {-10, -2}, {0, 0}};

const char* shotPictureSuffix(DirectionType direction) {
    return direction == kDirectionNE || direction == kDirectionNW ? "up" : "down";
}

Animation* shotAnimation(const std::string& weaponAnimName, DirectionType direction) {
    return AssetManager::sharedManager()->animationByName(
        formatText("%s_%s", weaponAnimName, shotPictureSuffix(direction)));
}

}  // namespace

// Keeps the chosen enemy only while it is alive, in sight and within range. Failing that, a human
// gets null, while the others turn to LOSHelper for a target. The stored target isn't changed
// here.
Character* Character::targetAcquire() {
    Character* target = combat_.targetEnemy;
    if (target && target != this && !target->isDyingOrDead() &&
        LOSHelper::isNodeVisible(target, this, targetAcquireDistance(), getTileMap())) {
        return target;
    }
    return isHuman() ? nullptr : LOSHelper::allyNearEnemy(this, targetAcquireDistance(), getTileMap());
}

// The range counts tiles and positions count points, hence the conversion. The cheap distance test
// comes first, so the line of sight is traced only for targets that are near enough.
bool Character::isInWeaponRange(const Character* target) const {
    const float range = targetAcquireDistance();
    return getPosition().distanceTo(target->getPosition()) < range * kPointsPerTile / contentScale() &&
           LOSHelper::isNodeVisible(target, this, range, getTileMap());
}

// Distance runs to the tile's corner, but sight is tested from the tile this character stands on.
bool Character::isInWeaponRange(Point tile) const {
    const float range = targetAcquireDistance();
    return getPosition().distanceTo(cornerOfTile(tile)) < range * kPointsPerTile / contentScale() &&
           LOSHelper::isTileVisible(tile, movement_.currentTile, range, getTileMap());
}

Point Character::cornerOfTile(Point tile) const {
    return getTileMap()->positionForTileCoord(tile, getGameLayer()->getMetaLayer());
}

// These two draw and lower a gun, deliver their hit with a delay, and have their own sparks and
// sounds for hits. Other weapon types are settled at once in fireWeapon().
bool Character::hasEnergyWeapon() const {
    return combat_.weaponType == "laser" || combat_.weaponType == "photon";
}

// Starts at most one attack per call, and only schedules the blow: fireWeapon() strikes it once
// the wind-up is over.
void Character::updateCombat() {
    // A wind-up may outlast a short cool-down; starting the next one would cancel the blow, time after time.
    if (combat_.attackRateCooldownTimer > 0 || look_.bodySprite->getActionByTag(kTagPendingShot)) return;

    Character* target = combat_.targetEnemy;
    if (!target && combat_.targetTile == kNoTile) return;
    // An enemy takes precedence over a tile when both are set.
    const Point aim = target ? target->getPosition() : cornerOfTile(combat_.targetTile);
    // An aim at the exact origin counts as no aim at all.
    if (aim == Point()) return;
    if (!(target ? isInWeaponRange(target) : isInWeaponRange(combat_.targetTile))) return;

    beginAttack();
    const DirectionType direction = directionFromVector(aim - getPosition());
    float windUp = kAnimationRestSeconds;
    if (!hasEnergyWeapon()) {
        windUp = bodyAnimationDuration();
        changeAnimation("attack", direction);
    } else if (!combat_.isGunDrawn) {
        // Only the first shot after lowerGun() waits for the gun to be drawn; the following ones
        // wait just kAnimationRestSeconds.
        combat_.isGunDrawn = true;
        changeAnimation("attack_startup", direction);
        windUp += bodyAnimationDuration();
    }
    fireWeaponAfter(windUp, target);
}

void Character::beginAttack() {
    dropPath();
    // Set as the wind-up begins, so the two run side by side and not one after the other.
    combat_.attackRateCooldownTimer = attackRateSkill();
    combat_.noTargetTimer = kEngagementSeconds;
    orders_.standingIdleTime = 0;
    orders_.currentCommand = kCrewCommandAttack;
}

void Character::fireWeaponAfter(float seconds, Character* target) {
    // Must come before the shot is put on the body, as a change of animation afterwards would call
    // it off.
    if (movement_.gait == character_state::Gait::kWalking) changeAnimationForced("stand");
    // On the body, so that whatever changes its animation also calls the shot off.
    Action* shot = callAfter(seconds, [self = Weak<Character>(this), victim = Weak<Character>(target)] {
        if (self) self->fireWeapon(victim);
    });
    look_.bodySprite->runAction(tagged(kTagPendingShot, shot));
}

void Character::fireWeapon(Character* target) {
    // Asked again, since the shooter's state may have changed during the wind-up.
    if (!moveable()) return;
    combat_.isGunDrawn = true;
    dropPath();
    if (!target && combat_.targetTile == kNoTile) return lowerGun(kDirectionCurrent);

    const Point aim = target ? target->getPosition() : centerOfTile(combat_.targetTile);
    // With attack 70 and dodge 20, rolls from 0 to 50 hit, which is 51 in 100. A tile has no
    // dodge, and a difference below zero can never hit.
    const bool hits = static_cast<float>(randomBelow(100)) <= combat_.attack - (target ? target->getDodge() : 0);
    if (combat_.weaponType == "laser") return fireLaser(target, aim, hits);
    if (combat_.weaponType == "photon") return firePhoton(target, aim, hits);

    // The spray adds a delayed blast on a tile; the target itself is still settled right below.
    if (combat_.weaponType == "firespray") fireSpray(aim);
    resolveShot(target, hits);
}

// A null target stands for the target tile: a hit then burns that tile, and a miss does nothing.
void Character::resolveShot(Character* target, bool hits) {
    if (hits) {
        weaponHit(target);
    } else {
        weaponMiss(target);
    }
}

void Character::fireLaser(Character* target, Point aim, bool hits) {
    // Range was tested before the wind-up, so only the view counts here. If it is blocked, no beam
    // is drawn and neither a hit nor a miss follows.
    if (!LOSHelper::isTileVisible(tileAtPosition(aim), movement_.currentTile, kUnlimitedRange, getTileMap())) return;

    const Point lift = kBeamOffset / contentScale();
    const Point from = getPosition() + kMuzzleOffsets[directionFromVector(aim - getPosition())] / contentScale() + lift;
    DrawNode* beam = DrawNode::create();
    // The wide, translucent line goes first so that the narrow, opaque one lies on top as the
    // beam's core.
    beam->drawSegment(from, aim + lift, 2, Color::fromFloats(1, 0.2f, 0.2f, 0.4f));
    beam->drawSegment(from, aim + lift, 1, Color::fromFloats(0.8f, 0, 0));
    getTileMap()->addChild(beam);

    // Strong references, unlike those of the wind-up: shooter and victim must last until the beam
    // has settled the shot.
    const auto resolve = [self = Ref<Character>(this), victim = Ref<Character>(target), hits] {
        self->resolveShot(victim, hits);
    };
    // Runs on the beam and not on the shooter's body, so a change of the shooter's animation can't
    // call the hit off.
    beam->runAction(sequence(callAfter(kBeamSeconds, resolve), removeSelf()));
}

void Character::firePhoton(Character* target, Point aim, bool hits) {
    const DirectionType direction = directionFromVector(aim - getPosition());
    Animation* animation = shotAnimation(combat_.weaponAnimName, direction);
    // Without a picture no projectile starts, so nothing is hit or missed.
    if (!animation) return;

    const Point start = getPosition() + kMuzzleOffsets[direction] / contentScale();
    // Each callback holds a reference to the shooter, so it can still be called if the shooter
    // leaves the map while the shot flies.
    const HVProjectile::Callback hit = std::bind_front(&Character::projectileHit, Ref<Character>(this));
    const HVProjectile::Callback miss = std::bind_front(&Character::projectileMiss, Ref<Character>(this));
    const HVProjectile::Callback blocked = std::bind_front(&Character::projectileBlocked, Ref<Character>(this));

    HVProjectile* shot = HVProjectile::create();
    // Normalising makes the speed the same at every distance: at a content scale of 2 it is 180 /
    // 2 = 90.
    shot->setVelocity((aim - start).normalized() * (kPhotonSpeed / contentScale()));
    shot->setDstPosition(aim);
    shot->setHeightProjectile(kChestOffset.y / contentScale());
    shot->setVictim(target);
    // The roll was made before the launch; the projectile only carries its outcome. A collision on
    // the way ends in projectileBlocked() instead.
    shot->setSelectorFinished(hits ? hit : miss);
    shot->setSelectorCollision(blocked);
    shot->setFlipX(isMirrored(direction));
    shot->launch(this, start, animation);

    changeAnimation("attack", direction);
    playWeaponFired();
}

void Character::fireSpray(Point aim) {
    const Point toAim = aim - getPosition();
    const DirectionType direction = directionFromVector(toAim);
    movement_.curDirectionType = direction;
    if (Animation* animation = shotAnimation(combat_.weaponAnimName, direction)) {
        GameObject* spray = addLoopingEffect(animation, getPosition(), 0);
        SpriteFrameCache::shared().updateSprite(
            spray, formatText("projectile_fireant_%s_00.png", shotPictureSuffix(direction)));
        spray->setFlipX(isMirrored(direction));
        // The blast lies on the line to the aim, at a fixed reach: at a content scale of 2, 40 / 2
        // = 20 from the shooter.
        const Point tile = tileAtPosition(getPosition() + toAim.normalized() * (kSprayReach / contentScale()));
        // The blast's tile, and its damage and radius in the place of a size.
        const std::string blast = stringFromRect({tile.x, tile.y, attackPowerSkill(), kSprayRadius});
        // The text carries all that the blast needs, so it doesn't depend on the shooter still
        // being there, and its damage is the one worked out at firing time.
        spray->runAction(sequence(callAfter(kSpraySeconds, [blast] { fireantSprayDamage(blast); }), removeSelf()));
    }
    changeAnimation("attack", direction);
}

// Unpacks what fireSpray() packed: {12, 7, 30, 1} means damage 30 at tile (12, 7) with radius 1.
void Character::fireantSprayDamage(const std::string& blast) {
    const Rect rect = rectValue(blast);
    DamageManager::sharedManager()->startDamage(rect.size.width, rect.origin, static_cast<int>(rect.size.height));
}

void Character::projectileHit(HVProjectile* projectile) {
    Character* victim = projectile->getVictim();
    // A victim that has moved since the shot was aimed may be out of its way.
    const float drift = victim ? victim->getPosition().distanceTo(projectile->getDstPosition()) : 0;
    const float scale = contentScale();
    // At a content scale of 1, a drift of 20 is a hit, 50 is a hit half of the time, and 70 is a
    // miss. A shot at a tile has no drift and so stands.
    resolveShot(victim, drift < kPhotonSureHitDistance / scale ||
                            (drift < kPhotonGrazeDistance / scale && randomFraction() > 0.5f));
    projectile->removeFromParent();
}

void Character::projectileMiss(HVProjectile* projectile) {
    weaponMiss(projectile->getVictim());
    projectile->removeFromParent();
}

void Character::projectileBlocked(HVProjectile* projectile) {
    // A room tile behind a wall can never be hit from here; the next look for a tile finds another one.
    if (!projectile->getVictim() && combat_.targetTile == tileAtPosition(projectile->getDstPosition())) {
        combat_.targetTile = kNoTile;
    }
    projectileMiss(projectile);
}

void Character::weaponHit(Character* target) {
    if (!target) return hitTargetTile();
    // Someone else may have felled the target while the shot was on its way; it is then not harmed
    // again.
    if (!target->isDyingOrDead()) hitCharacter(target);
}

void Character::hitCharacter(Character* target) {
    const float damage = attackPowerSkill();
    // Has to come before the check for dying below, since this call is what may start the dying.
    target->damagedByCharacter(this, damage);
    if (const float hpMax = target->getHpMax(); hpMax > 0) {
        // 25 damage against a maximum of 100 earns 25 / 100 * 200 = 50. The full damage counts
        // even when the victim had fewer points left.
        const float earned = damage / hpMax * kBpPerWholeVictim;
        increaseBP(earned);
        increaseSkill(kSkillTac, earned * kSkillPerBp);
    }

    if (target->getIsDying()) {
        leaveFallenTarget(target);
    } else if (combat_.weaponType == "knockback" && !target->getInKickback()) {
        target->kickbackAtTile(movement_.currentTile);
        // Reads the target before the next line clears it: the command changes only if there was
        // an enemy to let go.
        if (combat_.targetEnemy) orders_.currentCommand = kCrewCommandAttack;
        combat_.targetEnemy.reset();
        lowerGun(directionFromVector(target->getPosition() - getPosition()));
    }

    if (hasEnergyWeapon()) {
        spawnHitExplosionsAt(target->getPosition() + kChestOffset / contentScale());
        playSoundWeaponHit();
    }
    MissionManager::sharedManager()->triggerCondition("character_attacked", target->getCharacterId());
}

void Character::hitTargetTile() {
    // Copied because the stored tile may be cleared below, while the direction and the sparks
    // still need it.
    const Point tile = combat_.targetTile;
    if (tile == kNoTile) return lowerGun(kDirectionCurrent);

    const HVDamage* fire = DamageManager::sharedManager()->addFireDamage(attackPowerSkill(), tile);
    if (fire && fire->getDamage() >= kBurntOutDamage) {
        // Both targets are cleared, so updateCombat() starts no further attack until a new one is
        // chosen.
        combat_.targetEnemy.reset();
        combat_.targetTile = kNoTile;
        lowerGun(directionFromVector(centerOfTile(tile) - getPosition()));
    }
    if (hasEnergyWeapon()) {
        spawnHitExplosionsAt(centerOfTile(tile) + kChestOffset / contentScale());
        playSoundWeaponHit();
    }
}

void Character::weaponMiss(Character* target) {
    if (!target) return;
    if (hasEnergyWeapon()) playSoundWeaponMiss();
    // Another shooter may have felled the target meanwhile, so even a miss must let go of it.
    if (target->getIsDying()) leaveFallenTarget(target);
}

// A shot is in the air for a while, and its shooter may have fallen or been sent elsewhere meanwhile.
bool Character::isFreeToFight() const {
    return moveable() && !hasPath() && !orders_.isSaluting && !mind_.isSplitting;
}

void Character::leaveFallenTarget(const Character* target) {
    combat_.targetEnemy.reset();
    combat_.targetTile = kNoTile;
    // Taking up the fight again would cancel the order that the shooter was given while its shot was in the air.
    if (isFreeToFight()) {
        orders_.currentCommand = kCrewCommandAttack;
        // Humans go back to standing once the attack is over; the others have no order waiting.
        orders_.nextCommand = isHuman() ? kCrewCommandStanding : kCrewCommandNone;
    }
    lowerGun(directionFromVector(target->getPosition() - getPosition()));
}

void Character::lowerGun(DirectionType direction) {
    if (isFreeToFight()) changeAnimation("attack_shutdown", direction);
    // Cleared even when the shooter is too busy for the animation, so that its next energy shot
    // draws the gun again.
    combat_.isGunDrawn = false;
}

// The attacker may be null; the victim then dies, if it does, with the plain "hit_death".
void Character::damagedByCharacter(Character* attacker, float damage) {
    setHp(health_.hp - damage);
    const std::string killAction = attacker ? attacker->getWeaponKillAction() : "";
    if (health_.hp <= 0) makeDying(killAction.empty() ? "hit_death" : killAction);
    if (isHuman()) TutorialManager::sharedManager()->firstTimeDialog(kFirstTimeCrewInjured);

    // The minus sign is part of the text: damage of 12.4 shows as "-12".
    showJumpingLabel(addLabel(formatText("%0.0f", -damage), {255, 200, 200},
                              getPosition() + kOverheadOffset / contentScale(), kTagDamageLabel));
    wasJustAttacked();
}

void Character::spawnHitExplosionsAt(Point position) {
    const Animation* registered = AssetManager::sharedManager()->animationByName("energy_hit_green_ne");
    if (!registered) return;
    // The registered animation is shared by name, so the faster frame time is set on a copy and
    // leaves other users alone.
    Animation* flash = registered->copy();
    flash->setDelayPerFrame(kSparkFrameSeconds);

    const float depth = depthOfTile(tileAtPosition(position)) + 3;
    GameObject* spark = GameObject::createWithSpriteFrame(flash->getFrames().front());
    spark->setPosition(position);
    spark->setVertexZ(depth);
    // The spark belongs to the map and removes itself after one run, so nobody has to keep track
    // of it.
    spark->runAction(sequence(animate(flash), removeSelf()));
    getTileMap()->addChild(spark, static_cast<int>(depth));
}

}  // namespace halvane
