// The torpedo's mini-game: for each target in turn, stop a vertical and then a horizontal bar so that they cross in it.
#pragma once

#include <deque>

#include "classes/minigames/MiniGameBase.h"
#include "classes/minigames/RoundClock.h"

namespace halvane {

class MiniGameTorpedo : public MiniGameBase {
public:
    enum State { kStateVerticalBarMoving = 1, kStateHorizontalBarMoving = 2 };

    static MiniGameTorpedo* create() { return makeInitialised<MiniGameTorpedo>(); }
    MiniGameTorpedo() : MiniGameBase(kFirstTimeMinigamePlasma) {}

    bool init() override;
    void setupWithEnemy(HVShip* ship, float speed, int targetCount, float duration) override;
    void update(float dt) override;
    void touchedAtLocation(Point point) override;

    State getState() const { return state_; }
    /// Where the bars cross, and the area of the current target, both in the frame's space.
    Point getCrossing() const { return {vertical_.offset, horizontal_.offset}; }
    Rect getTargetBox() const { return target_ ? target_->boundingBox() : Rect(); }
    const RoundClock& getClock() const { return clock_; }

private:
    struct Bar {
        Node* node = nullptr;
        Point axis;          // the direction in which it sweeps
        float reach = 0;     // how far from the centre it turns back
        float offset = 0;    // from the centre
        float velocity = 0;  // points a second
        void sweep(float dt);
    };

    Node* addBar(Size size);
    void spawnNextHitTarget();
    void stopVerticalBar();
    void stopHorizontalBar();

    State state_ = kStateVerticalBarMoving;
    Bar vertical_;
    Bar horizontal_;
    std::deque<Point> targetList_;  // the targets still to come, on a 480 x 320 screen
    Ref<Sprite> target_;
    RoundClock clock_;
};

}  // namespace halvane
