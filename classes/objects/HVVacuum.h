// A hull breach: a hole of up to five wall tiles, with the gas that streams out of it.
#pragma once

#include "classes/Common.h"
#include "classes/objects/ShipTypes.h"

namespace halvane {

class HVVacuum : public Object {
public:
    static HVVacuum* create() { return make<HVVacuum>(); }
    /// The copy shares the marker and the particles.
    HVVacuum* copy() const;

    Point getCenterTile() const { return centerTile_; }
    void setCenterTile(Point point) { centerTile_ = point; }
    /// The side of the wall on which space lies.
    DirectionType getDirection() const { return direction_; }
    void setDirection(DirectionType value) { direction_ = value; }
    Sprite* getMarker() const { return marker_; }
    void setMarker(Sprite* value) { marker_ = value; }
    std::vector<Ref<Sprite>>& getParticles() { return particles_; }
    void setParticles(std::vector<Ref<Sprite>> particles) { particles_ = std::move(particles); }

    /// Shows or hides the marker and the particles.
    void setEffectsVisible(bool visible);
    /// Takes them off the map for good.
    void removeEffects();

private:
    Point centerTile_;
    DirectionType direction_ = kDirectionCurrent;
    Weak<Sprite> marker_;
    std::vector<Ref<Sprite>> particles_;
};

}  // namespace halvane
