/*
 * Runs a fire on two timers and copies damage records. update() counts both down: the short one
 * refits the flames and smoke to the damage, the long one may light neighbouring tiles. New fires
 * go through the damage manager, and need a game layer to say which tiles are walkable.
 */
#include "classes/objects/HVDamage.h"

#include "classes/helpers/ShipMap.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr float kSizeCheckPeriod = 0.4f;
constexpr float kMediumFireAbove = 25;
constexpr float kLargeFireAbove = 50;
constexpr float kSpreadChance = 0.2f;
constexpr float kSpreadDamage = 10;
constexpr Point kSpreadSteps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

void loopAnimation(Sprite* sprite, const std::string& name) {
    Animate* loop = animateNamed(name);
    // Leaves before stopping anything, so a sprite keeps its old loop when there is no new one.
    if (!sprite || !loop) return;
    sprite->stopAllActions();
    sprite->runAction(repeatForever(loop));
}

GameObject* copyOf(const GameObject* sprite) {
    return sprite ? GameObject::createWithSpriteFrame(sprite->getDisplayFrame()) : nullptr;
}

}  // namespace

HVDamage* HVDamage::copy() const {
    HVDamage* record = create();
    record->damage_ = damage_;
    record->fireSprite_ = copyOf(fireSprite_);
    record->lastSizeName_ = lastSizeName_;
    record->smokeSprite_ = copyOf(smokeSprite_);
    record->room_ = room_;
    record->tileCoord_ = tileCoord_;
    return record;
}

void HVDamage::setRoom(HVRoom* room) {
    room_ = room;
}

void HVDamage::update(float dt) {
    animTimer_ -= dt;
    if (animTimer_ <= 0) {
        // Adding the period rather than setting it keeps the overshoot: from -0.1 the timer goes
        // to 0.3, not 0.4.
        animTimer_ += kSizeCheckPeriod;
        if (fireSprite_) updateFireDamage();
    }
    spreadTimer_ -= dt;
    if (spreadTimer_ <= 0) {
        spreadTimer_ += kSpreadPeriod;
        spread();
    }
}

void HVDamage::spread() const {
    const GameLayer* layer = GameManager::gameLayer();
    if (!layer) return;
    DamageManager* damages = DamageManager::sharedManager();
    for (Point step : kSpreadSteps) {
        const Point tile = tileCoord_ + step;
        if (damages->fireDamageAtTile(tile)) continue;
        // With four walkable neighbours that do not burn, this picks 0.8 tiles a round on average.
        if (randomFraction() < kSpreadChance && layer->isWalkable(tile)) damages->addFireDamage(kSpreadDamage, tile);
    }
}

void HVDamage::updateFireDamage() {
    // Both bounds are exclusive: 25 is still small and 50 still medium.
    const char* size = damage_ > kLargeFireAbove ? "large" : damage_ > kMediumFireAbove ? "medium" : "small";
    // Without this the loops would start over at each check, every 0.4 seconds.
    if (lastSizeName_ == size) return;
    lastSizeName_ = size;
    loopAnimation(fireSprite_, formatText("fire_%s", size));
    loopAnimation(smokeSprite_, formatText("smoke_%s", size));
}

}  // namespace halvane
