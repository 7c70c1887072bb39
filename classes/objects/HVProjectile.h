// Something in flight over the ship map: a photon shot, a grenade, or the invisible carrier of a knocked-back
// character. It moves along the ground and is drawn at its height above it. Lengths are in points, times in seconds.
#pragma once

#include "classes/Common.h"
#include "classes/characters/GameObject.h"

namespace halvane {

class Character;

class HVProjectile : public GameObject {
public:
    using Callback = std::function<void(HVProjectile*)>;

    static HVProjectile* create() { return makeInitialised<HVProjectile>(); }
    /// The same flight and callbacks, without the initiator, the source position and the wait.
    HVProjectile* copy() const;

    /// Gives it a height that falls.
    void toss(float height, float upwardSpeed, float gravity);
    /// Puts it on the initiator's map, looping the animation if there is one, and hands it to the projectile manager.
    void launch(Character* initiator, Point start, Animation* animation);
    void update(float dt) override;

    Character* getInitiator() const { return initiator_; }
    void setInitiator(Character* character);
    /// Whom a shot is aimed at.
    Character* getVictim() const { return victim_; }
    void setVictim(Character* character);
    /// Called when it arrives at its destination, or lands without bouncing.
    void setSelectorFinished(Callback callback) { selectorFinished_ = std::move(callback); }
    /// Called when it comes to rest after it was stopped.
    void setSelectorCollision(Callback callback) { selectorCollision_ = std::move(callback); }
    /// Updates that a new projectile waits where it starts before it moves.
    int getWaitCount() const { return waitCount_; }
    void setWaitCount(int count) { waitCount_ = count; }
    bool getIsActive() const { return flight_.isActive; }
    void setIsActive(bool flag) { flight_.isActive = flag; }
    bool getIsMoving() const { return flight_.isMoving; }
    void setIsMoving(bool flag) { flight_.isMoving = flag; }
    bool getBounceEnabled() const { return flight_.bounceEnabled; }
    void setBounceEnabled(bool flag) { flight_.bounceEnabled = flag; }
    bool getGravityEnabled() const { return flight_.gravityEnabled; }
    void setGravityEnabled(bool flag) { flight_.gravityEnabled = flag; }
    float getGravity() const { return flight_.gravity; }
    void setGravity(float value) { flight_.gravity = value; }
    float getHeightProjectile() const { return flight_.heightProjectile; }
    void setHeightProjectile(float value) { flight_.heightProjectile = value; }
    float getHeightSpeed() const { return flight_.heightSpeed; }
    void setHeightSpeed(float value) { flight_.heightSpeed = value; }
    float getHeightLaunchSpeed() const { return flight_.heightLaunchSpeed; }
    void setHeightLaunchSpeed(float value) { flight_.heightLaunchSpeed = value; }
    Point getVelocity() const { return flight_.velocity; }
    void setVelocity(Point value) { flight_.velocity = value; }
    Point getBasePosition() const { return flight_.basePosition; }
    void setBasePosition(Point value) { flight_.basePosition = value; }
    Point getDstPosition() const { return flight_.dstPosition; }
    void setDstPosition(Point value) { flight_.dstPosition = value; }
    Point getSrcPosition() const { return srcPosition_; }
    void setSrcPosition(Point value) { srcPosition_ = value; }

private:
    struct Flight {
        bool isActive = true;
        bool isMoving = true;  ///< along the ground
        bool bounceEnabled = false;
        bool gravityEnabled = false;
        float gravity = -1;
        float heightProjectile = 0;
        float heightSpeed = 0;
        float heightLaunchSpeed = 0;  ///< of the last bounce
        Point velocity;
        Point basePosition;
        Point dstPosition;
    };

    void fall(float dt);
    void advanceTo(Point next);
    /// At its destination: inactive, and the finished call follows as an action.
    void arrive();
    void end(const Callback& callback);
    void show();

    Flight flight_;
    Point srcPosition_;
    int waitCount_ = 2;
    Weak<Character> initiator_;
    Weak<Character> victim_;
    Callback selectorFinished_;
    Callback selectorCollision_;
};

}  // namespace halvane
