/*
 * Moves three balls clockwise round their rings and judges each ring once, either when it is
 * tapped or when its ball has run past the hit window. init draws the speeds and lays out the
 * rings, prepareRound slows them by the duration bonus, and update and touchedAtLocation both
 * settle rings through decide. A null ball marks a settled ring, and the round ends when no ball
 * is left.
 */
#include "classes/minigames/MiniGameLaser.h"

#include <numbers>

#include "classes/extensions/KVExtensions.h"
#include "classes/hud/OverlayParts.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"

namespace halvane {
namespace {

// A ball's angle, in degrees. It rests at the top for a while, so that the window lies evenly around its arrival.
constexpr float kWindowOpens = -250;
// The window reaches 20 degrees to either side of this angle; at 115 degrees a second its 40
// degrees pass in about 0.35 seconds.
constexpr float kBackAtTop = -270;
constexpr float kWindowCloses = -290;

// Degrees a second.
constexpr std::array kBaseSpeeds = {115.0f, 135.0f, 155.0f};
constexpr float kSpeedPerDifficulty = 5;
constexpr std::uint32_t kSpeedSpread = 10;

constexpr float kHalfSpeedBonus = 2.4f;  // the duration bonus that halves the speeds
constexpr float kSlowestFactor = 0.1f;

constexpr float kRingSpacing = 100;
constexpr float kRingRise = 50;
constexpr float kOrbitDrop = 10;  // the picture has a marker on top of its circle

constexpr Color kHitColor{80, 255, 0};
constexpr Color kTooEarlyColor{50, 50, 0};
constexpr Color kTooLateColor{180, 180, 180};

std::array<float, MiniGameLaser::kRingCount> drawSpeeds() {
    const float extra = kSpeedPerDifficulty * GameManager::sharedManager()->difficultyMultiplier();
    auto speeds = kBaseSpeeds;
    // At difficulty 2 the base speed 115 becomes 125 to 134. The random part stays below 10 while
    // the bases lie 20 apart, so no two rings are equally fast.
    for (float& speed : speeds) speed += extra + static_cast<float>(randomBelow(kSpeedSpread));
    std::swap(speeds[0], speeds[randomIndex(speeds.size())]);
    if (randomFraction() >= 2.0f / 3) std::swap(speeds[1], speeds[2]);
    return speeds;
}

}  // namespace

bool MiniGameLaser::Ring::isInHitWindow() const {
    // There is no lower limit here, because update takes the ball away once it is past -290.
    return ball && angle < kWindowOpens;
}

bool MiniGameLaser::init() {
    if (!MiniGameBase::init()) return false;
    const auto speeds = drawSpeeds();
    for (int index = 0; index < kRingCount; ++index) {
        Ring& ring = rings_[index];
        const Point position(kRingSpacing * static_cast<float>(index - 1), randomFraction() * kRingRise);
        ring.sprite = addPicture("target_ring_laser.png", position, 1, kZPiece);
        ring.ball = pictureOrBlank("rotating_ball_laser.png");
        ring.sprite->addChild(ring.ball);
        ring.speed = speeds[index];
    }

    const Size ringSize = rings_[0].sprite->getContentSize();
    orbitCenter_ = ringSize.center() - Point(0, kOrbitDrop);
    // Half the ring plus half the ball: heights of 80 and 20 give 50. Unscaled sizes fit, since
    // the ball is a child of the ring and shares its scale.
    orbitRadius_ = (ringSize.height + rings_[0].ball->getContentSize().height) / 2;
    for (const Ring& ring : rings_) placeBall(ring);
    return true;
}

void MiniGameLaser::setupWithEnemy(HVShip* ship, float speed, int /*targetCount*/, float duration) {
    MiniGameBase::setupWithEnemy(ship, speed, kRingCount, duration);
}

void MiniGameLaser::prepareRound() {
    if (getDurationBonus() <= 0) return;
    // A bonus of 2.4 gives 0.5; from 21.6 upwards the factor stays at 0.1, so the balls keep
    // moving and the round can end.
    speedFactor_ = std::max(kHalfSpeedBonus / (getDurationBonus() + kHalfSpeedBonus), kSlowestFactor);
}

void MiniGameLaser::placeBall(const Ring& ring) const {
    const float radians = std::max(ring.angle, kBackAtTop) * std::numbers::pi_v<float> / 180;
    ring.ball->setPosition(orbitCenter_ + Point(std::cos(radians), std::sin(radians)) * orbitRadius_);
}

void MiniGameLaser::update(float dt) {
    for (Ring& ring : rings_) {
        if (!ring.ball) continue;
        ring.angle -= dt * ring.speed * speedFactor_;
        placeBall(ring);
        if (ring.angle < kWindowCloses) decide(ring, false, kTooLateColor);
    }
    finishWhenAllDecided();
}

void MiniGameLaser::touchedAtLocation(Point point) {
    for (Ring& ring : rings_) {
        if (!ring.ball || !KVExtensions::node_containsPoint(ring.sprite, point)) continue;
        // Read before decide, which drops the ball and with it the answer.
        const bool hit = ring.isInHitWindow();
        decide(ring, hit, hit ? kHitColor : kTooEarlyColor);
    }
    finishWhenAllDecided();
}

void MiniGameLaser::decide(Ring& ring, bool hit, Color color) {
    ring.sprite->setColor(color);
    playSound(hit ? "mingame_bar_hit" : "minigame_bar_miss");
    if (hit) {
        scoreHit(ring.sprite);
    } else {
        noteMiss(ring.sprite);
    }
    ring.ball->removeFromParent();
    ring.ball = nullptr;
}

void MiniGameLaser::finishWhenAllDecided() {
    if (std::none_of(rings_.begin(), rings_.end(), [](const Ring& ring) { return ring.ball.get(); })) finishMiniGame();
}

}  // namespace halvane
