// What the three weapon mini-games share: the frame with the enemy in it, the help card before a first round, and the
// end of a round, which shows the hits and reports their number to the delegate.
#pragma once

#include "classes/Common.h"
#include "classes/hud/OverlayDelegates.h"
#include "classes/layers/HVLayer.h"
#include "classes/managers/TutorialFlags.h"

namespace halvane {

class HVShip;
class HVWeapon;

class MiniGameBase : public HVLayer, public TutorialOverlayDelegate {
public:
    bool init() override;
    /// The speed is in points a second, the duration in seconds; each game takes what it needs. The ship may be null.
    virtual void setupWithEnemy(HVShip* ship, float speed, int targetCount, float duration);
    /// Turns touches and the frame step on.
    virtual void startMinigame();
    virtual void finishMiniGame();
    /// The point is in the window's space.
    virtual void touchedAtLocation(Point /*point*/) {}
    void dismiss() override;
    void overlayDidClose(TutorialOverlay* /*card*/) override { startMinigame(); }

    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* /*touch*/) override { touchDown_ = false; }
    void touchCancelled(Touch* /*touch*/) override { touchDown_ = false; }

    /// Between the start of the round and its end.
    bool isPlaying() const { return phase_ == Phase::Playing; }

    MiniGameDelegate* getDelegate() const { return delegate_; }
    void setDelegate(MiniGameDelegate* delegate) { delegate_ = delegate; }
    HVWeapon* getWeapon() const { return weapon_; }
    void setWeapon(HVWeapon* weapon);
    int getHitcount() const { return hitcount_; }
    void setHitcount(int hits) { hitcount_ = hits; }
    int getNumTargets() const { return numTargets_; }
    void setNumTargets(int count) { numTargets_ = count; }
    float getDurationBonus() const { return durationBonus_; }
    void setDurationBonus(float bonus) { durationBonus_ = bonus; }
    float getTargetRateBonus() const { return targetRateBonus_; }
    void setTargetRateBonus(float bonus) { targetRateBonus_ = bonus; }

protected:
    // The order of drawing inside the frame.
    static constexpr int kZPiece = 2;
    static constexpr int kZButton = 3;
    static constexpr int kZText = 4;

    static constexpr Color kRed{255, 0, 0};
    static constexpr Color kYellow{255, 255, 0};

    /// `helpFlag` names the game's help card, which returns until the player has scored.
    explicit MiniGameBase(FirstTimeFlag helpFlag) : helpFlag_(helpFlag) {}
    /// Runs once, on first entering the stage, when the bonuses are known.
    virtual void prepareRound() {}
    /// For a game whose round starts in its initialiser: at once, unless the help card holds it.
    void startUnlessHelpCard();

    // Both add to the frame; `scale` is multiplied by the content scale.
    Sprite* addPicture(const std::string& name, Point position, float scale, int zOrder);
    BitmapLabel* addLabel(const std::string& text, const std::string& font, Point position, float scale,
                          Color color = kWhite);
    void hideCaptions();
    /// Counts a hit; a node that was hit gives way to a "HIT" label when the round ends.
    void scoreHit(Node* target = nullptr);
    void noteMiss(Node* target) { missList_.emplace_back(target); }

    Node* getFrame() const { return frame_; }
    bool isTouchDown() const { return touchDown_; }

private:
    enum class Phase { Waiting, Playing, Over };

    BitmapLabel* addCaption(int tag, const std::string& text, const std::string& font, Color color, Point anchor,
                            Point position);
    bool offerHelpCard();

    FirstTimeFlag helpFlag_;
    Weak<MiniGameDelegate> delegate_;
    Weak<HVWeapon> weapon_;
    int hitcount_ = 0;
    int numTargets_ = 0;
    float durationBonus_ = 0;
    float targetRateBonus_ = 0;

    Phase phase_ = Phase::Waiting;
    bool hasEntered_ = false;
    bool startsOnEnter_ = false;
    bool touchDown_ = false;
    std::vector<Ref<Node>> hitList_;
    std::vector<Ref<Node>> missList_;

    Node* frame_ = nullptr;
    Sprite* enemyPicture_ = nullptr;
    BitmapLabel* weaponLabel_ = nullptr;
    BitmapLabel* raceLabel_ = nullptr;
    BitmapLabel* classLabel_ = nullptr;
};

}  // namespace halvane
