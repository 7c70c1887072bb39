/*
 * Shows explosions as sprites that play an animation and then remove themselves, and deals the
 * damage of blasts aboard the ship. The small ones funnel through the overload that takes a parent
 * node, which runs delay, sound and animation as one action sequence. The ship blasts funnel
 * through the overload with explicit reaches, which draws the large explosion and then hands the
 * damage to DamageManager. Nothing is stored between calls.
 */
#include "classes/managers/ExplosionManager.h"

#include "classes/characters/Character.h"
#include "classes/characters/GameObjectBatch.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/GameManager.h"

namespace halvane {
namespace {

constexpr int kSmallZ = 20;
constexpr float kSmallFrameSeconds = 0.02f;
constexpr unsigned kSmallRepeats = 4;

constexpr float kLargeLift = 6;
constexpr float kColumnFootHeight = 32;  // pixels from the bottom of its picture

/// How far a blast reaches, in tiles.
struct Reach {
    int tiles;
    int characters;
};
constexpr Reach kLightReach{2, 5};
constexpr Reach kHeavyReach{4, 8};
constexpr float kHeavyDamageAbove = 25;
constexpr std::uint32_t kLeastRandomDamage = 30;
constexpr std::uint32_t kRandomDamageSpread = 40;

}  // namespace

ExplosionManager* ExplosionManager::sharedManager() {
    static ExplosionManager manager;
    return &manager;
}

void ExplosionManager::explosionAtPosition(Point position, Node* parent, int type, float scale, int z,
                                           float delaySeconds) {
    GameObject* sprite = GameObject::create("explosion_three_01.png");
    Animate* burst = animateNamed("explosion_three", kSmallFrameSeconds);
    // The parent is null when the caller relied on the current ship map and there is none; the
    // explosion is then dropped, sound included.
    if (!parent || !sprite || !burst) return;
    sprite->setScale(scale);
    sprite->setPosition(position);
    // Hidden until the delay has run out, or the first frame would stand still on the map
    // meanwhile.
    sprite->setVisible(false);
    sprite->setVertexZ(static_cast<float>(z));
    parent->addChild(sprite, z);

    // As a step of the sequence, the sound starts with the picture and not when the explosion is
    // requested.
    Action* sound = type == kExplosionSilent ? nullptr : call([this] { playSmallExplosion(); });
    sprite->runAction(
        sequence(delay(delaySeconds), sound, setVisibility(true), repeat(burst, kSmallRepeats), removeSelf()));
}

void ExplosionManager::explosionAtPosition(Point position, int type, float scale, int z, float delaySeconds) {
    explosionAtPosition(position, currentShipMap(), type, scale, z, delaySeconds);
}

// The fourth argument here is the delay, not a z; passing a z takes all five.
void ExplosionManager::explosionAtPosition(Point position, int type, float scale, float delaySeconds) {
    explosionAtPosition(position, type, scale, kSmallZ, delaySeconds);
}

void ExplosionManager::explosionAtTile(Point tile, int type, float scale, float delaySeconds) {
    const KVTMXTiledMap* map = currentShipMap();
    if (map && map->validTileAt(tile)) explosionAtPosition(map->centerForTileCoord(tile), type, scale, delaySeconds);
}

void ExplosionManager::startLargeExplosionAtTile(Point tile, int type) {
    const KVTMXTiledMap* map = currentShipMap();
    if (!map || (type != kExplosionBurst && type != kExplosionColumn)) return;
    const std::string name = type == kExplosionBurst ? "explosion_two" : "explosion_one";
    GameObject* sprite = spriteOnTile(*map, name + "_01.png", {0.5f, 0.35f}, tile, kLargeLift);
    Animate* blast = animateNamed(name);
    if (!sprite || !blast) return;

    // Replaces the anchor given above, so that the column's foot stands on the tile whatever the
    // picture's height: at 128 pixels, 32 / 128 gives 0.25.
    if (type == kExplosionColumn) sprite->setAnchorPoint({0.5f, kColumnFootHeight / sprite->getContentSize().height});
    DamageManager::effectsBatch()->addChild(sprite);
    sprite->runAction(sequence(blast, removeSelf()));
}

void ExplosionManager::shipExplosionAtTile(Point tile, int type, float damage, int radius, int range) {
    // A type without a large look draws nothing, but the damage below is still dealt.
    startLargeExplosionAtTile(tile, type);
    DamageManager* damages = DamageManager::sharedManager();
    damages->startDamage(damage, tile, radius);
    damages->damageCharacters(GameManager::sharedManager()->getCharacters(), tile, range, damage);
}

void ExplosionManager::shipExplosionAtTile(Point tile, int type, float damage) {
    // Exactly 25 is still light, reaching 2 tiles and characters within 5; 26 reaches 4 and 8.
    const Reach reach = damage > kHeavyDamageAbove ? kHeavyReach : kLightReach;
    shipExplosionAtTile(tile, type, damage, reach.tiles, reach.characters);
}

void ExplosionManager::shipExplosionAtTile(Point tile, int type) {
    // The least damage, 30, already exceeds 25, so a random blast has the heavy reach.
    shipExplosionAtTile(tile, type, static_cast<float>(randomBelow(kRandomDamageSpread) + kLeastRandomDamage));
}

void ExplosionManager::playSmallExplosion() {
    playSound("small_explosion");
}

}  // namespace halvane
