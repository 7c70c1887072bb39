/*
 * Copies a breach, and shows, hides or removes its sprites. Since copies share those sprites,
 * hiding them through one breach hides them for the other.
 */
#include "classes/objects/HVVacuum.h"

namespace halvane {

HVVacuum* HVVacuum::copy() const {
    HVVacuum* vacuum = create();
    vacuum->centerTile_ = centerTile_;
    vacuum->direction_ = direction_;
    vacuum->marker_ = marker_;
    vacuum->particles_ = particles_;
    return vacuum;
}

void HVVacuum::setEffectsVisible(bool visible) {
    for (Sprite* particle : particles_) particle->setVisible(visible);
    if (marker_) marker_->setVisible(visible);
}

void HVVacuum::removeEffects() {
    for (Sprite* particle : particles_) particle->removeFromParent();
    // Comes after the loop, which needs the list to detach each particle.
    particles_.clear();
    if (marker_) marker_->removeFromParent();
    marker_.reset();
}

}  // namespace halvane
