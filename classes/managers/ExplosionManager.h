// Plays explosions, and turns one aboard the player's ship into damage to its tiles and to the people there.
#pragma once

#include "classes/Common.h"

namespace halvane {

/// A large explosion has one of the first two looks; a small one makes a sound unless it is the third.
enum ExplosionType : int {
    kExplosionBurst = 0,
    kExplosionColumn = 1,
    kExplosionSilent = 2,
};

class ExplosionManager : public Object {
public:
    static ExplosionManager* sharedManager();
    /// The animations are registered with the others, so there is nothing to prepare.
    void setupExplosions() {}

    // The small explosion, on the ship's map unless a parent is given.
    void explosionAtPosition(Point position, Node* parent, int type, float scale, int z, float delaySeconds);
    void explosionAtPosition(Point position, int type, float scale, int z, float delaySeconds);
    void explosionAtPosition(Point position, int type, float scale = 1, float delaySeconds = 0);
    void explosionAtTile(Point tile, int type, float scale = 1, float delaySeconds = 0);

    /// Only the look of a blast.
    void startLargeExplosionAtTile(Point tile, int type);
    /// A blast that damages tiles within `radius` and characters within `range`.
    void shipExplosionAtTile(Point tile, int type, float damage, int radius, int range);
    /// With the reach that fits the damage.
    void shipExplosionAtTile(Point tile, int type, float damage);
    /// With a random damage.
    void shipExplosionAtTile(Point tile, int type);

    void playSmallExplosion();
};

}  // namespace halvane
