/*
 * Creates the player's weapons and charges them over time. update works in fixed steps and adds
 * charge only while the weapon's room is built and has crew inside; a step that goes past full
 * caps the charge and triggers the tutorial dialogs.
 */
#include "classes/objects/HVWeapon.h"

#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVRoom.h"

namespace halvane {
namespace {

constexpr float kChargeStepSeconds = 0.5f;
constexpr float kChargePerSecond = 3;  // at a recharge rate of 1, in a room at 100 %

}  // namespace

HVWeapon* HVWeapon::weaponWithWeaponId(const std::string& weaponId, const Value& definition) {
    HVWeapon* weapon = create();
    weapon->stats_ = {
        .weaponId = weaponId,
        .name = definition["name"].asString(),
        .tokenCost = definition["tokenCost"].asString(),
        .soundFiring = definition["soundFired"].asString(),
        .charge = kFullCharge,
        .maxCharge = kFullCharge,
        .rechargeRate = definition["rechargeRate"].asFloat(1),
        .attackDamage = definition["attackDamage"].asFloat(),
        .enemyShipOnly = definition["enemyship_only"].asBool(),
    };
    return weapon;
}

HVWeapon* HVWeapon::weaponWithWeapon(const HVWeapon* original) {
    HVWeapon* weapon = original->copy();
    // copy() brings along the original's charge, which may be partly spent, so both values are
    // reset.
    weapon->setCharge(kFullCharge);
    weapon->setMaxCharge(kFullCharge);
    return weapon;
}

HVWeapon* HVWeapon::copy() const {
    HVWeapon* weapon = create();
    // The room and the timer are outside stats_, so the copy starts without them.
    weapon->stats_ = stats_;
    return weapon;
}

void HVWeapon::startRecharge() {
    stats_.charge = 0;
    // The first gain comes a full step after firing.
    rechargeTimer_ = kChargeStepSeconds;
}

void HVWeapon::update(float dt) {
    rechargeTimer_ -= dt;
    if (rechargeTimer_ > 0) return;
    rechargeTimer_ = kChargeStepSeconds;

    const GameManager* game = GameManager::sharedManager();
    const HVRoom* room = game->builtRoomWithGuid(roomGuid_);
    // The timer has already restarted, so an empty room is checked again one step later.
    if (stats_.charge > kFullCharge || !room || room->crewInside() == 0) return;

    const float bonus = game->bonusFloatForKey(formatText("%s_%s", "BonusWeaponRechargeRate", stats_.weaponId));
    // At a rate of 1, a bonus of 1 and a room at 100, a step adds 1 * 3 * 0.5 = 1.5, so an empty
    // weapon needs 67 steps, about 33.5 seconds.
    stats_.charge +=
        stats_.rechargeRate * kChargePerSecond * kChargeStepSeconds * bonus * room->getRoomChargeRate() / 100;
    if (stats_.charge > kFullCharge) {
        stats_.charge = kFullCharge;
        announceCharged();
    }
}

void HVWeapon::announceCharged() const {
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->firstTimeDialog(kFirstTimeWeaponCharged);
    if (stats_.weaponId == "dodge") tutorial->firstTimeDialog(kFirstTimeDodgeCharged);
    if (stats_.weaponId == "shield") tutorial->firstTimeDialog(kFirstTimeShieldCharged);
}

}  // namespace halvane
