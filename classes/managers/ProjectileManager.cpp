/*
 * Keeps the list of projectiles and steps each of them once a frame, dropping the inactive ones
 * after the pass.
 */
#include "classes/managers/ProjectileManager.h"

#include "classes/objects/HVProjectile.h"

namespace halvane {

ProjectileManager* ProjectileManager::sharedManager() {
    static ProjectileManager manager;
    return &manager;
}

// Null is ignored. A projectile added twice would be stepped twice a frame; removeProjectile takes
// out every entry of it.
void ProjectileManager::addProjectile(HVProjectile* projectile) {
    if (projectile) projectiles_.emplace_back(projectile);
}

void ProjectileManager::removeProjectile(HVProjectile* projectile) {
    std::erase(projectiles_, projectile);
}

void ProjectileManager::update(float dt) {
    // By index: a hit may knock somebody back, which launches another.
    for (std::size_t i = 0; i < projectiles_.size(); ++i) projectiles_[i]->update(dt);
    // Erasing waits until the loop is over, because it shifts the entries that the loop's index
    // counts.
    std::erase_if(projectiles_, [](const Ref<HVProjectile>& projectile) { return !projectile->getIsActive(); });
}

}  // namespace halvane
