// Tactical crew and sentries shoot whoever comes into range, or chase the one enemy that the player picked.
#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/AssetManager.h"

namespace halvane {
namespace {

constexpr float kChaseSeconds = 2;
constexpr Point kTargetMarkerOffset{0, 20};

}  // namespace

// A picked enemy rules out all others: while it is out of weapon range or dying this returns null,
// and no nearer enemy is shot at in its place. The search by range runs only without a pick, or
// when the pick is the crew member itself.
Character* CrewMember::targetAcquire() {
    Character* target = combat_.targetEnemy;
    if (!target || target == this) return LOSHelper::enemyNearObject(this, targetAcquireDistance(), getTileMap());
    return !target->isDyingOrDead() && isInWeaponRange(target) ? target : nullptr;
}

void CrewMember::updateCombat() {
    if (combat_.attackRateCooldownTimer > 0) return;
    Character* target = targetAcquire();
    if (!target) return;

    beginAttack();
    movement_.curDirectionType = directionFromVector(target->getPosition() - getPosition());
    if (!combat_.isGunDrawn) {
        combat_.isGunDrawn = true;
        playSoundForAction("attack_startup");
        changeAnimation("attack_startup");
    }
    fireWeaponAfter(bodyAnimationDuration() + kAnimationRestSeconds, target);
}

void CrewMember::wasJustAttacked() {
    if (!isTactical() || !moveable() || !isStandingIdle()) return;
    orders_.currentCommand = kCrewCommandAttack;
    orders_.isPerformingAction = true;
    dropPath();
}

void CrewMember::moveTowardTargetUnlessEngaged(float dt) {
    const Character* target = combat_.targetEnemy;
    if (!target) return;
    if (target->isDyingOrDead()) {
        // It fell to somebody else. Keeping it would blind the crew member to every other enemy.
        combat_.targetEnemy.reset();
        // Only the explicit order ends with its target; any other command stays as it was.
        if (orders_.currentCommand == kCrewCommandAttackOrder) orders_.currentCommand = kCrewCommandAttack;
        return;
    }
    // The chase timer runs only while no attack cooldown is left, because the first test
    // short-circuits the countdown. Adding the interval below keeps the overshoot: a timer that
    // falls to -0.02 restarts at 1.98, not 2.
    if (combat_.attackRateCooldownTimer > 0 || (duty_.chaseTimer -= dt) > 0) return;
    duty_.chaseTimer += kChaseSeconds;
    moveToTile(target->getCurrentTile());
}

void CrewMember::updateTargetedEnemyTargetSprite() {
    GameObject* marker = look_.targetSprite;
    if (!marker) return;
    const Character* target = combat_.targetEnemy;
    const bool isChasing =
        target && orders_.currentCommand == kCrewCommandAttackOrder && combat_.attackRateCooldownTimer <= 0;

    // Hiding leaves the endless pulse attached, so it is cleared and started anew once, on the
    // change to visible. Restarting it on every update would hold it at its beginning.
    if (isChasing && !marker->isVisible()) {
        marker->stopAllActions();
        if (Animation* pulse = AssetManager::sharedManager()->animationByName("invader_targeted")) {
            marker->runAction(repeatForever(animate(pulse)));
        }
    }
    marker->setVisible(isChasing);
    if (!isChasing) return;
    marker->setPosition(target->getPosition() + kTargetMarkerOffset / contentScale());
    marker->setVertexZ(target->getVertexZ() + 10);
}

}  // namespace halvane
