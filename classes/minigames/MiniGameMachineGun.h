// The machine gun's mini-game: each tap while a circling ball passes a target loads two rounds, until one misses; then
// the rounds are fired with two buttons against the clock. Every round fired is a hit.
#pragma once

#include "classes/minigames/MiniGameBase.h"
#include "classes/minigames/RoundClock.h"

namespace halvane {

class MiniGameMachineGun : public MiniGameBase {
public:
    enum Stage { kStageNone = -1, kStageShowTargets, kStageAiming, kStageLoaded, kStageCountIn, kStageFiring };
    struct Target {
        Ref<Sprite> sprite;
        float angle = 0;  ///< radians, clockwise from the top
    };
    /// A fire button and the column of rounds above it.
    struct Gun {
        Ref<Sprite> button;
        std::vector<Ref<Sprite>> rounds;
    };

    static MiniGameMachineGun* create() { return makeInitialised<MiniGameMachineGun>(); }
    MiniGameMachineGun() : MiniGameBase(kFirstTimeMinigameMachinegun) {}

    bool init() override;
    void setupWithEnemy(HVShip* ship, float speed, int targetCount, float duration) override;
    void startMinigame() override;
    void update(float dt) override;
    void touchedAtLocation(Point point) override;

    Stage getStage() const { return stage_; }
    /// Radians, clockwise from the top; and radians a second.
    float getBallAngle() const { return ballAngle_; }
    float getBallSpeed() const { return ballSpeed_; }
    /// Whether a tap now would load rounds.
    bool isBallOnTarget() const;
    const std::vector<Target>& getTargets() const { return targets_; }
    /// Left, then right.
    const std::array<Gun, 2>& getGuns() const { return guns_; }
    int getRoundsLoaded() const { return roundsLoaded_; }
    const RoundClock& getClock() const { return clock_; }

private:
    void prepareRound() override;
    Sprite* addOrbiter(const std::string& picture);
    BitmapLabel* addAnnouncement(const std::string& text);
    void addFireButtons();
    Point orbitPoint(float angle) const;
    void scatterTargets(std::span<const float> arcStartsDegrees, float arcDegrees);

    void nextStage();
    void blinkThenNextStage(const std::vector<Node*>& nodes);
    void countIn();
    void touchWhileAiming();
    void loadRounds();
    void touchWhileFiring(Point point);
    void fire(Gun& gun, const char* sound);

    Stage stage_ = kStageNone;
    float ballAngle_ = 0;
    float ballSpeed_ = 0;
    float orbitRadius_ = 0;
    int roundsLoaded_ = 0;
    std::vector<Target> targets_;
    std::array<Gun, 2> guns_;
    RoundClock clock_;

    Sprite* mainRing_ = nullptr;
    Sprite* ball_ = nullptr;
    BitmapLabel* missLabel_ = nullptr;
    std::array<BitmapLabel*, 3> countInLabels_{};
};

}  // namespace halvane
