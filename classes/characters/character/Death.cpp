// Dying, the window in which a revive still helps, and death.
#include "classes/HVGlobals.h"
#include "classes/KVDevice.h"
#include "classes/Tags.h"
#include "classes/characters/Character.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/objects/HVProjectile.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr float kAlienCountdown = 6;
constexpr float kHumanCountdown = 12;
constexpr float kCountdownSpeed = 0.5f;
constexpr float kFadeSeconds = 2;
constexpr int kRestoredWallRadius = 6;
constexpr int kTagFadeToDeath = 2;  // among the body's actions

}  // namespace

void Character::setIsDying(bool flag) {
    health_.isDying = flag;
    if (!flag) health_.reviveCountdown = 0;
    if (flag && isHuman()) MissionManager::sharedManager()->triggerCondition("dying", identity_.characterId);
}

void Character::setIsDead(bool flag) {
    health_.isDead = flag;
    if (flag && isHuman()) MissionManager::sharedManager()->triggerCondition("death", identity_.characterId);
}

void Character::makeDying(const std::string& animationName) {
    if (isDyingOrDead() || hazards_.isOutsideByVacuum) return;
    if (hazards_.kickbackProjectile) setPosition(hazards_.kickbackProjectile->getBasePosition());

    health_.hp = 0;
    setIsDying(true);
    getGameLayer()->setWallOpacity(255, movement_.currentTile, kRestoredWallRadius);
    health_.reviveCountdown = isHuman()
                                  ? kHumanCountdown + getGameManager()->bonusFloatForKey("BonusReviveExtraSeconds", 0)
                                  : kAlienCountdown;
    updateHpBar(0);
    notes_.fireRateTimer = 0;
    showHealing(false);
    interrupt();
    // Once revived, one who fell on the way to a room would otherwise never be posted by itself again.
    orders_.commandTargetRoom.reset();
    leaveRoom();
    playDyingSound();

    if (HVGlobals::GoreEnabled) return changeAnimationForced(animationName);
    changeAnimationForced("laying_facedown");
    placeJustAboveFloor();
}

void Character::updateDying(float dt) {
    if (!health_.isDying) return;
    // Whatever stops the body's actions would also call the death off, and the body would lie there for good.
    if (health_.reviveCountdown <= 0) {
        if (!look_.bodySprite->getActionByTag(kTagFadeToDeath)) fadeToDeath();
        return;
    }
    const int before = static_cast<int>(health_.reviveCountdown);
    health_.reviveCountdown -= dt * kCountdownSpeed;

    if (health_.reviveCountdown <= 0) {
        health_.reviveCountdown = 0;
        fadeToDeath();
    } else if (isHuman() && static_cast<int>(health_.reviveCountdown) != before &&
               getGameManager()->builtRoomWithId("medical")) {
        BitmapLabel* label = addLabel(formatText("%0.f", health_.reviveCountdown), {255, 220, 200}, getPosition(),
                                      kTagReviveCountdownLabel);
        label->setScale(KVDevice::sharedInstance()->getLargeScaleFactor());
        showJumpingLabel(label, 1, 0);
    }
}

void Character::fadeToDeath() {
    if (look_.headSprite) look_.headSprite->runAction(fadeOut(kFadeSeconds));
    look_.bodySprite->runAction(tagged(kTagFadeToDeath, sequence(fadeOut(kFadeSeconds), callOnSelf(&Character::kill))));
}

void Character::revive(float hp) {
    setHp(hp);
    if (!health_.isDying) return;  // somebody else came first
    setIsDying(false);

    // Help may come while the body is fading already, and whatever it was doing when it fell is over.
    stopAllActions();
    setOpacity(255);
    combat_.targetEnemy.reset();
    combat_.isGunDrawn = false;
    orders_.currentCommand = orders_.nextCommand = kCrewCommandNone;
    changeAnimationForced("stand");
}

void Character::kill() {
    if (health_.isDead) return;
    health_.hp = 0;
    setIsDead(true);
    setIsDying(false);
    hazards_.isOutsideByVacuum = hazards_.isVacuumEnabled = false;
    interrupt();
    setVisible(false);
    placeJustAboveFloor();
    showHealing(false);
    leaveRoom();
    releaseDoor();
}

}  // namespace halvane
