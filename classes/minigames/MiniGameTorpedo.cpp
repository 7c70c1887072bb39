/*
 * Alternates two sweeping bars over a queue of targets. setupWithEnemy fills the queue and shows
 * the first target; a tap then stops the vertical bar, the next one stops the horizontal bar and
 * settles the target, and the state goes back for the following one. A stopped bar keeps its
 * offset, and the two offsets together are the aim. The round ends when the queue is empty after a
 * settled target or when the clock runs out.
 */
#include "classes/minigames/MiniGameTorpedo.h"

#include "classes/ScreenMetrics.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"

namespace halvane {
namespace {

constexpr float kBarThickness = 2;
constexpr int kBarAlpha = 200;
// Half the design screen is 240 by 160, so the bars turn back 40 and 20 points short of its edges,
// beyond where a target's centre can lie.
constexpr Size kBarReach{200, 140};
constexpr Color kOffTargetColor{100, 100, 100};

constexpr float kSecondsLostPerDifficulty = 0.25f;
constexpr float kSpeedGainPerDifficulty = 0.03f;

/// Where on the design screen a target's centre may lie.
constexpr Rect kTargetField{100, 60, 280, 200};

float randomOffset(float start, float length) {
    return start + static_cast<float>(randomBelow(static_cast<std::uint32_t>(length)));
}

void playOutcome(bool hit) {
    playSound(hit ? "mingame_bar_hit" : "minigame_bar_miss");
}

}  // namespace

void MiniGameTorpedo::Bar::sweep(float dt) {
    offset += velocity * dt;
    if (std::abs(offset) > reach) {
        // The sign is set towards the centre, not flipped, so a bar can't be caught at the edge.
        // With a reach of 200, an offset of 203 becomes 199 and a velocity of 300 becomes -300.
        velocity = std::copysign(velocity, -offset);
        offset = std::copysign(reach - 1, offset);
        playSound("minigame_bar_screenedge");
    }
    node->setPosition(axis * offset);
}

bool MiniGameTorpedo::init() {
    if (!MiniGameBase::init()) return false;
    vertical_ = {addBar({kBarThickness, kDesignSize.height}), {1, 0}, kBarReach.width};
    horizontal_ = {addBar({kDesignSize.width, kBarThickness}), {0, 1}, kBarReach.height};
    horizontal_.node->setVisible(false);
    clock_.attach(addLabel("0", fonts::kMedium, {-200, 100}, 2, kYellow));
    // Comes last, since the bars and the clock must exist when the round starts. A tap before
    // setupWithEnemy finds no target and does nothing.
    startUnlessHelpCard();
    return true;
}

Node* MiniGameTorpedo::addBar(Size size) {
    LayerColor* bar = LayerColor::create(kRed.withAlpha(kBarAlpha), size);
    // cocos2d places a colour layer by its corner by default; this centres the bar on its offset.
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint({0.5f, 0.5f});
    getFrame()->addChild(bar, kZPiece);
    return bar;
}

void MiniGameTorpedo::setupWithEnemy(HVShip* ship, float speed, int targetCount, float duration) {
    MiniGameBase::setupWithEnemy(ship, speed, targetCount, duration);
    const float difficulty = GameManager::sharedManager()->difficultyMultiplier();
    // At difficulty 4 a duration of 10 becomes 9 seconds, and the speed below grows by 12 per
    // cent.
    clock_.set(duration - kSecondsLostPerDifficulty * difficulty);
    vertical_.velocity = horizontal_.velocity = speed * (1 + kSpeedGainPerDifficulty * difficulty);

    for (int index = 0; index < targetCount; ++index) {
        targetList_.push_back({randomOffset(kTargetField.minX(), kTargetField.size.width),
                               randomOffset(kTargetField.minY(), kTargetField.size.height)});
    }
    spawnNextHitTarget();
}

void MiniGameTorpedo::spawnNextHitTarget() {
    if (targetList_.empty()) return;
    // Target points count from the screen's corner, the frame from its centre: {100, 60} becomes
    // {-140, -100}.
    target_ = addPicture("minigame1_lrg_target.png", targetList_.front() - kDesignSize.center(), 2, kZPiece);
    targetList_.pop_front();
    playSound("minigame_newtarget");
}

void MiniGameTorpedo::update(float dt) {
    (state_ == kStateVerticalBarMoving ? vertical_ : horizontal_).sweep(dt);
    if (clock_.tick(dt)) finishMiniGame();
}

void MiniGameTorpedo::touchedAtLocation(Point /*point*/) {
    if (clock_.hasRunOut() || !target_) return;
    if (state_ == kStateVerticalBarMoving) {
        stopVerticalBar();
    } else {
        stopHorizontalBar();
    }
}

void MiniGameTorpedo::stopVerticalBar() {
    state_ = kStateHorizontalBarMoving;
    horizontal_.node->setVisible(true);
    const Rect box = getTargetBox();
    // Decides the colour and the sound; the hit itself is judged when the second bar stops.
    const bool onTarget = vertical_.offset >= box.minX() && vertical_.offset <= box.maxX();
    vertical_.node->setColor(onTarget ? kYellow : kOffTargetColor);
    playOutcome(onTarget);
}

void MiniGameTorpedo::stopHorizontalBar() {
    const bool hit = getTargetBox().containsPoint(getCrossing());
    if (hit) {
        SpriteFrameCache::shared().updateSprite(target_, "minigame1_lrg_hit.png");
        scoreHit(target_);
    } else {
        target_->setVisible(false);
        noteMiss(target_);
    }
    playOutcome(hit);

    state_ = kStateVerticalBarMoving;
    vertical_.node->setColor(kRed);
    horizontal_.node->setVisible(false);
    if (targetList_.empty()) {
        clock_.stopWithSuccess();
        finishMiniGame();
    } else {
        spawnNextHitTarget();
    }
}

}  // namespace halvane
