// Who can see whom aboard the ship, and the nearest tile or character that fits a need. Ranges are in tiles.
#pragma once

#include "classes/Common.h"

namespace halvane {

class Character;
class HVRoom;
class KVTMXTiledMap;

class LOSHelper {
public:
    LOSHelper() = delete;

    /// Whether no wall or door lies on the line from b (tested) to a (not tested). A negative range has no limit.
    static bool isTileVisible(Point a, Point b, float range, KVTMXTiledMap* map = nullptr);
    /// The same from the tile of `from` to the tile of `to`.
    static bool isNodeVisible(const Node* from, const Node* to, float range, KVTMXTiledMap* map);

    // The tile itself, else the first one less than `radius` steps away, else kNoTile.
    static Point closestOpenTile(Point tile, int radius);
    static Point closestNonFireTile(Point tile, int radius);

    // The nearest who can be selected, or null. Only the omniscient search for crew ignores walls.
    static Character* enemyNearObject(const Node* object, float range, KVTMXTiledMap* map);
    static Character* crewNearEnemy(const Node* enemy, float range, KVTMXTiledMap* map);
    static Character* crewNearOmniscientEnemy(const Node* enemy, float range, KVTMXTiledMap* map);
    /// Somebody who is neither an enemy nor crew.
    static Character* friendNearOmniscientEnemy(const Node* enemy, float range, KVTMXTiledMap* map);
    /// Anybody who is no enemy.
    static Character* allyNearEnemy(const Node* enemy, float range, KVTMXTiledMap* map);
    static HVRoom* roomNearCharacter(const Node* character, float range, KVTMXTiledMap* map);
};

}  // namespace halvane
