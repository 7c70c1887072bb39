// The events that blow things up aboard the player's ship.
#include "classes/characters/Character.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/ExplosionManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// A scripted explosion.
constexpr std::array kAftershockSeconds = {0.0f, 0.5f, 1.0f, 1.5f};
constexpr int kBlastRadius = 7;
constexpr std::uint32_t kBlastShakes = 3;  // a blast shakes the ship with a strength below this

// A bomb.
constexpr float kDefaultFuseSeconds = 5;
constexpr float kBombLingerSeconds = 0.5f;
constexpr int kZBomb = 10;
constexpr Point kBombFoot{0.5f, 0.1f};  // the anchor: where the bomb touches the floor
constexpr Point kCameraLift{0, 20};
constexpr float kCameraSeconds = 0.7f;

constexpr float kDefaultAttackFactor = 30;

// A burst: one explosion somewhere in each cell of a 4 x 4 grid around its tile.
constexpr int kBurstReachCells = 2;
// With a reach of two cells, a burst extends from 10 tiles before its center to just under 10
// tiles past it.
constexpr float kBurstCellTiles = 5;
constexpr float kBurstSpreadSeconds = 0.3f;
constexpr float kDefaultBurstFactor = 0.5f;

// Each of those deals 30 to 39 parts in 7000 of the hull, times the factor.
constexpr float kHullParts = 7000;
constexpr float kLeastParts = 30;
constexpr std::size_t kPartsSpread = 10;
constexpr int kBurstRadius = 15;
constexpr int kBurstShake = 2;

// For a center of 20, cell -2 gives a tile from 10 to 14 and cell 1 one from 25 to 29. The
// fraction is cut off, so the result is a whole tile.
float scatter(float center, int cell) {
    return std::trunc(center + kBurstCellTiles * (static_cast<float>(cell) + randomFraction()));
}

}  // namespace

void MissionManager::spawnExplosionWithEvent(const Value& event) {
    const Point tile = getTileCoordWithId(event["tile_id"].asString());
    ExplosionManager* explosions = ExplosionManager::sharedManager();
    explosions->startLargeExplosionAtTile(tile, kExplosionBurst);
    // The first delay is 0, so one of these goes off together with the large explosion. The
    // display does not depend on the damage flags below.
    for (const float seconds : kAftershockSeconds) explosions->explosionAtTile(tile, kExplosionBurst, 1, seconds);

    const float damage = event["damage"].asFloat();
    if (event["damage_ship"].asBool()) {
        DamageManager::sharedManager()->startDamage(damage, tile, kBlastRadius);
        // Gives 0, 1 or 2, so the strength can also be 0.
        GameManager::gameLayer()->shakeShip(static_cast<int>(randomBelow(kBlastShakes)));
    }
    if (event["damage_crew"].asBool() || event["damage_all"].asBool()) {
        DamageManager::sharedManager()->damageCharacters(GameManager::sharedManager()->getCharacters(), tile,
                                                         kBlastRadius, damage);
    }
}

void MissionManager::spawnBombWithEvent(const Value& event) {
    const GameLayer* view = GameManager::gameLayer();
    KVTMXTiledMap* map = view->getTileMap();
    if (!map || !event.has("tile_id")) return;
    const Point tile = view->tileInMapWithName(event["tile_id"].asString());

    Node* bomb = event["show_bomb"].asBool(true) ? CreateWithSpriteFrameNameOrFile("grenade_00.png") : nullptr;
    // A hidden bomb, or one whose picture cannot be made, still needs a node: it carries the fuse
    // and is the point the camera moves to.
    if (!bomb) bomb = Node::create();
    bomb->setAnchorPoint(kBombFoot);
    bomb->setPosition(map->positionForTileCoord(tile, view->getMetaLayer()));
    bomb->setVertexZ(map->vertexZForTileCoord(tile));
    map->addChild(bomb, kZBomb);

    // explosionWithDict reads the center from this key and does not look at "tile_id".
    event.set("tile_value", stringFromPoint(tile));
    // By default the burst comes after 5 seconds and the bomb disappears half a second later. The
    // script goes on at the burst, through explosionWithDict. The fuse is an action of the bomb's
    // own node, so removing that node early would also cancel the burst and the step to the next
    // event.
    bomb->runAction(sequence(delay(event["duration"].asFloat(kDefaultFuseSeconds)),
                             call([this, event] { explosionWithDict(event); }), delay(kBombLingerSeconds),
                             removeSelf()));
    if (event["pan_to_bomb"].asBool(true)) {
        CameraManager::sharedManager()->moveTo(bomb->getPosition() + kCameraLift, true, kCameraSeconds, 1);
    }
}

void MissionManager::spawnAttackWithEvent(const Value& event) {
    if (!event.has("tile_id") || !event.has("weapon_asset")) return;
    GameLayer* view = GameManager::gameLayer();
    // The event's ending is Elsewhere, so update does not finish it. The wish to move on is
    // therefore handed over with the attack.
    view->enemyAttackWithSurfaceCannon(
        view->tileInMapWithName(event["tile_id"].asString()), event["weapon_asset"].asString(),
        event["damage_factor"].asFloat(kDefaultAttackFactor), event["force_next_event"].asBool(true));
}

void MissionManager::explosionWithDict(const Value& request) {
    GameLayer* view = GameManager::gameLayer();
    if (view && request.has("tile_value")) {
        const Point center = request["tile_value"].asPoint();
        const float factor = request["damage_factor"].asFloat(kDefaultBurstFactor);
        // The cells run from -2 to 1 in both directions, which makes 16 explosions.
        for (int row = -kBurstReachCells; row < kBurstReachCells; ++row) {
            for (int column = -kBurstReachCells; column < kBurstReachCells; ++column) {
                const float seconds = kBurstSpreadSeconds * randomFraction();
                const Point tile{scatter(center.x, column), scatter(center.y, row)};
                const Value one = Value::dict({{"tile_value", stringFromPoint(tile)}, {"damage_factor", factor}});
                // The view runs the delayed explosions, so they do not depend on the bomb's node.
                // Their delays stay within 0.3 seconds.
                view->runAction(callAfter(seconds, [this, one] { spawnExplosionWithDict(one); }));
            }
        }
    }
    // Outside the test above, so a request without a center still lets the script go on. The
    // delayed explosions may still be to come when the next event starts.
    if (request["force_next_event"].asBool(true)) nextEvent();
}

void MissionManager::spawnExplosionWithDict(const Value& request) {
    GameLayer* view = GameManager::gameLayer();
    const HVShipHUD* stats = GameManager::sharedManager()->getShipStats();
    if (!view || !stats) return;

    const float parts = kLeastParts + static_cast<float>(randomIndex(kPartsSpread));
    // With a maximum hull of 1400 and a factor of 0.5, 30 parts give 1400 / 7000 * 0.5 * 30 = 3
    // damage and 39 parts give 3.9. A burst of 16 thus asks for 48 to 62.4.
    const float damage = stats->getMaxHp() / kHullParts * request["damage_factor"].asFloat(1) * parts;
    ExplosionManager::sharedManager()->shipExplosionAtTile(request["tile_value"].asPoint(), kExplosionBurst, damage,
                                                           kBurstRadius, kBurstRadius);
    playSound("small_explosion");
    view->shakeShip(kBurstShake);
}

}  // namespace halvane
