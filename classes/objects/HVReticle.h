// The marker on the tile that an incoming enemy shot will hit. It carries the shot until then.
#pragma once

#include "classes/characters/GameObject.h"
#include "classes/objects/ShipTypes.h"

namespace halvane {

class HVReticle : public CreatableSprite<HVReticle, GameObject> {
public:
    /// The same shot, without the picture and the weapon's asset.
    HVReticle* copy() const;

    float getDamage() const { return damage_; }
    void setDamage(float value) { damage_ = value; }
    Point getTileCoord() const { return tileCoord_; }
    void setTileCoord(Point point) { tileCoord_ = point; }
    const std::string& getWeaponAsset() const { return weaponAsset_; }
    void setWeaponAsset(const std::string& text) { weaponAsset_ = text; }
    WeaponType getWeaponType() const { return weaponType_; }
    void setWeaponType(WeaponType value) { weaponType_ = value; }
    bool getWithExplosion() const { return withExplosion_; }
    void setWithExplosion(bool flag) { withExplosion_ = flag; }
    /// The hit reaches the hull even while the shield is up.
    bool getForceHullDamage() const { return forceHullDamage_; }
    void setForceHullDamage(bool flag) { forceHullDamage_ = flag; }

private:
    float damage_ = 0;
    Point tileCoord_;
    std::string weaponAsset_;
    WeaponType weaponType_ = kWeaponReticleDefault;
    bool withExplosion_ = false;
    bool forceHullDamage_ = false;
};

}  // namespace halvane
