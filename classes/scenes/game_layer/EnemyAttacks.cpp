// The enemy ship's side of a battle: its charging, its four kinds of attack, and what a hit does to the player's ship.
#include "classes/managers/DamageManager.h"
#include "classes/managers/ExplosionManager.h"
#include "classes/objects/HVReticle.h"
#include "classes/objects/HVShip.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/game_layer/Support.h"

namespace halvane {

using namespace battle_view;

namespace {

/// Armour that is down to this does not recover.
constexpr float kBrokenArmor = 20;
// Multiplies the charge rate: a ship with a rate of 20 regains 2 armour a second, and then only
// while its armour is above kBrokenArmor.
constexpr float kArmorRecoveryFactor = 0.1f;

constexpr int kClusterCount = 8;
constexpr int kBeamLength = 6;
/// The one reticle of a beam that a missile flies to; the others go off by their own timers.
constexpr int kBeamMissileIndex = 3;
/// A hit above this makes a large blast.
constexpr float kLightDamage = 25;

constexpr const char* kDefaultMissile = "antorian_missile";
constexpr float kMissileFlightSeconds = 6;
constexpr Point kMissileAimOffset{-32, 32};
constexpr int kReticleZ = 10;
constexpr int kMissileZ = 50;
/// Between the sky and the ship: the shot comes up from the planet.
constexpr int kSurfaceShotDepth = -600;
// The shot's way up from the planet, in fractions of the window: it rises slowly, then rushes at the viewer.
constexpr Point kSurfaceShotStart{1 / 6.0f, 0.65625f};
constexpr Point kSurfaceShotRise{5 / 12.0f, 0.609375f};

const char* launchSound(WeaponType type) {
    switch (type) {
        case kWeaponMissile: return "missile_fired";
        case kWeaponBeam: return "beam_fired";
        case kWeaponCluster: return "cluster_fired";
        default: return nullptr;
    }
}

/// Answers what the hit drains from the shield.
float hitShield(float damage, Node* shieldPicture) {
    // The drain is only returned here; reticleHitShip subtracts it afterwards. So the warning
    // looks ahead: with a shield of 30, a threshold of 20 and a hit of 15, 15 would be left and
    // the sound plays.
    const HVShipHUD* stats = game()->getShipStats();
    if (stats->getShield() - damage < stats->getThreshold()) playSound("shieldsdown");
    flashShield(shieldPicture);
    playSound("battle_shields_hit");
    missions()->triggerCondition("shields_attacked", "player");
    return damage;
}

/// Answers what the hit drains from the shield.
float hitHull(const HVReticle& reticle) {
    playSound("ship_hull_hit");
    const Point tile = reticle.getTileCoord();
    // Judged on the raw damage, before the walls soften it, and strictly: a hit of exactly 25 is
    // still light.
    const bool isHeavy = reticle.getDamage() > kLightDamage;
    // A bonus of 2 halves the hit. Zero or less means no bonus, and the test also keeps the
    // division away from zero.
    const float wallStrength = game()->bonusFloatForKey("BonusHullWallStrength");
    const float damage = wallStrength > 0 ? reticle.getDamage() / wallStrength : reticle.getDamage();

    if (reticle.getWithExplosion()) {
        ExplosionType look = kExplosionSilent;
        if (isHeavy) look = randomFraction() > 0.5f ? kExplosionBurst : kExplosionColumn;
        ExplosionManager::sharedManager()->shipExplosionAtTile(tile, look, damage);
        playSound("small_explosion");
    } else {
        DamageManager::sharedManager()->startDamage(reticle.getDamage(), tile, 1);
        DamageManager::sharedManager()->damageCharacters(game()->getCharacters(), tile, isHeavy ? 8 : 5, damage);
    }
    missions()->triggerCondition("hull_attacked", "player");
    return damage;
}

}  // namespace

void GameLayer::setCurrentEnemyShip(HVShip* ship) {
    // May be null: hasLiveEnemyShip, attackShields and launchWeapon all check the pointer before
    // they use it.
    combat_.enemyShip = ship;
}

// ---- Charging

void GameLayer::updateCombat(float dt) {
    // Comes before the test for a battle, so the ship's own display keeps running in peace too.
    if (HVShipHUD* stats = game()->getShipStats()) stats->update(dt);
    if (!combat_.active) return;

    updateCombatPlayerWeapons(dt);
    updateWeaponsCharged(dt);
    updateCombatEnemy(dt);
    // While a script runs, it decides when the battle is over.
    if (!missions()->isActive() && !hasLiveEnemyShip() && game()->getEnemies().empty()) endCombat(true);
}

void GameLayer::updateCombatEnemy(float dt) {
    if (!hasLiveEnemyShip()) return;
    HVShip& enemy = *combat_.enemyShip;
    // Runs in each frame, unlike the charging below, which waits for enemyStep. Armour that has
    // dropped to 20 or less stays where it is.
    if (enemy.getShipArmor() > kBrokenArmor) {
        enemy.setShipArmor(enemy.getShipArmor() + enemy.getShipArmorChargeRate() * kArmorRecoveryFactor * dt);
    }

    const HVShipHUD* stats = game()->getShipStats();
    const bool canBeamThrough = stats->getShield() <= stats->getThreshold() || enemy.getInvasionForced();
    const Value& battle = game()->getCurrentBattleInfo();
    // The invasion charge is not capped, so it can sit above full while the shield holds; boarding
    // then starts in the first frame that finds the shield down to its threshold. The underWay
    // flag keeps a second party from starting meanwhile.
    if (!boarding_.underWay && enemy.getInvasionCharge() >= kFullCharge && canBeamThrough &&
        !battle["board_groups"].empty()) {
        boarding_.underWay = true;
        prepareEnemyBoardingShipWithDict(battle);
        enemy.setInvasionCharge(0);
    }

    if (!combat_.enemyStep.due(dt)) return;
    // Spreads a full charge evenly over the period: with a period of 20 s and a step of 0.5 s,
    // each step adds a fortieth of kFullCharge.
    const auto chargeGained = [this](float period) { return kFullCharge / period * combat_.enemyStep.period(); };
    // While the weapons are switched off the charge is kept, not lost. A period of zero means the
    // ship has no such attack, and must not reach the division in chargeGained.
    if (game()->getEnemyWeaponsEnabled() && enemy.getWeaponPeriod() > 0) {
        enemy.setWeaponCharge(enemy.getWeaponCharge() + chargeGained(enemy.getWeaponPeriod()));
        if (enemy.getWeaponCharge() >= kFullCharge) {
            // What went over the full charge is dropped, so the next shot needs a whole period
            // again.
            enemy.setWeaponCharge(0);
            attackShields(enemy.getWeaponPower());
        }
    }
    if (enemy.getInvasionPeriod() > 0) {
        enemy.setInvasionCharge(enemy.getInvasionCharge() + chargeGained(enemy.getInvasionPeriod()));
    }
}

// ---- The attacks

void GameLayer::attackShields(float power) {
    if (!getTileMap()) return;
    // Without an enemy ship the attack falls back to a missile. The surface cannon's case may
    // therefore use enemyShip unchecked: its type can only have come from a ship.
    switch (combat_.enemyShip ? combat_.enemyShip->getWeaponType() : kWeaponMissile) {
        case kWeaponMissile: enemyAttackWithMissile(power); break;
        case kWeaponCluster: enemyAttackWithCluster(power); break;
        case kWeaponBeam: enemyAttackWithBeam(power); break;
        case kWeaponSurfaceCannon: {
            Point tile = tileInMapWithName("exterior_center");
            if (tile == kNoTile) tile = getTileMap()->getMapSize().at(0.35f, 0.35f);
            // The power becomes a factor here: 50 gives a damage factor of 0.5.
            enemyAttackWithSurfaceCannon(tile, combat_.enemyShip->getWeaponAsset(), power / 100, false);
            break;
        }
        default: break;
    }
}

Point GameLayer::randomOpenTile() const {
    // Needs at least one open tile; the attacks that call this return early when the list is
    // empty.
    return map_.availableTiles[randomBelow(static_cast<std::uint32_t>(map_.availableTiles.size()))];
}

void GameLayer::enemyAttackWithMissile(float power) {
    if (!map_.availableTiles.empty()) spawnReticle(randomOpenTile(), power, kWeaponMissile);
}

void GameLayer::enemyAttackWithCluster(float power) {
    if (map_.availableTiles.empty()) return;
    // The power is shared out, so a cluster of 80 makes eight hits of 10. Each tile is drawn on
    // its own, and the same one can come up twice.
    for (int i = 0; i < kClusterCount; ++i) spawnReticle(randomOpenTile(), power / kClusterCount, kWeaponCluster);
}

void GameLayer::enemyAttackWithBeam(float power) {
    if (map_.availableTiles.empty()) return;
    Point start = randomOpenTile();
    // Keeps the far end on the map: on a map 40 tiles wide a start at 37 moves back to 34, and the
    // beam covers 34 to 39.
    start.x = std::min(start.x, getTileMap()->getMapSize().width - kBeamLength);
    for (int i = 0; i < kBeamLength; ++i) {
        const bool carriesMissile = i == kBeamMissileIndex;
        spawnReticle(start + Point(i, 0), power / kBeamLength, kWeaponBeam, carriesMissile, carriesMissile);
    }
}

void GameLayer::enemyAttackWithSurfaceCannon(Point tile, const std::string& animationName, float damageFactor,
                                             bool forced) {
    playSound("missile_fired");
    Sprite* shot = Sprite::create();
    shot->setPosition(winSize().at(kSurfaceShotStart.x, kSurfaceShotStart.y));
    addAtDepth(this, shot, kSurfaceShotDepth);
    loopAnimation(shot, animationName);
    // The two movements take 6 s and 0.6 s. The timers further down are set against this 6.6 s, so
    // they have to change together.
    shot->runAction(
        sequence(spawn(easeIn(scaleTo(6, 10), 4), moveTo(6, winSize().at(kSurfaceShotRise.x, kSurfaceShotRise.y))),
                 spawn(scaleTo(0.6f, 300), moveTo(0.6f, winCenter()))));

    // The damage goes through the missions' explosion event, not through a reticle, so
    // reticleHitShip and its shield test play no part in this attack.
    const Value burst = Value::dict(
        {{"tile_value", stringFromPoint(tile)}, {"damage_factor", damageFactor}, {"force_next_event", forced}});
    // The burst comes at 6.4 s, 0.2 s before the shot has finished growing. The fade then ends at
    // 6.7 s, just after the flight, and the sprite removes itself.
    shot->runAction(
        sequence(callAfter(6.4f, [burst] { missions()->explosionWithDict(burst); }), fadeOut(0.3f), removeSelf()));

    if (const KVTMXTiledMap* map = getTileMap()) {
        camera()->moveTo(map->positionForTileCoord(tile, getMetaLayer()) + Point(-100, 170), true, 1, 1);
    }
}

// ---- From the reticle to the hit

void GameLayer::spawnReticle(Point tile, float damage, WeaponType type, bool withExplosion, bool launched,
                             bool forceHullDamage) {
    HVReticle* reticle = HVReticle::create("missile_lock_01.png");
    if (!reticle || !getTileMap()) return;
    reticle->setAnchorPoint({0.3f, 0.5f});
    reticle->setForceHullDamage(forceHullDamage);
    reticle->setDamage(damage);
    reticle->setTileCoord(tile);
    reticle->setWithExplosion(withExplosion);
    reticle->setWeaponType(type);
    reticle->setPosition(getTileMap()->centerForTileCoord(tile, getMetaLayer()));
    getTileMap()->addChild(reticle, kReticleZ);
    if (!loopAnimation(reticle, "missile_lock")) return;

    // Between 2 and 2.5 s, drawn for each reticle, so the hits of a cluster or a beam don't all
    // land in the same instant.
    const float lockSeconds = 2 + randomFraction() * 0.5f;
    if (launched) {
        reticle->runAction(callAfter(lockSeconds, [this, reticle] { launchWeapon(reticle); }));
    } else {
        // Waits as long as a locked missile would need to arrive, so both kinds of reticle hit 8
        // to 8.5 s after they appear.
        reticle->runAction(
            callAfter(lockSeconds + kMissileFlightSeconds, [this, reticle] { reticleHitShip(reticle); }));
    }
    // Being listed lets pauseGameActions stop the reticle, and its timer with it, since the timer
    // is an action on the reticle itself. removeIncomingFire clears the same list.
    combat_.reticles.emplace_back(reticle);
    playSound("reticle-beep");
}

void GameLayer::launchWeapon(HVReticle* reticle) {
    Sprite* missile = firstFrameOf(kDefaultMissile);
    if (!missile) return;
    loopAnimation(missile, combat_.enemyShip ? combat_.enemyShip->getWeaponAsset() : kDefaultMissile);

    KVTMXTiledMap* map = getTileMap();
    const Point tile = reticle->getTileCoord();
    missile->setPosition(enemyShipPosition());
    // Takes the depth of the target tile, not of the place it starts from, so it is drawn at the
    // right depth where it lands.
    missile->setVertexZ(map->vertexZForTileCoord(tile, getMetaLayer()));
    map->addChild(missile, kMissileZ);
    combat_.missiles.emplace_back(missile);
    // The surface cannon has no entry in launchSound and stays silent here; its attack plays a
    // sound of its own.
    if (const char* sound = launchSound(reticle->getWeaponType())) playSound(sound);

    // Holds the reticle by a Ref for the whole flight, because the hit reads its damage and tile
    // on landing. The missile leaves the list first, then removeSelf takes it off the map.
    const auto land = [this, missile, target = Ref<HVReticle>(reticle)] {
        std::erase(combat_.missiles, missile);
        reticleHitShip(target);
    };
    const Point aim = map->centerForTileCoord(tile, getMetaLayer()) + kMissileAimOffset;
    missile->runAction(sequence(moveTo(kMissileFlightSeconds, aim), call(land), removeSelf()));
}

void GameLayer::reticleHitShip(HVReticle* reticle) {
    HVShipHUD* stats = game()->getShipStats();
    const float shield = stats->getShield();
    // A shield exactly at the threshold still deflects. A reticle with forced hull damage goes
    // through whatever the shield is.
    const bool isDeflected = shield >= stats->getThreshold() && !reticle->getForceHullDamage();
    const float drained = isDeflected ? hitShield(reticle->getDamage(), getShieldOverlay()) : hitHull(*reticle);

    // A hull hit drains the shield value as well, by the damage left after the walls. Outside a
    // battle the hit has its other effects but the shield keeps its value.
    if (combat_.active) stats->setShield(shield - drained);
    if (reticle->getWithExplosion()) shakeShip(randomShakeStrength());
    missions()->triggerCondition("ship_attacked", "player");
    reticle->removeFromParent();
    // Comes after the removal from the map, so the list still holds the reticle while it is being
    // taken off.
    std::erase(combat_.reticles, reticle);
}

void GameLayer::removeIncomingFire() {
    // Covers only what is flying at the player's ship; combat_.shots is left alone.
    removeAll(combat_.missiles);
    removeAll(combat_.reticles);
}

// ---- Shakes

void GameLayer::shakeNode(Node* node, int strength, Point restPosition) {
    if (!node) return;
    // Strength 0 still swings by 10 points, and strength 2 by 30. The moves are one swing out, two
    // back and one out again, so they cancel; the final place puts the node right even if shakes
    // overlapped.
    const Point swing = Point(10, 10) * static_cast<float>(strength + 1);
    node->runAction(sequence(delay(0.1f), moveBy(0.1f, swing), moveBy(0.05f, swing * -2), moveBy(0.1f, swing),
                             delay(0.1f), place(restPosition)));
}

void GameLayer::shakeShip(int strength) {
    shakeNode(getTileMap(), strength, map_.restPosition);
}

void GameLayer::shakeEnemyShip(int strength) {
    shakeNode(exteriors_.enemy, strength, exteriors_.enemyRestPosition);
}

}  // namespace halvane
