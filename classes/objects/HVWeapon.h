// A weapon or ability of the player's ship, charged by the crew inside the room that carries it.
#pragma once

#include "classes/Common.h"

namespace halvane {

class HVWeapon : public Object {
public:
    static constexpr float kFullCharge = 100.0f;

    static HVWeapon* create() { return make<HVWeapon>(); }
    /// A charged weapon from its entry in the weapons table.
    static HVWeapon* weaponWithWeaponId(const std::string& weaponId, const Value& definition);
    /// A charged weapon of the same kind, in no room yet.
    static HVWeapon* weaponWithWeapon(const HVWeapon* weapon);
    HVWeapon* copy() const;

    /// Empties the weapon after it has fired.
    void startRecharge();
    void update(float dt);

    unsigned getRoomGuid() const { return roomGuid_; }
    void setRoomGuid(unsigned value) { roomGuid_ = value; }
    const std::string& getWeaponId() const { return stats_.weaponId; }
    void setWeaponId(const std::string& text) { stats_.weaponId = text; }
    const std::string& getName() const { return stats_.name; }
    void setName(const std::string& text) { stats_.name = text; }
    /// The token that a shot spends; empty when it is free.
    const std::string& getTokenCost() const { return stats_.tokenCost; }
    void setTokenCost(const std::string& text) { stats_.tokenCost = text; }
    const std::string& getSoundFiring() const { return stats_.soundFiring; }
    void setSoundFiring(const std::string& text) { stats_.soundFiring = text; }
    float getCharge() const { return stats_.charge; }
    void setCharge(float value) { stats_.charge = value; }
    float getMaxCharge() const { return stats_.maxCharge; }
    void setMaxCharge(float value) { stats_.maxCharge = value; }
    float getRechargeRate() const { return stats_.rechargeRate; }
    void setRechargeRate(float value) { stats_.rechargeRate = value; }
    float getAttackDamage() const { return stats_.attackDamage; }
    void setAttackDamage(float value) { stats_.attackDamage = value; }
    bool getEnemyShipOnly() const { return stats_.enemyShipOnly; }
    void setEnemyShipOnly(bool flag) { stats_.enemyShipOnly = flag; }

private:
    void announceCharged() const;

    struct Stats {
        std::string weaponId, name, tokenCost, soundFiring;
        float charge = 0;
        float maxCharge = 0;
        float rechargeRate = 0;
        float attackDamage = 0;
        bool enemyShipOnly = false;
    };
    Stats stats_;
    unsigned roomGuid_ = 0;
    double rechargeTimer_ = 0;
};

}  // namespace halvane
