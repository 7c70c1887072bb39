// The laser's mini-game: on each of three rings a ball turns once; tap the ring when its ball is back at the top.
#pragma once

#include "classes/minigames/MiniGameBase.h"

namespace halvane {

class MiniGameLaser : public MiniGameBase {
public:
    struct Ring {
        Ref<Sprite> sprite;
        Ref<Sprite> ball;  ///< null once the ring is decided
        float angle = 90;  ///< degrees, falling from 90 at the top to -270 at the top again
        float speed = 0;   ///< degrees a second, before the duration bonus
        /// Whether a tap now would be a hit.
        bool isInHitWindow() const;
    };
    static constexpr int kRingCount = 3;

    static MiniGameLaser* create() { return makeInitialised<MiniGameLaser>(); }
    MiniGameLaser() : MiniGameBase(kFirstTimeMinigameLaser) {}

    bool init() override;
    void setupWithEnemy(HVShip* ship, float speed, int targetCount, float duration) override;
    void update(float dt) override;
    void touchedAtLocation(Point point) override;

    const std::array<Ring, kRingCount>& getRings() const { return rings_; }
    float getSpeedFactor() const { return speedFactor_; }

private:
    void prepareRound() override;
    void placeBall(const Ring& ring) const;
    void decide(Ring& ring, bool hit, Color color);
    void finishWhenAllDecided();

    std::array<Ring, kRingCount> rings_;
    Point orbitCenter_;  // in a ring's space
    float orbitRadius_ = 0;
    float speedFactor_ = 1;
};

}  // namespace halvane
