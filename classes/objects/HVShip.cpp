/*
 * Builds an enemy ship from a description, copies it, and scales two of its stats with the
 * difficulty. shipWithDict sends the values through the setters, so their limits apply to loaded
 * data too. The stored weapon power and invasion period stay unscaled, and the getters ask for the
 * multiplier at each call.
 */
#include "classes/objects/HVShip.h"

#include "classes/managers/GameManager.h"

namespace halvane {
namespace {

// For each point of the difficulty multiplier.
constexpr float kWeaponPowerGain = 0.25f;
constexpr float kInvasionPeriodCut = 0.15f;

WeaponType weaponTypeByName(const std::string& name) {
    if (name == "cluster") return kWeaponCluster;
    if (name == "beam") return kWeaponBeam;
    if (name == "surface_cannon") return kWeaponSurfaceCannon;
    // Any other name, the empty one included, ends up here.
    return kWeaponMissile;
}

}  // namespace

HVShip* HVShip::shipWithDict(const Value& dict) {
    const auto text = [&](std::string_view key, const std::string& fallback = {}) {
        return dict[key].isString() ? dict[key].asString() : fallback;
    };
    HVShip* ship = create();
    ship->setShipLevel(dict["level"].asInt(1));
    ship->setShipHpMax(dict["hp_max"].asFloat(100));
    ship->setShipArmorMax(dict["armor_max"].asFloat(100));
    ship->setShipArmorChargeRate(dict["armor_charge_rate"].asFloat(1));
    ship->setInvasionPeriod(dict["invasion_period"].asFloat(30));
    ship->setInvasionForced(dict["invasion_forced"].asBool());
    ship->setWeaponPeriod(dict["weapon_period"].asFloat(20));
    ship->setWeaponPower(dict["weapon_power"].asFloat(10));
    ship->setWeaponAsset(text("weapon_asset", "antorian_missile"));
    ship->setShellName(text("shell"));
    ship->setShellCCBI(text("ship_ccbi"));
    ship->setShipRace(text("race"));
    ship->setShipClass(text("class"));
    ship->setBattleMusic(text("battle_music", GameManager::sharedManager()->getBattleMusicName()));
    ship->setMinigameBgShip(text("minigame", "minigame_antorian_ship.png"));
    ship->setWeaponType(weaponTypeByName(text("weapon_type")));

    // The maxima must be set by now, because both setters clamp to them and they are 0 in a new
    // ship.
    ship->setShipHp(ship->getShipHpMax());
    ship->setShipArmor(ship->getShipArmorMax());
    return ship;
}

HVShip* HVShip::copy() const {
    HVShip* ship = create();
    // Copies the raw stats. Going through getWeaponPower and setWeaponPower would scale the power
    // twice.
    ship->stats_ = stats_;
    return ship;
}

float HVShip::getWeaponPower() const {
    // A stored power of 10 at a multiplier of 2 gives 10 * 1.5 = 15.
    return stats_.weaponPower * (1 + kWeaponPowerGain * GameManager::sharedManager()->difficultyMultiplier());
}

float HVShip::getInvasionPeriod() const {
    // A stored 30 seconds at a multiplier of 2 gives 30 * 0.7 = 21.
    return stats_.invasionPeriod * (1 - kInvasionPeriodCut * GameManager::sharedManager()->difficultyMultiplier());
}

}  // namespace halvane
