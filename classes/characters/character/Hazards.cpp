// What a damaged ship does to those aboard: blasts throw them, fires burn them, and breaches pull them out.
#include "classes/ScreenMetrics.h"
#include "classes/characters/Character.h"
#include "classes/characters/CrewMember.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/EventManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVDamage.h"
#include "classes/objects/HVProjectile.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// Lengths are in points and speeds in points a second, most of them divided by the content scale where they are used.
constexpr float kKickbackHeight = 20;
constexpr float kKickbackUpwardSpeed = 14;
constexpr float kKickbackGravity = -26;
constexpr float kGetUpSeconds = 2;

constexpr float kBurnSeconds = 5;
constexpr float kBurnHpPerSecond = 5;
constexpr float kHpThatBurningKills = 25;
constexpr float kFireStandSeconds = 0.5f;
constexpr int kFireEscapeRadius = 10;

constexpr float kBreachRadius = 16;
constexpr float kPullSpeed = 100;
constexpr float kDriftSpeed = 200;
constexpr float kOutsideSeconds = 5;

/// Points a second at which a blast throws someone who stands this many points from it: the nearer, the harder.
float kickbackSpeed(float distanceToBlast) {
    if (distanceToBlast < 25) return 19.6f;
    return distanceToBlast < 60 ? 16.8f : 14;
}

/// Hit points a second that a fire burns away, by how far it has grown (its damage, 0 to 100).
float hpPerSecondInFire(float fireDamage) {
    if (fireDamage > 50) return 15;
    return fireDamage > 25 ? 10 : 5;
}

}  // namespace

void Character::kickbackAtTile(Point tile, float amount) {
    kickbackAt(centerOfTile(tile), amount);
}

void Character::kickbackAt(Point blastPosition, float /*amount*/) {
    if (health_.invulnerable || !actionable()) return;

    const Point away = getPosition() - blastPosition;
    movement_.curDirectionType = directionFromVector(away);
    // A command that has not started yet still has its tile to go to.
    const bool isWaitingToStart = orders_.isSaluting || orders_.currentCommand == kCrewCommandShutdown;
    if (isWaitingToStart) {
        orders_.isGoingToPerformAction = orders_.nextCommand != kCrewCommandStanding;
    } else {
        orders_.nextActionMoveTile = movement_.currentDstTile;
    }
    stopAllActions();
    removeSelectionTiles();
    if (getGameLayer()->getSelectedCrewMember() == this) getGameLayer()->deselectCurrentCrewMember();

    hazards_.inKickback = true;
    hazards_.getUpTimer = 0;
    changeAnimationForced("flying_faceup");

    const auto land = [self = Weak<Character>(this)](HVProjectile*) {
        if (self) self->kickbackFinished();
    };
    HVProjectile* carrier = HVProjectile::create();
    carrier->setVisible(false);
    carrier->setVelocity(snapToDirectionVector(away) * (kickbackSpeed(away.length()) / contentScale()));
    carrier->toss(kKickbackHeight / contentScale(), kKickbackUpwardSpeed, kKickbackGravity / contentScale());
    carrier->setSelectorFinished(land);
    carrier->setSelectorCollision(land);
    carrier->launch(this, getPosition(), nullptr);
    hazards_.kickbackProjectile = carrier;
}

void Character::kickbackFinished() {
    changeAnimationForced("laying_faceup");
    hazards_.getUpTimer = kGetUpSeconds;
}

void Character::updateKickback(float dt) {
    if (hazards_.kickbackProjectile) setPosition(hazards_.kickbackProjectile->getPosition());
    if (hazards_.getUpTimer <= 0 || (hazards_.getUpTimer -= dt) > 0) return;

    endKickback();
    // The flight may have carried one over a doorway, past the door that would have told.
    refreshInsideAssignedRoom();
    movement_.currentDstTile = std::exchange(orders_.nextActionMoveTile, kNoTile);
    orders_.currentCommand = std::exchange(orders_.nextCommand, kCrewCommandNone);
    changeAnimationForced("stand");
    moveCompleted();
}

void Character::endKickback() {
    hazards_.inKickback = false;
    HVProjectile* carrier = hazards_.kickbackProjectile;
    if (!carrier) return;
    hazards_.kickbackProjectile.reset();
    carrier->setIsActive(false);
    carrier->removeFromParent();
}

void Character::setOnFire() {
    if (health_.invulnerable || !actionable()) return;
    if (health_.hp <= kHpThatBurningKills) return makeDying("corpse");

    // Stopping everything puts out the old fire too, so a second blast lights it anew for the whole time.
    abandonOrder();
    hazards_.isOnFire = true;
    hazards_.burnTimer = kBurnSeconds;
    changeAnimationForced("onfire");
}

void Character::updateOnFire(float dt) {
    hazards_.burnTimer -= dt;
    if (hazards_.burnTimer < 0) {
        hazards_.isOnFire = false;
        orders_.currentCommand = kCrewCommandStanding;
        changeAnimation("stand");
        setPosition(centerOfTile(movement_.currentTile));
        return;
    }
    if (!isSentry()) {
        updateTurnTimer(dt);
        moveTorwardRandomDirection(dt);
    }
    burn(kBurnHpPerSecond * dt);
}

void Character::burn(float hp) {
    setHp(health_.hp - hp);
    if (health_.hp <= 0) makeDying("corpse");
}

void Character::checkForDamages(float dt) {
    const Point here = movement_.currentTile;
    const HVDamage* fire = DamageManager::sharedManager()->fireDamageAtTile(here);
    if (!fire) return;

    const float exposure = 1 - static_cast<float>(skillLevel()) / 30 * 0.5f;
    burn(std::min(exposure * hpPerSecondInFire(fire->getDamage()) * dt, getHpMax() / 4));

    const bool staysPut = isSentry() || (identity_.isEnemy && !isHuman());
    if (staysPut || !actionable() || !(isStandingIdle() || orders_.currentCommand == kCrewCommandAttack)) return;
    hazards_.fireStandTimer += dt;
    if (hazards_.fireStandTimer > kFireStandSeconds) {
        hazards_.fireStandTimer = 0;
        moveToTile(LOSHelper::closestNonFireTile(here, kFireEscapeRadius));
    }
}

void Character::addVacuumWithTile(Point tile, float range, DirectionType direction) {
    if (getPosition().distanceTo(centerOfTile(tile)) > range * kPointsPerTile / contentScale()) return;

    if (getGameLayer()->getSelectedCrewMember() == this) getGameLayer()->resetGameState();
    cancelCommand();
    stopAllActions();
    removeSelectionTiles();
    showHealing(false);
    changeAnimationForced("laying_facedown");
    setVertexZ(kOutsideDepth);

    hazards_.vacuumStrength = range;
    hazards_.vacuumTile = tile;
    hazards_.vacuumDirection = direction;
    setIsVacuumEnabled(true);
}

void Character::setIsVacuumEnabled(bool flag) {
    if (flag == hazards_.isVacuumEnabled) return;
    hazards_.isVacuumEnabled = flag;
    updateHpBar(0);
    // The pull cut the walk back to post short. Whoever is let go is idle, and so works, fights and returns in time.
    if (!flag && orders_.currentCommand != kCrewCommandNone) orders_.currentCommand = kCrewCommandStanding;
}

void Character::updateVacuum(float dt) {
    // Raising the shield does not bring back anyone who is outside already.
    if (hazards_.isOutsideByVacuum) {
        setPosition(getPosition() +
                    posVectorFromDirection(hazards_.vacuumDirection) * (kDriftSpeed / contentScale() * dt));
        hazards_.outsideTimer -= dt;
        if (hazards_.outsideTimer <= 0) kill();
        return;
    }
    if (!hazards_.isVacuumEnabled) return;

    const HVShipHUD* ship = getGameManager()->getShipStats();
    if (ship && ship->getShield() > ship->getThreshold()) return setIsVacuumEnabled(false);

    const Point toBreach = centerOfTile(hazards_.vacuumTile) - getPosition();
    const float distance = toBreach.length();
    if (distance <= kBreachRadius) return leaveShipThroughBreach();
    const float pull = kPullSpeed / contentScale() * dt * std::max(1 / (distance - kBreachRadius), 0.5f);
    setPosition(getPosition() + toBreach.normalized() * std::min(pull, distance));
}

void Character::leaveShipThroughBreach() {
    hazards_.isOutsideByVacuum = true;
    hazards_.outsideTimer = kOutsideSeconds;
    changeAnimationForced("laying_facedown");
    if (isHuman()) announceDeath();
}

void Character::announceDeath() const {
    EventManager::sharedManager()->spawnTabType("death", getPosition());
    TutorialManager::sharedManager()->firstTimeDialog(kFirstTimeDeath);
}

}  // namespace halvane
