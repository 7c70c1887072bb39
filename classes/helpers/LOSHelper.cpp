#include "classes/helpers/LOSHelper.h"

#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/GameManager.h"
#include "classes/objects/HVRoom.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

constexpr float kAnyRange = -1;

/// The first tile that `fits`, by growing Manhattan distance and then in row order.
template <class Fits>
Point closestTile(Point tile, int radius, Fits fits) {
    if (fits(tile)) return tile;
    for (int distance = 1; distance < radius; ++distance) {
        for (int dy = -distance; dy <= distance; ++dy) {
            const int dx = distance - std::abs(dy);
            if (fits(tile + Point(-dx, dy))) return tile + Point(-dx, dy);
            if (dx != 0 && fits(tile + Point(dx, dy))) return tile + Point(dx, dy);
        }
    }
    return kNoTile;
}

float rangeInPoints(float tiles) {
    return tiles * Character::kPointsPerTile / contentScale();
}

/// Narrows down on the nearest character over one list or several. Of two equally near, the earlier stays.
class Nearest {
public:
    Nearest(const Node* seeker, float range) : seeker_(seeker), limit_(rangeInPoints(range)) {}

    /// `fits` is asked last, and only of those who are nearer than the best so far: it may trace a line of sight.
    template <class List, class Fits>
    Nearest& among(const List& characters, Fits fits) {
        const Point origin = seeker_->getPosition();
        for (const auto& entry : characters) {
            Character* candidate = entry.get();
            const float distance = origin.distanceTo(candidate->getPosition());
            if (distance < limit_ && candidate != seeker_ && candidate->selectable() && fits(candidate)) {
                best_ = candidate;
                limit_ = distance;
            }
        }
        return *this;
    }

    Character* best() const { return best_; }

private:
    const Node* seeker_;
    float limit_;
    Character* best_ = nullptr;
};

GameManager& game() {
    return *GameManager::sharedManager();
}

}  // namespace

bool LOSHelper::isTileVisible(Point a, Point b, float range, KVTMXTiledMap* /*map*/) {
    const float distance = a.distanceTo(b);
    if (distance < 1) return true;
    if (range >= 0 && range < distance) return false;
    if (distance == 1) return true;

    const GameLayer* layer = GameManager::gameLayer();
    if (!layer) return false;
    const Point delta = a - b;
    const float longSide = std::max(std::fabs(delta.x), std::fabs(delta.y));
    const Point step = delta / longSide;
    const float steps = std::ceil(longSide);
    for (Point offset; std::fabs(offset.x) < steps && std::fabs(offset.y) < steps; offset += step) {
        const Point tile{std::floor(b.x + offset.x), std::floor(b.y + offset.y)};
        if (!layer->isWalkable(tile) || layer->isDoorAtTile(tile)) return false;
    }
    return true;
}

bool LOSHelper::isNodeVisible(const Node* from, const Node* to, float range, KVTMXTiledMap* map) {
    if (!from || !to || !map) return false;
    return isTileVisible(map->tileCoordForPosition(to->getPosition()), map->tileCoordForPosition(from->getPosition()),
                         range, map);
}

Point LOSHelper::closestOpenTile(Point tile, int radius) {
    const GameLayer* layer = GameManager::gameLayer();
    if (!layer) return tile;
    return closestTile(tile, radius, [&](Point candidate) { return layer->isTileOpen(candidate); });
}

Point LOSHelper::closestNonFireTile(Point tile, int radius) {
    const GameLayer* layer = GameManager::gameLayer();
    if (!layer) return kNoTile;
    return closestTile(
        tile, radius, [&](Point candidate) { return layer->isTileOpen(candidate) && !layer->isFireAtTile(candidate); });
}

Character* LOSHelper::enemyNearObject(const Node* object, float range, KVTMXTiledMap* map) {
    const auto fits = [&](Character* enemy) { return isNodeVisible(enemy, object, range, map); };
    return Nearest(object, range).among(game().getEnemies(), fits).best();
}

Character* LOSHelper::crewNearEnemy(const Node* enemy, float range, KVTMXTiledMap* map) {
    const auto fits = [&](Character* crew) { return isNodeVisible(enemy, crew, kAnyRange, map); };
    return Nearest(enemy, range).among(game().getCrewMembers(), fits).best();
}

Character* LOSHelper::crewNearOmniscientEnemy(const Node* enemy, float range, KVTMXTiledMap* /*map*/) {
    return Nearest(enemy, range).among(game().getCrewMembers(), [](Character*) { return true; }).best();
}

Character* LOSHelper::friendNearOmniscientEnemy(const Node* enemy, float range, KVTMXTiledMap* map) {
    const auto fits = [&](Character* other) {
        return !other->getIsEnemy() && !dynamic_cast<CrewMember*>(other) && isNodeVisible(other, enemy, range, map);
    };
    // Every character that fits is among these, in the same order.
    return Nearest(enemy, range).among(game().getAlliesNotCrew(), fits).best();
}

Character* LOSHelper::allyNearEnemy(const Node* enemy, float range, KVTMXTiledMap* map) {
    const auto inSight = [&](Character* other) { return isNodeVisible(enemy, other, range, map); };
    const auto allyInSight = [&](Character* other) { return !other->getIsEnemy() && inSight(other); };
    // After the crew, a walk of all the characters could not change the answer with a crew member again: one who
    // lost to the best so far loses again at the same distance. So only the allies who are not crew are left.
    return Nearest(enemy, range)
        .among(game().getCrewMembers(), inSight)
        .among(game().getAlliesNotCrew(), allyInSight)
        .best();
}

HVRoom* LOSHelper::roomNearCharacter(const Node* character, float range, KVTMXTiledMap* map) {
    HVRoom* best = nullptr;
    float limit = rangeInPoints(range);
    for (HVRoom* room : game().getRooms()) {
        const float distance = character->getPosition().distanceTo(map->centerForTileCoord(room->centerTileCoord()));
        if (distance < limit) {
            best = room;
            limit = distance;
        }
    }
    return best;
}

}  // namespace halvane
