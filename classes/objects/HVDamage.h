// One damaged wall tile, or one fire.
#pragma once

#include "classes/Common.h"
#include "classes/characters/GameObject.h"

namespace halvane {

class HVRoom;

class HVDamage : public Object {
public:
    static constexpr float kMaxDamage = 100.0f;

    static HVDamage* create() { return make<HVDamage>(); }
    HVDamage* copy() const;

    /// Lets a fire burn: keeps its look up to date, and spreads it now and then.
    void update(float dt);
    /// Plays the flames and the smoke of the size that fits the damage.
    void updateFireDamage();
    /// A wall's cracks are drawn by the damage manager, which knows the wall layers.
    void updateTileDamage() {}

    float getDamage() const { return damage_; }
    void setDamage(float damage) { damage_ = std::clamp(damage, 0.0f, kMaxDamage); }
    Point getTileCoord() const { return tileCoord_; }
    void setTileCoord(Point point) { tileCoord_ = point; }
    const std::string& getLastSizeName() const { return lastSizeName_; }
    void setLastSizeName(const std::string& text) { lastSizeName_ = text; }
    GameObject* getFireSprite() const { return fireSprite_; }
    void setFireSprite(GameObject* value) { fireSprite_ = value; }
    GameObject* getSmokeSprite() const { return smokeSprite_; }
    void setSmokeSprite(GameObject* value) { smokeSprite_ = value; }
    /// The built room or empty slot that holds the tile; null in a hallway.
    HVRoom* getRoom() const { return room_; }
    void setRoom(HVRoom* room);

private:
    static constexpr float kSpreadPeriod = 60.0f;
    void spread() const;

    float damage_ = 0;
    Point tileCoord_;
    std::string lastSizeName_;
    Ref<GameObject> fireSprite_;
    Ref<GameObject> smokeSprite_;
    Weak<HVRoom> room_;
    float spreadTimer_ = kSpreadPeriod;
    float animTimer_ = 0;
};

}  // namespace halvane
