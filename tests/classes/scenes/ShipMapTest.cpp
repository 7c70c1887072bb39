/*
 * Exercises a ship's map layer and the sight helper against tiles, walls, fires and crew that the
 * tests arrange themselves. Tiles are found at run time, and expectations are offsets from them,
 * so little depends on where things lie in the ship. Changes are made on the layer or the crew
 * first, then one of the layer's update methods is called and the tiles or sprites are read back.
 * The last test swaps in a floor plan of its own.
 */
#include "classes/helpers/LOSHelper.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

using ShipMapTest = ShipTest;

TEST_F(ShipMapTest, ADoorSlidesFiveFramesEachWayAndStopsThere) {
    const Point door = findTile([&](Point tile) { return layer->isDoorAtTile(tile); });
    const KVTMXLayer* walls = layer->getWallLayer();
    // All frames are counted from the closed door's GID. The difference is unsigned, so a frame
    // before the closed one would wrap to a huge number and fail.
    const std::uint32_t closed = walls->tileGIDAt(door);
    const bool mirrored = walls->tileIsFlippedHorizontally(door);
    const auto frameAfter = [&](int steps) {
        // One step of 0.1 seconds moves the door one frame: three steps give 3, and nine more stop
        // at 5 rather than reach 12.
        for (int step = 0; step < steps; ++step) layer->updateDoors(0.1f);
        return walls->tileGIDAt(door) - closed;
    };

    layer->openDoor(door);
    EXPECT_EQ(frameAfter(3), 3u);
    EXPECT_EQ(frameAfter(9), 5u);
    layer->closeDoor(door);
    // Closing a closing door changes nothing, so two steps lead from 5 to 3. Opening it midway
    // goes on from the frame shown, 3 to 4, without a jump.
    layer->closeDoor(door);
    EXPECT_EQ(frameAfter(2), 3u);
    layer->openDoor(door);
    EXPECT_EQ(frameAfter(1), 4u);
    layer->closeDoor(door);
    EXPECT_EQ(frameAfter(9), 0u);
    EXPECT_EQ(walls->tileIsFlippedHorizontally(door), mirrored);
}

TEST_F(ShipMapTest, SightIsBlockedFromItsStartOnButNotAtItsEnd) {
    const Point center = openFloor();
    layer->nodeAtTile(center)->setIsWall(true);
    EXPECT_FALSE(LOSHelper::isTileVisible(center + Point(2, 0), center - Point(2, 0), -1));
    // Sight runs from the second argument to the first. A wall under the second blocks it, while
    // one under the first, as in the next check, can still be seen.
    EXPECT_FALSE(LOSHelper::isTileVisible(center + Point(1, 1), center, -1));
    EXPECT_TRUE(LOSHelper::isTileVisible(center, center + Point(1, 1), -1));
    // The row beside the wall is clear and its ends are exactly 4 tiles apart, so the range
    // includes its limit: 4 suffices, 3.9 does not.
    EXPECT_TRUE(LOSHelper::isTileVisible(center + Point(2, 1), center + Point(-2, 1), 4));
    EXPECT_FALSE(LOSHelper::isTileVisible(center + Point(2, 1), center + Point(-2, 1), 3.9f));

    const CrewMember* seeker = hireAt(center - Point(1, 0));
    const CrewMember* hidden = hireAt(center + Point(1, 0));
    const CrewMember* seen = hireAt(center + Point(-1, 2));
    game->getCrewMembers().front()->setPosition({0, 0});  // the captain is out of it
    // Both hires are two tiles from the seeker, but the wall at the center stands before one of
    // them. This search ignores walls; the next one does not and finds the other.
    EXPECT_EQ(LOSHelper::crewNearOmniscientEnemy(seeker, 5, layer->getTileMap()), hidden);
    EXPECT_EQ(LOSHelper::allyNearEnemy(seeker, 5, layer->getTileMap()), seen);
    EXPECT_EQ(LOSHelper::allyNearEnemy(seeker, 1, layer->getTileMap()), nullptr);
}

TEST_F(ShipMapTest, TheClosestTileIsTheFirstInRowOrder) {
    const Point center = openFloor();
    layer->nodeAtTile(center)->setIsWall(true);
    layer->nodeAtTile(center + Point(0, -1))->setIsFire(true);
    // A radius of 1 does not yet take in the neighbours at distance 1. With 2, the tile above
    // comes first in row order, fire or not; the search that avoids fire moves on to the left one.
    EXPECT_EQ(LOSHelper::closestOpenTile(center, 1), kNoTile);
    EXPECT_EQ(LOSHelper::closestOpenTile(center, 2), center + Point(0, -1));
    EXPECT_EQ(LOSHelper::closestNonFireTile(center, 2), center + Point(-1, 0));
}

TEST_F(ShipMapTest, OnlyWallsInFrontOfTheCrewFade) {
    const Point wall = game->builtRoomWithId("engine")->getCornerTileSW();
    const Sprite* sprite = layer->getWallLayer()->tileAt(wall);
    ASSERT_NE(sprite, nullptr);
    CrewMember* crew = hireAt(wall - Point(1, 3));
    layer->updateWallOpacity();
    EXPECT_EQ(sprite->getOpacity(), 120);
    // Still three rows up, but now on the other side of the wall's column. The position is a
    // point, not a tile, hence the conversion. The second update must also undo the fading.
    crew->setPosition(layer->getTileMap()->centerForTileCoord(wall + Point(1, -3)));
    layer->updateWallOpacity();
    EXPECT_EQ(sprite->getOpacity(), 255);
}

TEST_F(ShipMapTest, TheDeadLeaveAndTheCaptainsDeathEndsTheGame) {
    const Scene* playing = game->getCurrentScene();
    hireAt(openFloor());
    hireAt(openFloor())->kill();
    layer->updateRemoveCharacters();
    // The captain and two hires make three, less the dead one.
    EXPECT_EQ(game->getCrewMembers().size(), 2u);
    EXPECT_FALSE(game->getIsGamePaused());

    game->getCrewMembers().front()->kill();
    // The old scene's pointer is only compared, never followed, so it does not matter whether that
    // scene still exists.
    EXPECT_TRUE(host.waitUntil([&] { return game->getCurrentScene() != playing; }));
}

TEST_F(ShipMapTest, TheCameraAndTheExteriorTakeTheirTilesOnTheMetaLayer) {
    // A floor plan whose first layer is smaller than its Meta layer, so that the two place a tile differently.
    const auto cells = [](int side, int gid) {
        std::string csv;
        // A comma follows every cell but the last: cells(2, 3) gives "3,3,3,3".
        for (int i = 0; i < side * side; ++i) csv += std::to_string(gid) + (i + 1 < side * side ? "," : "");
        return csv;
    };
    writeAsset("two-sizes.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="isometric" renderorder="right-down" width="8" height="8" tilewidth="32" tileheight="16">
 <tileset firstgid="1" name="tileset-meta" tilewidth="32" tileheight="16" tilecount="16" columns="16">
  <image source="tileset-meta.png" width="512" height="16"/>
 </tileset>
 <layer name="Floor" width="4" height="4"><data encoding="csv">)" +
                                    cells(4, 3) + R"(</data></layer>
 <layer name="Meta" width="8" height="8"><data encoding="csv">)" +
                                    cells(8, 3) + R"(</data></layer>
</map>
)");
    layer->setupTileMapWithFile("two-sizes.tmx");
    layer->resetCameraWithTileMap(layer->getTileMap());
    layer->setupShipShell("", false);
    layer->setupShipShell("human_small1_01.png", false);

    const KVTMXTiledMap* map = layer->getTileMap();
    const KVTMXLayer* meta = layer->getMetaLayer();
    // If both layers placed the tile alike, the checks below could not tell which one was used.
    ASSERT_NE(map->positionForTileCoord({2, 2}), map->positionForTileCoord({2, 2}, meta));
    const Point start = map->centerForTileCoord({2, 2}, meta);
    EXPECT_LT(CameraManager::sharedManager()->currentWorldCoord().distanceTo(start), 1);
    EXPECT_EQ(layer->getPlayerShipExterior()->getPosition(), map->positionForTileCoord({2.8f, 2.8f}, meta));
}

}  // namespace
}  // namespace halvane
