// The hull and the shield of the player's ship, and the display that shows them in the battle view's corner.
#pragma once

#include "classes/characters/GameObject.h"

namespace halvane {

class HVShipHUD : public GameObject {
public:
    static HVShipHUD* create() { return makeInitialised<HVShipHUD>(); }
    bool init() override;
    /// A new display with the same values.
    HVShipHUD* copy() const;
    void onEnter() override;
    /// Regenerates the shield from the crew in the bridge and the engine room.
    void update(float dt) override;

    /// The damage that the hull has taken: 0 is intact, and the maximum is the end.
    float getHp() const { return levels_.hp; }
    void setHp(float hp);
    float getMaxHp() const { return levels_.maxHp; }
    void setMaxHp(float value) { levels_.maxHp = value; }
    float getShield() const { return levels_.shield; }
    void setShield(float shield);
    void setEnergyToMaximum() { setShield(levels_.maxShield); }

    // These three getters include the upgrade bonuses.
    float getMaxShield() const;
    void setMaxShield(float shield) { levels_.maxShield = shield; }
    /// The shield level at or below which breaches open.
    float getThreshold() const;
    void setThreshold(float threshold) { levels_.threshold = threshold; }
    float getGenRate() const;
    void setGenRate(float rate) { levels_.genRate = rate; }

    /// Redraws both bars.
    void refresh();
    void setTitle(const std::string& title);
    void showShipStatsMenu() { setVisible(true); }
    void hideShipStatsMenu() { setVisible(false); }

    // The pop-out that counts towards a new shield output, in percent.
    float currentShieldOutput() const;
    void updateShieldOutput(float output);
    /// Counts one unit; true once the count is done.
    bool updateShieldOutputLabel(float dt);
    void resetShieldOutput();

private:
    void buildPopOut();
    void buildStatsButton(Size size);
    ProgressBar* addBar(const std::string& picture, Point position);
    Sprite* addMarker(const std::string& picture, Point position);
    void updateHpFrom(float from, float to);
    void updateShieldFrom(float from, float to);
    void showOutput(float output);
    void slidePopOut(bool out);

    struct Levels {
        float hp = 6000;
        float maxHp = 6000;
        float shield = 100;
        float maxShield = 100;
        float threshold = 50;
        float genRate = 1.75f;
    };
    /// A bar with a marker at its end, and a second one that trails behind. Any may be missing.
    struct Gauge {
        ProgressBar* bar = nullptr;
        Sprite* endMarker = nullptr;
        Sprite* trailMarker = nullptr;
    };
    struct Output {
        Sprite* popOut = nullptr;
        BitmapLabel* label = nullptr;
        float from = 0;
        float shown = 0;
        float target = 0;
    };

    Levels levels_;
    float shieldTimer_ = 0;
    Gauge hull_;
    Gauge shield_;
    ProgressBar* shieldTrailBar_ = nullptr;
    ProgressBar* thresholdBar_ = nullptr;
    BitmapLabel* title_ = nullptr;
    Output output_;
};

}  // namespace halvane
