// A grenade, from the moment its thrower sees the target to the blast.
#include "classes/ScreenMetrics.h"
#include "classes/Tags.h"
#include "classes/characters/Character.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/ExplosionManager.h"
#include "classes/objects/HVProjectile.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// Carries a grenade order from the approach to the blast. updateCheckThrowGrenade shortens the
// walk once the target is in sight and range, and throwGrenade launches the projectile on arrival.
// Landing or hitting something calls projectileFinished, which starts the fuse. The fuse's steps
// share grenadeCountdown and one tagged label, and the last of them sets off the explosion and
// removes both grenade and label.
constexpr float kThrowRangeTiles = 10;
constexpr float kThrowRangePerLevel = 0.1f;
// The label shows 2, 1 and 0 for a second each, so the blast comes three seconds after landing.
constexpr int kFuseStart = 2;

// In points and seconds.
constexpr float kGroundSpeed = 25;
constexpr float kReleaseHeight = 25;
constexpr float kUpwardSpeed = 70;
constexpr float kGravity = -80;
constexpr Point kRestingLift{0, 8};

}  // namespace

void Character::updateCheckThrowGrenade(float /*dt*/) {
    if (movement_.aStarPath.size() <= 1) return;
    // At skill level 20 the range is 10 + 0.1 * 20 = 12 tiles.
    const float range = kThrowRangeTiles + kThrowRangePerLevel * static_cast<float>(skillLevel());
    if (!LOSHelper::isTileVisible(orders_.cmdTileCoord, movement_.currentTile, range, getTileMap())) return;

    // Keeping one entry makes the walk end on that tile, and the size check above then stops later
    // calls from trimming again.
    movement_.aStarPath.resize(1);
    movement_.currentDstTile = movement_.aStarPath.front();
}

void Character::throwGrenade() {
    // The order led to the target tile, where the thrower must not go once a later fight or job is over.
    orders_.nextActionMoveTile = kNoTile;

    const Point target = centerOfTile(orders_.cmdTileCoord);
    // The callback holds a Ref, so the thrower stays in memory for the flight even if removed from
    // the scene meanwhile.
    const HVProjectile::Callback lightFuse = std::bind_front(&Character::projectileFinished, Ref<Character>(this));
    HVProjectile* grenade = HVProjectile::create();
    grenade->setVelocity((target - getPosition()).normalized() * kGroundSpeed);
    grenade->setDstPosition(target);
    grenade->toss(kReleaseHeight, kUpwardSpeed, kGravity);
    grenade->setBounceEnabled(true);
    grenade->setSelectorFinished(lightFuse);
    grenade->setSelectorCollision(lightFuse);
    grenade->setAnchorPoint({0.5f, 0.1f});

    const bool facesRight = movement_.curDirectionType == kDirectionNE || movement_.curDirectionType == kDirectionSE;
    grenade->launch(this, getPosition(),
                    AssetManager::sharedManager()->animationByName(facesRight ? "grenade_reverse" : "grenade"));
}

void Character::projectileFinished(HVProjectile* grenade) {
    grenade->setHeightProjectile(0);
    grenade->setPosition(grenade->getBasePosition() + kRestingLift / contentScale());
    grenade->stopAllActions();
    combat_.grenadeCountdown = kFuseStart;

    // The fuse keeps the thrower, who may be dead by the time it has burnt down.
    const Ref<Character> self(this);
    const Ref<HVProjectile> held(grenade);
    std::vector<Action*> fuse;
    for (int count = kFuseStart; count >= 0; --count) {
        fuse.push_back(call([self, held] { self->grenadeTimerUpdate(held); }));
        fuse.push_back(delay(1));
    }
    fuse.push_back(call([self, held] { self->grenadeTimerFinished(held); }));
    // Runs on the game layer and not on the thrower, whose stopAllActions would put out the fuse.
    getGameLayer()->runAction(sequence(fuse));
}

void Character::grenadeTimerUpdate(HVProjectile* grenade) {
    auto* label = getTileMap()->getChildByTag<BitmapLabel>(kTagFuseLabel);
    if (!label) {
        label = addLabel("OK", {100, 100, 255}, grenade->getPosition(), kTagFuseLabel);
        label->setScale(largeScale());
    }
    // Decrements after printing, so the text given at creation is replaced at once by 2.
    label->setString(formatText("%d", combat_.grenadeCountdown--));
}

void Character::grenadeTimerFinished(HVProjectile* grenade) {
    AVManager::sharedManager()->playSoundEffect("grenade_explode");
    if (grenade) {
        // The blast falls on the tile aimed at, even where a collision stopped the grenade short
        // of it.
        ExplosionManager::sharedManager()->shipExplosionAtTile(tileAtPosition(grenade->getDstPosition()), 0);
        grenade->removeFromParent();
    }
    getTileMap()->removeChildByTag(kTagFuseLabel);
}

}  // namespace halvane
