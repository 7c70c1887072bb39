// The player ship's damaged walls, fires and hull breaches. Their sum is the hull value, and ends the game when it
// reaches the ship's maximum. The sources are in damage_manager/.
#pragma once

#include "classes/Common.h"
#include "classes/objects/DamageList.h"
#include "classes/objects/ShipTypes.h"

namespace halvane {

class Character;
class GameObjectBatch;
class HVVacuum;

class DamageManager : public Object {
public:
    using Damages = std::vector<Ref<HVDamage>>;

    static DamageManager* sharedManager();
    void resetManager();

    // Hits (Hits.cpp).
    /// Spreads a hit by chance over the diamond around a tile: walls are damaged and floors catch fire.
    void startDamage(float amount, Point tile, int radius);
    /// Hurts those in sight of a blast; the nearest catch fire and the others are thrown back.
    void damageCharacters(std::vector<Ref<Character>> characters, Point tile, int range, float amount);

    // Walls and fires (Tiles.cpp).
    /// A wall takes ten times the amount.
    HVDamage* addTileDamage(float amount, Point tile);
    void addTileDamage(HVDamage* damage);
    /// A removed damage or fire also leaves its room. Removing one that is gone does nothing.
    void removeTileDamage(HVDamage* damage);
    void removeDamages(Damages damages);
    HVDamage* addFireDamage(float amount, Point tile);
    void addFireDamage(HVDamage* fire);
    void removeFireDamage(HVDamage* fire);
    void removeFires(Damages fires);

    HVDamage* tileDamageAtTile(Point tile) const { return tileDamages_.at(tile); }
    HVDamage* fireDamageAtTile(Point tile) const { return fireDamages_.at(tile); }
    HVDamage* tileDamageInHallwayAtTile(Point tile) const;
    Damages fireDamageNearTile(Point tile, float radius) const;

    /// Redraws the cracks of a wall tile.
    void updateTileDamage(HVDamage* damage);
    /// The first wall of a step decides `tint` for all of them, so that they blink together.
    void blinkTileWithDamage(HVDamage* damage, bool& tint, bool& first);
    /// The periodic step of walls and fires, which sets the hull value.
    void updateDamagedTiles(float dt);
    /// The batch on the ship's map for flames, smoke and blasts; null without a map.
    static GameObjectBatch* effectsBatch();

    // Breaches (Breaches.cpp).
    /// Blows the wall out, if it is a straight outer wall with no breach nearby.
    void startVacuumAtTile(Point tile, DirectionType direction);
    /// Opens the breach that the text of a rectangle gives: its origin is the tile, its width the direction.
    void destroyWallsWithValue(const std::string& value);
    /// Opens a breach at once; fires nearby go out within seconds.
    void spawnVacuumAtTile(Point tile, DirectionType direction);
    HVVacuum* addVacuumAtTile(Point center, DirectionType direction);
    void spawnGasParticlesWithVacuum(HVVacuum* vacuum);
    void spawnPuffParticlesWithVacuum(HVVacuum* vacuum);
    /// The periodic step of breaches, which only pull while the shield is down.
    void updateVacuums();
    /// Closes each breach whose last damaged tile this was.
    void checkRepairedVacuumsAtTile(Point tile);

    // The save record (Record.cpp).
    Value dataDict() const;
    void loadDict(const Value& dict);

    const Damages& getTileDamages() const { return tileDamages_.all(); }
    const Damages& getFireDamages() const { return fireDamages_.all(); }
    const std::vector<Ref<HVVacuum>>& getVacuums() const { return vacuums_; }
    float getTotalDamage() const { return totalDamage_; }

private:
    static bool isShieldDown();
    HVDamage* damageWall(float damage, Point tile);
    bool hasBreachWithin(Point tile, float distance) const;
    std::optional<Damages> blowOutWalls(Point center, DirectionType direction);
    Sprite* addParticle(HVVacuum& vacuum, const std::string& name, Point anchor, Point tile) const;
    void pullIntoBreach(const HVVacuum& vacuum);

    DamageList tileDamages_;
    DamageList fireDamages_;
    std::vector<Ref<HVVacuum>> vacuums_;
    float totalDamage_ = 0;
    bool breachesOpen_ = false;
};

}  // namespace halvane
