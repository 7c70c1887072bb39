// Moves every projectile that is in flight over the ship map.
#pragma once

#include "classes/Common.h"

namespace halvane {

class HVProjectile;

class ProjectileManager : public Object {
public:
    static ProjectileManager* sharedManager();
    void resetManager() { projectiles_.clear(); }

    void addProjectile(HVProjectile* projectile);
    void removeProjectile(HVProjectile* projectile);
    /// Forgets those that have ended; their owners take them off the map.
    void update(float dt);

    const std::vector<Ref<HVProjectile>>& getProjectiles() const { return projectiles_; }
    /// Kept for whoever sets it; the projectiles count their own waits.
    int getWaitCount() const { return waitCount_; }
    void setWaitCount(int count) { waitCount_ = count; }

private:
    int waitCount_ = 0;
    std::vector<Ref<HVProjectile>> projectiles_;
};

}  // namespace halvane
