// Hull breaches: how they open in an outer wall, pull while the shield is down, and close when repaired.
#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/helpers/ShipMap.h"
#include "classes/managers/DamageManager.h"
#include "classes/managers/EventManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/objects/HVShipHUD.h"
#include "classes/objects/HVVacuum.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

// In tiles.
constexpr float kLeastBreachSpacing = 5;
// One radius serves both the fires that go out and the people who are pulled. Both compare with
// "less than", so something exactly 8 tiles away is left alone. Fires are measured from the
// breach's centre, characters from the tile just inside it.
constexpr float kPullRange = 8;
// Tiles on each side of the centre, so a breach is at most 2 * 2 + 1 = 5 tiles wide. Two centres
// on one wall that keep the least spacing of 5 cover offsets -2 to 2 and 3 to 7, and share no
// tile.
constexpr int kHalfWidth = 2;

// Set on the record as it stands, not added to the damage that was there. It has to be above 0, or
// the breach would count as repaired at once.
constexpr float kBreachedWallDamage = 40;
constexpr float kBlowOutFrameSeconds = 0.08f;
constexpr std::uint32_t kLeastFireSeconds = 3;  // a fire near a new breach lasts 3 to 6 s
constexpr int kGasCount = 3;
constexpr int kPuffCount = 6;
constexpr float kMarkerHeight = 80;
constexpr float kMarkerBob = 20;
constexpr float kMarkerBobSeconds = 0.4f;

// A direction here names the side on which space lies, so the wall runs across it: a wall that
// faces NE or SW has its neighbours at x - 1 and x + 1.
bool runsAlongX(DirectionType direction) {
    return direction == kDirectionNE || direction == kDirectionSW;
}

/// One tile along the breached wall.
Point runStep(DirectionType direction) {
    // Points towards the positive axis for both facings of a wall; callers multiply by a signed
    // offset to reach the other half.
    return runsAlongX(direction) ? Point(1, 0) : Point(0, 1);
}

// The direction points out to space, so subtracting its vector steps back into the ship.
Point innerNeighbor(Point tile, DirectionType direction) {
    return tile - Character::tileVectorFromDirection(direction);
}

// Two sets of pictures serve four sides. Together with isMirrored, NE is "up", NW is "up" flipped,
// SE is "down" and SW is "down" flipped.
const char* pictureSide(DirectionType direction) {
    return direction == kDirectionNE || direction == kDirectionNW ? "up" : "down";
}

bool isMirrored(DirectionType direction) {
    return direction == kDirectionNW || direction == kDirectionSW;
}

/// The side of a straight wall on which space lies; `wanted` between two floors. kDirectionCurrent for no breach.
DirectionType spaceSide(const GameLayer& layer, Point tile, DirectionType wanted) {
    const auto wall = [&](int dx, int dy) { return hasTileAt(layer.getWallLayer(), tile + Point(dx, dy)); };
    const auto floor = [&](int dx, int dy) { return hasTileAt(layer.getFloorLayer(), tile + Point(dx, dy)); };
    // Walls along both axes also cover junctions, where no single side could be the outer one.
    if ((wall(-1, 0) || wall(1, 0)) && (wall(0, -1) || wall(0, 1))) return kDirectionCurrent;  // a corner

    // With walls at (3,7), (4,7) and (5,7), a floor at (4,6) and none at (4,8), the tile (4,7)
    // answers SW. If floor is missing on both sides, the side tested first wins.
    if (wall(-1, 0) && wall(1, 0)) return !floor(0, 1) ? kDirectionSW : !floor(0, -1) ? kDirectionNE : wanted;
    if (wall(0, -1) && wall(0, 1)) return !floor(1, 0) ? kDirectionSE : !floor(-1, 0) ? kDirectionNW : wanted;
    // The end of a wall, or a wall tile standing alone, has no neighbour pair to tell its course.
    return kDirectionCurrent;
}

void addMarker(HVVacuum& vacuum, KVTMXTiledMap& map) {
    Sprite* marker = spriteOnTile(map, "icons_vacuum_indicator.png", {0.5f, 0.5f}, vacuum.getCenterTile(), 10);
    if (!marker) return;
    marker->setPosition(marker->getPosition() +
                        Point(marker->getContentSize().width / 2, kMarkerHeight / contentScale()));
    map.addChild(marker);
    const Point bob{0, kMarkerBob / contentScale()};
    // The second move undoes the first, so the marker returns to its starting height every 0.8 s
    // and doesn't creep away.
    marker->runAction(repeatForever(sequence(moveBy(kMarkerBobSeconds, bob), moveBy(kMarkerBobSeconds, -bob))));
    vacuum.setMarker(marker);
}

}  // namespace

// A shield exactly at its threshold counts as down. Without the ship's stats the shield counts as
// up, so nothing breaches and nobody is pulled.
bool DamageManager::isShieldDown() {
    const HVShipHUD* stats = GameManager::sharedManager()->getShipStats();
    return stats && stats->getShield() <= stats->getThreshold();
}

// The limit itself is outside: at a distance of 1, only a breach centred on this very whole tile
// matches.
bool DamageManager::hasBreachWithin(Point tile, float distance) const {
    return std::any_of(vacuums_.begin(), vacuums_.end(), [&](const Ref<HVVacuum>& vacuum) {
        return vacuum->getCenterTile().distanceTo(tile) < distance;
    });
}

// Starts the blow-out only; the breach itself opens later, from the callback. The direction passed
// in matters just for a wall with floor on both sides, as spaceSide works out the rest from the
// map.
void DamageManager::startVacuumAtTile(Point tile, DirectionType direction) {
    KVTMXTiledMap* map = currentShipMap();
    if (!map) return;
    const DirectionType side = spaceSide(*GameManager::gameLayer(), tile, direction);
    if (side == kDirectionCurrent || hasBreachWithin(tile, kLeastBreachSpacing)) return;

    if (Sprite* puff = spriteOnTile(*map, formatText("puff_%s_00.png", pictureSide(side)), {0.4f, 0.4f}, tile, 4)) {
        if (Animate* blowOut = animateNamed(formatText("vacuum_%s", pictureSide(side)), kBlowOutFrameSeconds)) {
            puff->setFlipX(isMirrored(side));
            map->addChild(puff);
            // Packs the breach into one text for destroyWallsWithValue: the tile as the origin and
            // the side as the width. The height is not read back.
            const std::string breach = stringFromRect({tile.x, tile.y, static_cast<int>(side), -1});
            // Opens the wall in the middle of the animation, so a blow-out of 0.8 s opens it after
            // 0.4 s. That is before removeSelf takes away the puff that carries this callback. The
            // text is captured by value because this method has long returned by then.
            puff->runAction(callAfter(blowOut->getDuration() / 2, [this, breach] { destroyWallsWithValue(breach); }));
            puff->runAction(sequence(blowOut, removeSelf()));
        }
        EventManager::sharedManager()->spawnTabType("vacuum", map->centerForTileCoord(tile));
    }
    TutorialManager::sharedManager()->firstTimeDialog(kFirstTimeVacuum);
}

void DamageManager::destroyWallsWithValue(const std::string& value) {
    const Rect rect = rectValue(value);
    // The width was written from the enum as a whole number, so the way back through int is exact.
    spawnVacuumAtTile(rect.origin, static_cast<DirectionType>(static_cast<int>(rect.size.width)));
}

// Opens a breach at once, without the puff or the spacing check. Both the blow-out callback and
// loadDict end up here, the latter to restore breaches that already existed.
void DamageManager::spawnVacuumAtTile(Point tile, DirectionType direction) {
    if (!addVacuumAtTile(tile, direction)) return;
    for (const Ref<HVDamage>& fire : fireDamageNearTile(tile, kPullRange)) {
        const auto seconds = static_cast<float>((randomInteger() & 3) + kLeastFireSeconds);
        // The callback holds its own reference, so the record outlives the wait even if the fire
        // goes out sooner; removeFireDamage then finds it unlisted and does nothing.
        GameManager::gameLayer()->runAction(callAfter(seconds, [this, fire] { removeFireDamage(fire); }));
    }
}

/// Hides the wall from the centre outwards as far as it runs straight, and answers those tiles' records, listed
/// or not. Nothing when it meets the centre of another breach.
std::optional<DamageManager::Damages> DamageManager::blowOutWalls(Point center, DirectionType direction) {
    const GameLayer* layer = GameManager::gameLayer();
    KVTMXLayer* walls = layer->getWallLayer();
    if (!walls) return {};

    Damages records;
    // The first pass takes offsets 0, 1, 2 and the second -1, -2, so the centre is recorded once.
    // A break ends only the half being walked.
    for (const int sign : {1, -1}) {
        for (int offset = sign > 0 ? 0 : 1; offset <= kHalfWidth; ++offset) {
            const Point tile = center + runStep(direction) * static_cast<float>(sign * offset);
            const Point inner = innerNeighbor(tile, direction);
            if (!walls->validTileAt(tile) || layer->isNoWall(tile)) break;
            // A wall on the inner side means that another wall joins here, so the straight run
            // ends before this tile.
            if (!walls->validTileAt(inner) || hasTileAt(walls, inner)) break;
            if (hasBreachWithin(tile, 1)) return {};

            if (Sprite* wall = walls->tileAt(tile)) wall->setVisible(false);
            HVDamage* record = tileDamageAtTile(tile);
            if (!record) {
                // Stays out of the damage list for now: addVacuumAtTile lists it once it knows
                // that there are enough tiles for a breach.
                record = HVDamage::create();
                record->setTileCoord(tile);
            }
            records.emplace_back(record);
        }
    }
    return records;
}

HVVacuum* DamageManager::addVacuumAtTile(Point center, DirectionType direction) {
    KVTMXTiledMap* map = currentShipMap();
    if (!map || center == kNoTile) return nullptr;
    const std::optional<Damages> records = blowOutWalls(center, direction);
    // No answer means that another breach was in the way. A run of a single tile is too short to
    // become a breach.
    if (!records || records->size() <= 1) return nullptr;

    for (HVDamage* record : *records) {
        if (!tileDamageAtTile(record->getTileCoord())) addTileDamage(record);
        // Replaces the old damage, so walls at 12 and at 90 both end at 40. New records join no
        // room here.
        record->setDamage(kBreachedWallDamage);
    }
    HVVacuum* vacuum = HVVacuum::create();
    // The centre and direction have to be set before the particles are spawned, because those read
    // both to choose their picture, flip and tile.
    vacuum->setCenterTile(center);
    vacuum->setDirection(direction);
    vacuums_.emplace_back(vacuum);
    spawnGasParticlesWithVacuum(vacuum);
    spawnPuffParticlesWithVacuum(vacuum);
    addMarker(*vacuum, *map);
    return vacuum;
}

Sprite* DamageManager::addParticle(HVVacuum& vacuum, const std::string& name, Point anchor, Point tile) const {
    KVTMXTiledMap* map = currentShipMap();
    Sprite* particle = map ? spriteOnTile(*map, name + "_00.png", anchor, tile, 1) : nullptr;
    if (!particle) return nullptr;
    // A breach may be made while the effects are switched off, so the particle starts in the
    // current state; updateVacuums changes it from then on.
    particle->setVisible(breachesOpen_);
    particle->setFlipX(isMirrored(vacuum.getDirection()));
    map->addChild(particle, -1);
    vacuum.getParticles().emplace_back(particle);
    return particle;
}

void DamageManager::spawnGasParticlesWithVacuum(HVVacuum* vacuum) {
    const std::string name = formatText("gas_%s", pictureSide(vacuum->getDirection()));
    for (int i = 0; i < kGasCount; ++i) {
        // Along x the offsets are (1,0), (0,1) and (-1,0); for the other walls x and y change
        // places.
        const Point offset = runsAlongX(vacuum->getDirection()) ? Point(1 - i, i & 1) : Point(i & 1, 1 - i);
        Sprite* gas = addParticle(*vacuum, name, {0.25f, 0.25f}, vacuum->getCenterTile() + offset);
        Animate* stream = animateNamed(name);
        if (gas && stream) gas->runAction(repeatForever(stream));
    }
}

void DamageManager::spawnPuffParticlesWithVacuum(HVVacuum* vacuum) {
    const std::string name = formatText("puff_%s", pictureSide(vacuum->getDirection()));
    for (int i = 0; i < kPuffCount; ++i) {
        // Gives (1,2), (0,3), (-1,2), (-2,3), then (1,2) and (0,3) again. The two pairs that share
        // a tile are told apart by their delays.
        const Point offset{1 - (i & 3), 2 + (i & 1)};
        Sprite* puff = addParticle(*vacuum, name, {0.3f, 0.3f}, vacuum->getCenterTile() + offset);
        Animate* drift = animateNamed(name);
        // The delay is inside the loop, so puff 5 waits five seconds before every drift, not just
        // the first. This keeps the puffs out of step.
        if (puff && drift) puff->runAction(repeatForever(sequence(delay(static_cast<float>(i)), drift)));
    }
}

// While the shield is down, every call repeats the pull and puts out fires nearby at once. When it
// is up again, breachesOpen_ lets the closing steps run a single time.
void DamageManager::updateVacuums() {
    if (isShieldDown()) {
        breachesOpen_ = true;
        for (HVVacuum* vacuum : vacuums_) {
            vacuum->setEffectsVisible(true);
            removeFires(fireDamageNearTile(vacuum->getCenterTile(), kPullRange));
            pullIntoBreach(*vacuum);
        }
    } else if (breachesOpen_) {
        breachesOpen_ = false;
        // Whoever is outside already drifts on all the same (Character::updateVacuum).
        for (CrewMember* crew : GameManager::sharedManager()->getCrewMembers()) crew->setIsVacuumEnabled(false);
        for (HVVacuum* vacuum : vacuums_) vacuum->setEffectsVisible(false);
    }
}

void DamageManager::pullIntoBreach(const HVVacuum& vacuum) {
    const KVTMXTiledMap* map = currentShipMap();
    if (!map) return;
    // Range and sight are taken from the inner tile, since the centre lies in the wall itself.
    const Point inner = innerNeighbor(vacuum.getCenterTile(), vacuum.getDirection());
    for (Character* character : GameManager::sharedManager()->getCharacters()) {
        if (character->getInvulnerable() || !character->actionable()) continue;
        const Point tile = map->tileCoordForPosition(character->getPosition());
        if (inner.distanceTo(tile) < kPullRange && LOSHelper::isTileVisible(tile, inner, kPullRange)) {
            character->addVacuumWithTile(vacuum.getCenterTile(), kPullRange, vacuum.getDirection());
        }
    }
}

// Closes a breach only if the repaired tile lies in its span and no tile of that span is still
// damaged. For a centre at (10,4) on a wall along x, the span is (8,4) to (12,4). The tile is
// compared exactly, so it must be a whole one.
void DamageManager::checkRepairedVacuumsAtTile(Point repaired) {
    const auto isClosed = [&](const HVVacuum& vacuum) {
        bool touched = false;
        for (int offset = -kHalfWidth; offset <= kHalfWidth; ++offset) {
            const Point tile = vacuum.getCenterTile() + runStep(vacuum.getDirection()) * static_cast<float>(offset);
            const HVDamage* damage = tileDamageAtTile(tile);
            // A tile without a record counts as repaired, so it makes no difference whether
            // updateDamagedTiles has already dropped the mended one.
            if (damage && damage->getDamage() > 0) return false;
            touched = touched || tile == repaired;
        }
        return touched;
    };
    std::erase_if(vacuums_, [&](const Ref<HVVacuum>& vacuum) {
        if (!isClosed(*vacuum)) return false;
        // Must come before the erase, which may drop the last reference to the breach.
        vacuum->removeEffects();
        return true;
    });
}

}  // namespace halvane
