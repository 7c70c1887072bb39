/*
 * Copies a shot's fields one by one onto a new marker, so a field added later needs its own line.
 */
#include "classes/objects/HVReticle.h"

namespace halvane {

HVReticle* HVReticle::copy() const {
    HVReticle* reticle = create();
    reticle->damage_ = damage_;
    reticle->forceHullDamage_ = forceHullDamage_;
    reticle->tileCoord_ = tileCoord_;
    reticle->weaponType_ = weaponType_;
    reticle->withExplosion_ = withExplosion_;
    return reticle;
}

}  // namespace halvane
