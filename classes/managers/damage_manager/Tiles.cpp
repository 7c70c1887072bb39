// Damaged walls and burning floors: their records, their pictures, and the hull that they cost.
#include "classes/ai/AStarNode.h"
#include "classes/characters/GameObjectBatch.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/objects/HVVacuum.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// Applies to hits on walls only, so a hit of 4 costs a wall 40; fires and restored walls take
// their amounts unscaled.
constexpr float kWallDamageFactor = 10;
constexpr float kHeavyDamageAbove = 50;
constexpr int kBlinkBrightness = 200;  // green and blue of a wall that is barely scratched
constexpr unsigned kEffectsCapacity = 29;

Point wholeTile(Point tile) {
    return {std::trunc(tile.x), std::trunc(tile.y)};
}

HVDamage* newRecord(Point tile) {
    HVDamage* record = HVDamage::create();
    record->setTileCoord(tile);
    return record;
}

// Tries the rooms in use first, then the empty ones. A record that finds neither keeps no room,
// which is how the other methods recognise a hallway or an outer wall.
void joinRoom(HVDamage& record) {
    const GameManager* game = GameManager::sharedManager();
    HVRoom* room = game->roomContainingTile(record.getTileCoord());
    if (!room) room = game->emptyRoomContainingTile(record.getTileCoord());
    record.setRoom(room);
    if (room) room->addTileDamage(&record);
}

void leaveRoom(HVDamage& record) {
    if (HVRoom* room = record.getRoom()) room->removeTileDamage(&record);
}

/// A room weighs its damage when a record joins or leaves it, not at every hit.
void worsen(HVDamage& record, float amount) {
    record.setDamage(record.getDamage() + amount);
}

// Keeps the path node in step with the fire list: set when a fire is listed, cleared when it is
// removed.
void markBurning(Point tile, bool burning) {
    const GameLayer* layer = GameManager::gameLayer();
    if (AStarNode* node = layer ? layer->nodeAtTile(tile) : nullptr) node->setIsFire(burning);
}

// Answers null without a map or a picture. addFireDamage checks for this on every call, so a later
// one can still add the missing sprite.
GameObject* addFireEffect(const std::string& picture, Point tile) {
    const KVTMXTiledMap* map = currentShipMap();
    GameObject* sprite = map ? spriteOnTile(*map, picture, {0.5f, 0.17f}, tile, 0.5f) : nullptr;
    if (!sprite) return nullptr;
    sprite->setPosition(map->centerForTileCoord(tile));
    DamageManager::effectsBatch()->addChild(sprite);
    return sprite;
}

void removeFireEffects(const HVDamage& fire) {
    detach(fire.getFireSprite());
    detach(fire.getSmokeSprite());
}

}  // namespace

DamageManager* DamageManager::sharedManager() {
    // Lives until the program ends, so delayed callbacks can hold a plain pointer to the manager.
    static DamageManager manager;
    return &manager;
}

void DamageManager::resetManager() {
    // The sprites are reached through the records, so they have to be taken down before the lists
    // are cleared.
    for (const HVDamage* fire : fireDamages_.all()) removeFireEffects(*fire);
    for (HVVacuum* vacuum : vacuums_) vacuum->removeEffects();
    tileDamages_.clear();
    fireDamages_.clear();
    vacuums_.clear();
}

// Looks the batch up on the current map each time instead of keeping a pointer, so a new map gets
// its own batch on first use.
GameObjectBatch* DamageManager::effectsBatch() {
    KVTMXTiledMap* map = currentShipMap();
    if (!map) return nullptr;
    // People on the map are tagged with their guid, which may be this very number.
    for (Node* child : map->getChildren()) {
        if (child->getTag() != kTagEffectsBatch) continue;
        // The tag alone is no proof, so the type is checked too, and the search goes on when it
        // doesn't fit.
        if (auto* batch = dynamic_cast<GameObjectBatch*>(child)) return batch;
    }
    GameObjectBatch* batch = GameObjectBatch::create("fx.png", kEffectsCapacity);
    map->addChild(batch, 0, kTagEffectsBatch);
    return batch;
}

HVDamage* DamageManager::addTileDamage(float amount, Point tile) {
    return damageWall(amount * kWallDamageFactor, tile);
}

// Takes damage that is already scaled and adds it to the tile's record, so repeated hits pile up:
// 40 and then 20 make 60.
HVDamage* DamageManager::damageWall(float damage, Point tile) {
    HVDamage* record = tileDamageAtTile(wholeTile(tile));
    if (!record) {
        record = newRecord(tile);
        // Comes before joinRoom because it cuts the record's tile down to a whole one, and the
        // room is looked up by that tile.
        addTileDamage(record);
        joinRoom(*record);
    }
    worsen(*record, damage);
    updateTileDamage(record);
    return record;
}

// Only lists the record. Joining a room is left to the caller; a breach doesn't do it for its new
// records.
void DamageManager::addTileDamage(HVDamage* damage) {
    damage->setTileCoord(wholeTile(damage->getTileCoord()));
    tileDamages_.add(damage);
}

void DamageManager::removeTileDamage(HVDamage* damage) {
    // Leaves the room only if the record was listed, so a second removal has no effect. The list
    // may have held the last reference, so the caller needs one of its own.
    if (tileDamages_.remove(damage)) leaveRoom(*damage);
}

// By value, so the records stay alive while they leave the list one after another.
void DamageManager::removeDamages(Damages damages) {
    for (HVDamage* damage : damages) removeTileDamage(damage);
}

HVDamage* DamageManager::addFireDamage(float amount, Point tile) {
    effectsBatch();
    tile = wholeTile(tile);
    HVDamage* fire = fireDamageAtTile(tile);
    if (!fire) {
        fire = newRecord(tile);
        addFireDamage(fire);
        joinRoom(*fire);
    }
    if (!fire->getFireSprite()) fire->setFireSprite(addFireEffect("fire_small_00.png", tile));
    if (!fire->getSmokeSprite()) fire->setSmokeSprite(addFireEffect("smoke_small_00.png", tile));
    // A negative amount counts as 0 here, so this method can't weaken a fire.
    worsen(*fire, std::max(amount, 0.0f));
    fire->updateFireDamage();
    return fire;
}

void DamageManager::addFireDamage(HVDamage* fire) {
    markBurning(fire->getTileCoord(), true);
    fireDamages_.add(fire);
}

void DamageManager::removeFireDamage(HVDamage* fire) {
    // A fire may be removed by a breach's timer, by the pull or by burning out; whichever comes
    // later stops here. The record is still used below, so the caller must hold a reference to it.
    if (!fireDamages_.remove(fire)) return;
    removeFireEffects(*fire);
    markBurning(fire->getTileCoord(), false);
    leaveRoom(*fire);
}

void DamageManager::removeFires(Damages fires) {
    for (HVDamage* fire : fires) removeFireDamage(fire);
}

HVDamage* DamageManager::tileDamageInHallwayAtTile(Point tile) const {
    HVDamage* damage = tileDamageAtTile(tile);
    return damage && !damage->getRoom() ? damage : nullptr;
}

// Answers a list of its own, so callers can remove fires while they walk through it.
DamageManager::Damages DamageManager::fireDamageNearTile(Point tile, float radius) const {
    Damages fires;
    for (const Ref<HVDamage>& fire : fireDamages_.all()) {
        if (fire->getTileCoord().distanceTo(tile) < radius) fires.push_back(fire);
    }
    return fires;
}

void DamageManager::updateTileDamage(HVDamage* damage) {
    const GameLayer* layer = GameManager::gameLayer();
    const Point tile = damage->getTileCoord();
    if (!layer || !hasTileAt(layer->getWallLayer(), tile)) return;

    // The three wall tilesets share one layout.
    std::uint32_t flags = 0;
    // The GID less its tileset's first GID is the place within the tileset. With walls from 1 and
    // heavy cracks from 201, wall 15 is at index 14 and its cracks are 215. The flip flags go
    // along, so that the cracks lie as the wall does.
    const std::uint32_t index = layer->getWallLayer()->tileGIDAt(tile, &flags) - firstGidOf(layer->getWallLayer());
    const auto show = [&](KVTMXLayer* cracks, bool shown) {
        // GID 0 clears the tile, which takes away cracks of the other grade.
        if (cracks) cracks->setTileGID(shown ? firstGidOf(cracks) + index : 0, tile, shown ? flags : 0);
    };
    const bool heavy = damage->getDamage() > kHeavyDamageAbove;
    show(layer->getWallHeavyLayer(), heavy);
    // At most one of the two layers shows cracks: medium above 0 up to and including 50, heavy
    // beyond that, and neither at 0.
    show(layer->getWallMedLayer(), !heavy && damage->getDamage() > 0);
}

void DamageManager::blinkTileWithDamage(HVDamage* damage, bool& tint, bool& first) {
    const GameLayer* layer = GameManager::gameLayer();
    KVTMXLayer* walls = layer ? layer->getWallLayer() : nullptr;
    Sprite* wall = walls ? walls->tileWithValidFlipAt(damage->getTileCoord()) : nullptr;
    if (!wall) return;

    // The first wall with a sprite decides for all in this round: if it is untinted, all turn red,
    // otherwise all turn white. That keeps the walls blinking together, including one that was
    // damaged only now.
    if (std::exchange(first, false) && wall->getColor().b == 255) tint = true;
    // More damage leaves less green and blue, hence a deeper red: 40 gives 160 and 150 gives 50.
    const int level = kBlinkBrightness - static_cast<int>(damage->getDamage());
    wall->setColor(tint ? Color(255, level, level) : kWhite);
}

void DamageManager::updateDamagedTiles(float dt) {
    // Summed afresh in each round, so repairs lower it without any bookkeeping elsewhere.
    totalDamage_ = 0;
    bool tint = false;
    bool first = true;
    Damages mended;
    for (HVDamage* wall : tileDamages_.all()) {
        if (wall->getDamage() <= 0) {
            // Collected first and removed after the loop, because removing now would change the
            // list being walked.
            mended.emplace_back(wall);
            continue;
        }
        blinkTileWithDamage(wall, tint, first);
        updateTileDamage(wall);
        totalDamage_ += wall->getDamage();
    }
    removeDamages(std::move(mended));

    Damages burntOut;
    // Walks a copy, as a spreading fire adds to the list. Fires added on the way are updated and
    // counted from the next round on.
    for (HVDamage* fire : Damages(fireDamages_.all())) {  // a fire may spread
        if (fire->getDamage() <= 0) {
            burntOut.emplace_back(fire);
            continue;
        }
        fire->update(dt);
        totalDamage_ += fire->getDamage();
    }
    removeFires(std::move(burntOut));

    GameManager* game = GameManager::sharedManager();
    HVShipHUD* stats = game->getShipStats();
    if (!stats) return;
    // The hit points shown count damage upwards: with a maximum of 500, damage of 480 is shown as
    // 480, and 500 ends the game.
    if (totalDamage_ < stats->getMaxHp()) {
        stats->setHp(totalDamage_);
    } else {
        game->gameOverWithType("ship_destroyed");
    }
}

}  // namespace halvane
