/*
 * Walks through the stages in the order of the Stage enum: the targets blink, the player loads
 * rounds while a ball circles, a label blinks, three words count in, and the rounds are fired
 * against the clock. nextStage makes the step; the blinks and the count-in call it from a delayed
 * action, the aiming stage from a tap. update moves the ball while aiming and runs the clock while
 * firing, and touches count in these two stages alone. The guns' columns carry the result of
 * aiming over to firing.
 */
#include "classes/minigames/MiniGameMachineGun.h"

#include <numbers>

#include "classes/ScreenMetrics.h"
#include "classes/extensions/KVExtensions.h"
#include "classes/managers/AVManager.h"

namespace halvane {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kRadiansPerDegree = kFullTurn / 360;

// Each target stands somewhere on an arc of its own; in degrees.
constexpr std::array kThreeArcStarts = {10.0f, 130.0f, 240.0f};
constexpr float kThreeArcLength = 100;
constexpr std::array kFourArcStarts = {10.0f, 90.0f, 180.0f, 270.0f};
constexpr float kFourArcLength = 70;
constexpr float kTargetReach = 20 * kRadiansPerDegree;

// Radians a second.
constexpr float kFirstLapSpeed = 2.5f;
constexpr float kSpeedGainPerLap = 0.75f;

// Two rounds a tap, so 15 good taps in a row fill it.
constexpr int kFullLoad = 30;
constexpr float kBlinkSeconds = 1;
constexpr int kBlinks = 3;
constexpr float kCountInBeat = 0.6f;  // seconds for each word, half to land and half to fade
constexpr int kTagAnnouncement = 146;
constexpr float kTapGain = 10;
constexpr Size kHitLabelReach{120, 80};

float gap() {
    return 4 * contentScale();
}

Size drawnSize(const Node* node) {
    return node->boundingBox().size;
}

float randomSigned() {
    return 2 * randomFraction() - 1;
}

}  // namespace

bool MiniGameMachineGun::init() {
    if (!MiniGameBase::init()) return false;
    hideCaptions();
    mainRing_ = addPicture("main_ring_machinegun.png", {}, 1, kZPiece);
    // Sets orbitRadius_, which the ball's position below needs. The target count is not known yet,
    // so three are placed until prepareRound.
    scatterTargets(kThreeArcStarts, kThreeArcLength);
    ball_ = addOrbiter("rotating_ball_machinegun.png");
    ball_->setPosition(orbitPoint(ballAngle_));
    ballSpeed_ = kFirstLapSpeed;

    missLabel_ = addAnnouncement("Miss");
    countInLabels_ = {addAnnouncement("Ready"), addAnnouncement("Set"), addAnnouncement("Go")};
    addFireButtons();
    clock_.attach(addLabel("0", "visitor-30-shadow.fnt", {200, 120}, 2, kYellow));
    clock_.getLabel()->setVisible(false);
    playSound("minigame_hit");
    return true;
}

Sprite* MiniGameMachineGun::addOrbiter(const std::string& picture) {
    Sprite* sprite = addPicture(picture, {}, 1, kZPiece);
    sprite->setColor(kRed);
    return sprite;
}

BitmapLabel* MiniGameMachineGun::addAnnouncement(const std::string& text) {
    BitmapLabel* label = addLabel(text, fonts::kMedium, {}, 2);
    label->setTag(kTagAnnouncement);
    label->setVisible(false);
    return label;
}

void MiniGameMachineGun::addFireButtons() {
    float side = -1;
    for (Gun& gun : guns_) {
        gun.button = addPicture("tap_inner_machinegun.png", {}, 1, kZButton);
        const Size size = drawnSize(gun.button);
        gun.button->setPosition({side * (250 - gap() - size.width), gap() - 170 + size.height});
        gun.button->setVisible(false);
        side = -side;
    }
}

Point MiniGameMachineGun::orbitPoint(float angle) const {
    // Sine for x and cosine for y put angle 0 at the top and turn clockwise: a quarter turn lies
    // to the right.
    return Point(std::sin(angle), std::cos(angle)) * orbitRadius_;
}

void MiniGameMachineGun::scatterTargets(std::span<const float> arcStartsDegrees, float arcDegrees) {
    while (targets_.size() < arcStartsDegrees.size()) targets_.push_back({addOrbiter("target_ring_machinegun.png")});
    // Reads the first target's size, so the sprites must exist by now. On a second call the
    // earlier ones are kept and merely moved.
    orbitRadius_ = (drawnSize(mainRing_).width + drawnSize(targets_[0].sprite).height) / 2 + gap();
    for (std::size_t index = 0; index < targets_.size(); ++index) {
        Target& target = targets_[index];
        target.angle = (arcStartsDegrees[index] + randomFraction() * arcDegrees) * kRadiansPerDegree;
        target.sprite->setPosition(orbitPoint(target.angle));
    }
}

void MiniGameMachineGun::setupWithEnemy(HVShip* ship, float speed, int targetCount, float duration) {
    MiniGameBase::setupWithEnemy(ship, speed, targetCount, duration);
    // Adds half a second, then rounds up: 10 becomes 11, 9.5 becomes 10.
    clock_.set(std::ceil(duration + 0.5f));
}

void MiniGameMachineGun::prepareRound() {
    // Any count above three gives four targets; three or fewer keep the layout from init.
    if (getNumTargets() > static_cast<int>(kThreeArcStarts.size())) scatterTargets(kFourArcStarts, kFourArcLength);
    // Scales the first lap's speed; the gain per lap is added later in full. From 2.5, a bonus of
    // 0.8 gives 2 and then 2.75.
    if (getTargetRateBonus() > 0) ballSpeed_ *= getTargetRateBonus();
}

void MiniGameMachineGun::startMinigame() {
    MiniGameBase::startMinigame();
    nextStage();
}

void MiniGameMachineGun::nextStage() {
    stage_ = static_cast<Stage>(stage_ + 1);
    if (stage_ == kStageShowTargets) {
        std::vector<Node*> sprites;
        for (const Target& target : targets_) sprites.push_back(target.sprite);
        blinkThenNextStage(sprites);
    } else if (stage_ == kStageLoaded) {
        blinkThenNextStage({missLabel_, ball_, mainRing_});
    } else if (stage_ == kStageCountIn) {
        countIn();
    }
}

void MiniGameMachineGun::blinkThenNextStage(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) node->runAction(blink(kBlinkSeconds, kBlinks));
    runAction(callAfter(kBlinkSeconds, [this, nodes] {
        // A blink that ended a moment later would undo what the next stage shows or hides.
        for (Node* node : nodes) node->stopAllActions();
        nextStage();
    }));
}

void MiniGameMachineGun::countIn() {
    for (Node* node : std::initializer_list<Node*>{mainRing_, ball_, missLabel_}) node->setVisible(false);
    for (const Target& target : targets_) target.sprite->setVisible(false);
    for (const Gun& gun : guns_) gun.button->setVisible(true);
    clock_.getLabel()->setVisible(true);

    float wait = 0;
    for (BitmapLabel* word : countInLabels_) {
        word->setScale(5 * contentScale());
        // The words wait 0, 0.6 and 1.2 seconds, so one has faded as the next appears, and firing
        // begins after 1.8.
        word->runAction(sequence(delay(wait), setVisibility(true), scaleTo(kCountInBeat / 2, 2 * contentScale()),
                                 fadeOut(kCountInBeat / 2), setVisibility(false)));
        wait += kCountInBeat;
    }
    runAction(callAfter(wait, [this] { nextStage(); }));
}

void MiniGameMachineGun::update(float dt) {
    if (stage_ == kStageAiming) {
        ballAngle_ += dt * ballSpeed_;
        if (ballAngle_ > kFullTurn) {
            // Subtracting the turn instead of resetting to zero keeps the overshoot, so the motion
            // stays even.
            ballAngle_ -= kFullTurn;
            ballSpeed_ += kSpeedGainPerLap;
        }
        ball_->setPosition(orbitPoint(ballAngle_));
    } else if (stage_ == kStageFiring && clock_.tick(dt)) {
        finishMiniGame();
    }
}

bool MiniGameMachineGun::isBallOnTarget() const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [this](const Target& target) { return std::abs(ballAngle_ - target.angle) < kTargetReach; });
}

void MiniGameMachineGun::touchedAtLocation(Point point) {
    if (clock_.hasRunOut()) return;
    // A second finger is ignored while aiming but accepted while firing, so both buttons can be
    // worked together.
    if (stage_ == kStageAiming && !isTouchDown()) {
        touchWhileAiming();
    } else if (stage_ == kStageFiring) {
        touchWhileFiring(point);
    }
}

void MiniGameMachineGun::touchWhileAiming() {
    if (isBallOnTarget()) {
        loadRounds();
        if (roundsLoaded_ >= kFullLoad) {
            // The label that says "Miss" is reused, so its text has to change before nextStage
            // makes it blink.
            missLabel_->setString("Perfect");
            nextStage();
        }
        playSound("minigame_hit");
    } else if (roundsLoaded_ == 0) {
        // With nothing loaded there is nothing to fire: the round ends here with no hits.
        stage_ = kStageFiring;
        finishMiniGame();
    } else {
        nextStage();
        playSound("minigame_bar_miss");
    }
}

void MiniGameMachineGun::loadRounds() {
    float side = -1;
    for (Gun& gun : guns_) {
        const Size button = drawnSize(gun.button);
        Sprite* round = addPicture("ammo_machinegun.png", {}, 1, kZPiece);
        round->setTag(static_cast<int>(gun.rounds.size()));
        gun.rounds.emplace_back(round);
        // The new round is already counted, so the third in a column stands three steps up.
        const float columnHeight = (gap() + round->getContentSize().height) * static_cast<float>(gun.rounds.size());
        round->setPosition({side * (240 - button.width), columnHeight - 180 + 2 * button.height});
        ++roundsLoaded_;
        side = -side;
    }
}

void MiniGameMachineGun::touchWhileFiring(Point point) {
    auto& [left, right] = guns_;
    if (KVExtensions::node_containsPoint(left.button, point)) fire(left, "typing_a");
    if (KVExtensions::node_containsPoint(right.button, point)) fire(right, "typing_b");
    if (left.rounds.empty() && right.rounds.empty()) {
        clock_.stopWithSuccess();
        finishMiniGame();
    }
}

void MiniGameMachineGun::fire(Gun& gun, const char* sound) {
    constexpr float kFlickerSeconds = 0.1f;
    gun.button->stopAllActions();
    // A blink cut short can leave the button hidden.
    gun.button->setVisible(true);
    gun.button->runAction(blink(kFlickerSeconds, 1));
    // An empty gun still flickers its button, but gives no sound and no hit.
    if (gun.rounds.empty()) return;

    gun.rounds.back()->removeFromParent();
    gun.rounds.pop_back();
    AVManager::sharedManager()->playSoundEffect(sound, "ogg", kTapGain);
    const Point position{randomSigned() * kHitLabelReach.width, randomSigned() * kHitLabelReach.height};
    addLabel("Hit", fonts::kMedium, position, 1, kRed);
    // No node is passed: the hit counts, but gets no further label at the end of the round.
    scoreHit();
}

}  // namespace halvane
