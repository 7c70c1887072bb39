/*
 * Moves a projectile along the ground and, with gravity on, up and down above it. launch() puts it
 * on the map and registers it; update() then waits, tests for arrival, and otherwise calls fall()
 * and advanceTo(). Walls and doors stop the ground movement, while the height goes on changing.
 * Clearing isActive ends the flight, and comes before the callback.
 */
#include "classes/objects/HVProjectile.h"

#include "classes/characters/Character.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/ProjectileManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr int kZOrder = 10;
constexpr float kGroundHeight = 0.1f;
constexpr float kBounceFactor = 0.45f;

float manhattanLength(Point vector) {
    return std::abs(vector.x) + std::abs(vector.y);
}

}  // namespace

HVProjectile* HVProjectile::copy() const {
    HVProjectile* twin = create();
    twin->flight_ = flight_;
    twin->selectorFinished_ = selectorFinished_;
    twin->selectorCollision_ = selectorCollision_;
    return twin;
}

void HVProjectile::setInitiator(Character* character) {
    initiator_ = character;
}

void HVProjectile::setVictim(Character* character) {
    victim_ = character;
}

void HVProjectile::toss(float height, float upwardSpeed, float gravity) {
    flight_.gravityEnabled = true;
    flight_.gravity = gravity;
    flight_.heightProjectile = height;
    flight_.heightSpeed = flight_.heightLaunchSpeed = upwardSpeed;
}

void HVProjectile::launch(Character* initiator, Point start, Animation* animation) {
    setInitiator(initiator);
    setGameLayer(initiator->getGameLayer());
    setTileMap(initiator->getTileMap());
    flight_.basePosition = srcPosition_ = start;
    if (animation) {
        setDisplayFrame(animation->getFrames().front());
        runAction(repeatForever(animate(animation)));
    }
    show();
    getTileMap()->addChild(this, kZOrder);
    ProjectileManager::sharedManager()->addProjectile(this);
}

void HVProjectile::update(float dt) {
    if (!flight_.isActive) return;
    // It shows where it starts for a frame or two, so that a shot leaves the muzzle rather than appears beyond it.
    if (waitCount_ > 0) {
        --waitCount_;
        return;
    }

    const Point step = flight_.velocity * dt;
    const Point next = flight_.basePosition + step;
    // One aimed at its own start has no speed, and arrives all the same.
    if (manhattanLength(next - flight_.dstPosition) < 2 * manhattanLength(step) || next == flight_.dstPosition) {
        // Less than two steps from the target counts as there: with steps of 5 towards 100, going
        // from 86 to 91 leaves 9, under 10. basePosition stays at 86.
        return arrive();
    }

    if (flight_.gravityEnabled) fall(dt);
    // Read after fall(), so one that has just landed stays put, and before advanceTo(), so one
    // stopped by a wall ends no sooner than the next update.
    const bool wasMoving = flight_.isMoving;
    if (wasMoving) advanceTo(next);
    show();
    if (!wasMoving && (!flight_.gravityEnabled || flight_.heightProjectile < kGroundHeight)) end(selectorCollision_);
}

void HVProjectile::fall(float dt) {
    flight_.heightSpeed += flight_.gravity * dt;
    flight_.heightProjectile += flight_.heightSpeed * dt;
    if (flight_.heightProjectile >= kGroundHeight) return;

    if (flight_.bounceEnabled) {
        // Each bounce starts from 0.45 of the last launch speed, not from the impact speed: 100,
        // 45, 20.25.
        flight_.heightSpeed = flight_.heightLaunchSpeed *= kBounceFactor;
        // At 60 updates a second, speed 45 gives 1.5 points; below speed 3 it stays under
        // kGroundHeight, which lets a stopped one end.
        flight_.heightProjectile = 2 * flight_.heightSpeed * dt;
    } else {
        flight_.heightProjectile = 0;
        flight_.isMoving = false;
        end(selectorFinished_);
    }
}

void HVProjectile::advanceTo(Point next) {
    const Point tile = getTileMap()->tileCoordForPosition(next);
    flight_.isMoving = !getGameLayer()->isWall(tile) && !getGameLayer()->isDoorAtTile(tile);
    // A blocked step is dropped whole, so the base stays short of the wall or door.
    if (flight_.isMoving) flight_.basePosition = next;
}

void HVProjectile::arrive() {
    // Cleared now, so that update() cannot arrive again while the action waits.
    flight_.isActive = false;
    // Told as one of its own actions, which wait while the battle is paused.
    if (selectorFinished_) runAction(call([this] { selectorFinished_(this); }));
}

void HVProjectile::end(const Callback& callback) {
    flight_.isActive = false;
    if (callback) callback(this);
}

void HVProjectile::show() {
    setPosition(flight_.basePosition + Point(0, flight_.heightProjectile));
    // Depth follows the ground point, not the raised picture, so height does not change the
    // drawing order.
    setVertexZ(getTileMap()->vertexZForPosition(flight_.basePosition, getGameLayer()->getMetaLayer()) + 1);
}

}  // namespace halvane
