// The enemy ship of a battle: its hull, armour, weapon and boarding party, and how it looks and sounds.
#pragma once

#include "classes/Common.h"
#include "classes/objects/ShipTypes.h"

namespace halvane {

// All state sits in one Stats value, so a field added there is copied by copy() without further
// work. Some accessors are plain, some setters clamp, and two getters scale; check which kind you
// have before passing a value from one ship to another.
class HVShip : public Object {
public:
    // A bare ship has maxima of 0, so setShipHp and setShipArmor store 0 until a maximum has been
    // set.
    static HVShip* create() { return make<HVShip>(); }
    /// A whole, fully armoured ship. Whatever the description (which may be null) leaves out has a default.
    static HVShip* shipWithDict(const Value& dict);
    // The copy keeps the current state as well, such as damage, charges and the destroyed flag.
    HVShip* copy() const;

    const std::string& getShellName() const { return stats_.shellName; }
    void setShellName(const std::string& text) { stats_.shellName = text; }
    const std::string& getShellCCBI() const { return stats_.shellCCBI; }
    void setShellCCBI(const std::string& text) { stats_.shellCCBI = text; }
    const std::string& getShipRace() const { return stats_.shipRace; }
    void setShipRace(const std::string& text) { stats_.shipRace = text; }
    const std::string& getShipClass() const { return stats_.shipClass; }
    void setShipClass(const std::string& text) { stats_.shipClass = text; }
    const std::string& getBattleMusic() const { return stats_.battleMusic; }
    void setBattleMusic(const std::string& text) { stats_.battleMusic = text; }
    const std::string& getMinigameBgShip() const { return stats_.minigameBgShip; }
    void setMinigameBgShip(const std::string& text) { stats_.minigameBgShip = text; }
    const std::string& getWeaponAsset() const { return stats_.weaponAsset; }
    void setWeaponAsset(const std::string& text) { stats_.weaponAsset = text; }
    WeaponType getWeaponType() const { return stats_.weaponType; }
    void setWeaponType(WeaponType value) { stats_.weaponType = value; }
    float getWeaponPeriod() const { return stats_.weaponPeriod; }
    void setWeaponPeriod(float value) { stats_.weaponPeriod = value; }
    // Starts at 0, and shipWithDict does not read it, so it has to be set separately. The same
    // goes for the shield multiplier.
    float getAttackMultiplier() const { return stats_.attackMultiplier; }
    void setAttackMultiplier(float value) { stats_.attackMultiplier = value; }
    float getShieldMultiplier() const { return stats_.shieldMultiplier; }
    void setShieldMultiplier(float value) { stats_.shieldMultiplier = value; }
    bool getInvasionForced() const { return stats_.invasionForced; }
    void setInvasionForced(bool flag) { stats_.invasionForced = flag; }
    // A plain flag: setShipHp does not touch it, even when the hull reaches 0.
    bool getIsDestroyed() const { return stats_.isDestroyed; }
    void setIsDestroyed(bool flag) { stats_.isDestroyed = flag; }

    // These setters clamp.
    int getShipLevel() const { return stats_.shipLevel; }
    // A level of 120 becomes 100, and a negative one becomes 0.
    void setShipLevel(int level) { stats_.shipLevel = std::clamp(level, 0, kMaxLevel); }
    float getShipHp() const { return stats_.shipHp; }
    // Clamps to the maximum of this moment, so set the maximum first. With a maximum of 80, 100
    // becomes 80 and -5 becomes 0.
    void setShipHp(float hp) { stats_.shipHp = std::clamp(hp, 0.0f, stats_.shipHpMax); }
    float getShipHpMax() const { return stats_.shipHpMax; }
    // Changes the maximum alone; the current hull points are not clamped again until the next
    // setShipHp.
    void setShipHpMax(float hp) { stats_.shipHpMax = std::max(hp, kLeastMaximum); }
    float getShipArmor() const { return stats_.shipArmor; }
    void setShipArmor(float armor) { stats_.shipArmor = std::clamp(armor, 0.0f, stats_.shipArmorMax); }
    float getShipArmorMax() const { return stats_.shipArmorMax; }
    void setShipArmorMax(float armor) { stats_.shipArmorMax = std::max(armor, kLeastMaximum); }
    float getShipArmorChargeRate() const { return stats_.shipArmorChargeRate; }
    // The rate has a floor of 1, so a description that gives 0.5 or 0 still yields 1.
    void setShipArmorChargeRate(float rate) { stats_.shipArmorChargeRate = std::max(rate, 1.0f); }
    float getWeaponCharge() const { return stats_.weaponCharge; }
    // Overshoot is dropped: adding 5 to a charge of 98 stores 100, not 103.
    void setWeaponCharge(float charge) { stats_.weaponCharge = std::clamp(charge, 0.0f, kFullCharge); }
    float getInvasionCharge() const { return stats_.invasionCharge; }
    void setInvasionCharge(float charge) { stats_.invasionCharge = std::clamp(charge, 0.0f, kFullCharge); }

    // These getters scale with the difficulty.
    float getWeaponPower() const;
    // Takes the unscaled power. Passing in a result of getWeaponPower would build the difficulty
    // bonus into the stored value.
    void setWeaponPower(float power) { stats_.weaponPower = power; }
    float getInvasionPeriod() const;
    // Takes the unscaled period, for the same reason as setWeaponPower.
    void setInvasionPeriod(float seconds) { stats_.invasionPeriod = seconds; }

private:
    static constexpr int kMaxLevel = 100;
    static constexpr float kFullCharge = 100.0f;
    // Being above 0, it also keeps the range valid for std::clamp, which needs a lower bound no
    // greater than the upper one.
    static constexpr float kLeastMaximum = 0.1f;  // bars divide by a maximum

    struct Stats {
        std::string shellName, shellCCBI, shipRace, shipClass, battleMusic, minigameBgShip, weaponAsset;
        // Remains only until setWeaponType is called; shipWithDict replaces it in every ship it
        // builds.
        WeaponType weaponType = kWeaponReticleDefault;
        float weaponPeriod = 0;
        float attackMultiplier = 0;
        float shieldMultiplier = 0;
        bool invasionForced = false;
        bool isDestroyed = false;
        int shipLevel = 0;
        float shipHp = 0;
        float shipHpMax = 0;
        float shipArmor = 0;
        float shipArmorMax = 0;
        // Matches the floor in setShipArmorChargeRate, so the rate is in range even before the
        // setter has run.
        float shipArmorChargeRate = 1;
        float weaponCharge = 0;
        float weaponPower = 0;
        float invasionCharge = 0;
        float invasionPeriod = 0;
    };
    Stats stats_;
};

}  // namespace halvane
