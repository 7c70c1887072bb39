// What a hit on the ship does to the tiles and the people around it.
#include "classes/characters/Character.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

/// The chance that a tile is hit, by its Manhattan distance; none beyond.
constexpr std::array<float, 4> kHitChances = {0.5f, 0.5f, 0.3f, 0.2f};
// Taken off the hit for each tile of Manhattan distance: a hit of 20 reaches distances 0 to 3 as
// 20, 16, 12 and 8.
constexpr float kFalloffPerTile = 4;
// Compared with the wall's summed damage, after addTileDamage has scaled it: a share of 4 puts a
// fresh wall at 40, which is enough.
constexpr float kBreachDamageAbove = 36;

/// The share of a blast that reaches a character nearer than a Manhattan distance; none beyond the last.
struct BlastRing {
    float within;
    float share;
};
// Must stay in rising order, because blastShare takes the first ring that fits. A distance of 3
// gives 0.9, while 4 is no longer within 4 and gives 0.8.
constexpr BlastRing kBlastRings[] = {{2, 1.0f}, {4, 0.9f}, {5, 0.8f}, {7, 0.65f}, {10, 0.4f}};
// Lies just under 0.9, so the two inner rings set people on fire and the others push them away.
constexpr float kIgnitingShareAbove = 0.89f;
constexpr float kKickbackStrength = 60;

// The distance is used as an index and must not be negative. A distance of 3 gives 0.2, and 4 or
// more gives 0.
float hitChance(int distance) {
    return distance < static_cast<int>(kHitChances.size()) ? kHitChances[distance] : 0;
}

float blastShare(float distance) {
    for (const BlastRing& ring : kBlastRings) {
        if (distance < ring.within) return ring.share;
    }
    return 0;
}

}  // namespace

void DamageManager::startDamage(float amount, Point center, int radius) {
    const KVTMXTiledMap* map = currentShipMap();
    if (!map) return;
    const GameLayer* layer = GameManager::gameLayer();
    bool anyHit = false;
    const HVDamage* breachCandidate = nullptr;

    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int distance = std::abs(dx) + std::abs(dy);
            const Point tile = center + Point(dx, dy);
            // The Manhattan test turns the square into a diamond. Comparing with "less or equal"
            // means that a chance of 0 fails even against a draw of 0, so a radius above 3 adds no
            // hits.
            if (distance > radius || !map->validTileAt(tile) || hitChance(distance) <= randomFraction()) continue;

            const float share = std::max(amount - kFalloffPerTile * static_cast<float>(distance), 0.0f);
            if (hasTileAt(layer->getWallLayer(), tile)) {
                const HVDamage* wall = addTileDamage(share, tile);
                // The first candidate has to beat 36, later ones the best so far: walls at 40, 55
                // and 50 leave the one at 55. On a tie the earlier tile stays.
                const float toBeat = breachCandidate ? breachCandidate->getDamage() : kBreachDamageAbove;
                // Only a wall outside every room can become a breach.
                if (!wall->getRoom() && wall->getDamage() > toBeat) breachCandidate = wall;
                anyHit = true;
            } else if (hasTileAt(layer->getFloorLayer(), tile)) {
                addFireDamage(share, tile);
                anyHit = true;
            }
        }
    }
    if (anyHit) TutorialManager::sharedManager()->firstTimeDialog(kFirstTimeFire);
    // The shield matters only here; walls and floors have taken their damage either way. Passing
    // kDirectionCurrent means that a wall between two floors won't open.
    if (breachCandidate && isShieldDown()) startVacuumAtTile(breachCandidate->getTileCoord(), kDirectionCurrent);
}

// The list is taken by value with its own references, so everyone in it stays alive through the
// loop, even if the damage removes someone from the game's lists.
void DamageManager::damageCharacters(std::vector<Ref<Character>> characters, Point tile, int range, float amount) {
    const KVTMXTiledMap* map = currentShipMap();
    if (!map) return;
    // A blast inside a wall is seen from the floor next to it.
    const Point source = LOSHelper::closestOpenTile(tile, 2);

    for (Character* character : characters) {
        if (!character->selectable()) continue;
        const Point standing = map->tileCoordForPosition(character->getPosition());
        const float distance = std::fabs(standing.x - tile.x) + std::fabs(standing.y - tile.y);
        // The range is inclusive and only cuts the rings short: at a range of 3, someone 4 tiles
        // away gets nothing, although the ring would give 0.8.
        const float share = distance > static_cast<float>(range) ? 0 : blastShare(distance);
        if (share == 0 || !LOSHelper::isTileVisible(standing, source, distance + 1)) continue;

        character->damagedByCharacter(nullptr, share * amount);
        if (share > kIgnitingShareAbove) {
            character->setOnFire();
        } else {
            // The push weakens slightly with distance, from 56 at 4 tiles to 51 at 9.
            character->kickbackAtTile(tile, kKickbackStrength - distance);
        }
    }
}

}  // namespace halvane
