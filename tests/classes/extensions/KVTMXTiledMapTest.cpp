/*
 * Checks an isometric tile map built in memory: which cell a point falls in, how cells and their
 * flip flags are written and read, and what gets drawn. A cell can be drawn straight from its
 * number or through a sprite that tileAt hands out, and several tests check that the two stay in
 * step. Drawing is compared through the vertices of a draw list, so no picture has to be rendered.
 */
#include "classes/extensions/KVTMXTiledMap.h"

#include "tests/support/GameTest.h"

namespace halvane {
namespace {

// With 32 x 16 diamonds this makes a map of 1920 x 960 points, larger than the 960 x 640 view, so
// there are tiles to leave out.
constexpr int kSide = 60;

class KVTMXTiledMapTest : public GameTest {
protected:
    /// A full floor of 32 x 16 diamonds whose pictures are 32 x 64, and a hidden layer.
    static Ref<KVTMXTiledMap> makeMap() {
        TmxMap map;
        map.orientation = TmxMap::kIsometric;
        map.width = map.height = kSide;
        map.tileSize = {32, 16};
        map.tilesets.push_back({"floor", 1, {32, 64}, 0, 0, "bg.png", {480, 320}});
        map.layers.push_back({"Floor", kSide, kSide, true, 255, std::vector<std::uint32_t>(kSide * kSide, 1),
                              Value::dict({{"cc_vertexz", "automatic"}})});
        map.layers.push_back({"Hidden", kSide, kSide, false, 255, map.layers[0].tiles, Value::dict()});
        return make<KVTMXTiledMap>(map);
    }

    /// The corners of every quad, each quad's in a fixed order.
    static std::vector<std::array<long, 5>> drawn(const Node& node) {
        DrawList list;
        list.reset({960, 640});
        node.visit(list, {});
        std::vector<std::array<long, 5>> corners;
        for (const DrawList::Vertex& v : list.vertices()) {
            corners.push_back(
                {std::lround(v.x), std::lround(v.y), std::lround(v.z), std::lround(v.u * 480), std::lround(v.v * 320)});
            // Sorts just the last four corners. The order of corners within a quad then makes no
            // difference, while the order of the quads themselves still counts.
            if (corners.size() % 4 == 0) std::sort(corners.end() - 4, corners.end());
        }
        return corners;
    }

    Ref<KVTMXTiledMap> map = makeMap();
    // Must stay below map, since members are initialized in the order of their declaration.
    KVTMXLayer* floor = map->layerNamed("Floor");
};

TEST_F(KVTMXTiledMapTest, APointBelongsToTheDiamondAroundIt) {
    // A diamond reaches 16 points sideways and 8 up or down from its centre. For (7, -3), 7/16 +
    // 3/8 is below 1, so the point is inside; for (9, -5), 9/16 + 5/8 is above 1, so it belongs to
    // the neighbour to the lower right, (4, 4).
    const Point center = map->centerForTileCoord({3, 4}, floor);
    EXPECT_EQ(center, Point(944, 896));
    EXPECT_EQ(map->tileCoordForPosition(center + Point(7, -3)), Point(3, 4));
    EXPECT_EQ(map->tileCoordForPosition(center + Point(9, -5)), Point(4, 4));
    EXPECT_EQ(map->tileCoordForPosition(center + Point(9, 5)), Point(3, 3));
    // The depth is the cell's x + y less the map's width + height: 3 + 4 - 120 = -113. Cells lower
    // on the screen are therefore nearer.
    EXPECT_EQ(map->vertexZForPosition(center, floor), -113);
    EXPECT_EQ(floor->tileAt({3, 4})->getVertexZ(), -113);
    EXPECT_EQ(floor->getAlphaTest(), 0.5f);
    EXPECT_EQ(map->layerNamed("Hidden"), nullptr);
}

TEST_F(KVTMXTiledMapTest, CellsKeepTheirFlagsAndTheOutsideIsLeftAlone) {
    // An arbitrary start value: if it survives, a read outside the layer did not write to the
    // flags.
    std::uint32_t flags = 7;
    for (const Point outside : {Point(-1, 0), Point(kSide, 0), Point(0, kSide)}) {
        floor->setTileGID(5, outside);
        EXPECT_EQ(floor->tileGIDWithValidCheckAt(outside, &flags), 0u);
        EXPECT_EQ(floor->tileAt(outside), nullptr);
    }
    EXPECT_EQ(flags, 7u);
    // In a row by row array (60, 0) would be index 60, which is this cell. It must not have taken
    // the 5.
    EXPECT_EQ(floor->tileGIDAt({0, 1}), 1u);

    floor->setTileGID(5, {2, 2}, kTileFlipHorizontal);
    EXPECT_EQ(floor->tileGIDAt({2, 2}, &flags), 5u);
    EXPECT_EQ(flags, kTileFlipHorizontal);
    EXPECT_TRUE(floor->tileAt({2, 2})->isFlipX());

    floor->setTileGID(0, {2, 2});
    // Taking a tile's sprite out of the layer empties its cell too, as the GID of 0 below shows.
    floor->tileAt({3, 3})->removeFromParent();
    // The layer turns away a child that is not a tile, so its list of children ends up empty.
    floor->addChild(Node::create());
    EXPECT_EQ(floor->tileAt({2, 2}), nullptr);
    EXPECT_EQ(floor->tileGIDAt({3, 3}), 0u);
    EXPECT_TRUE(floor->getChildren().empty());
}

TEST_F(KVTMXTiledMapTest, ATileSpriteTakesFlagsOnlyFromACallThatGivesThem) {
    floor->setTileGID(2, {4, 4}, kTileFlipHorizontal);
    Sprite* tile = floor->tileAt({4, 4});
    ASSERT_TRUE(tile->isFlipX());

    // Without the flags argument the cell's flags drop to 0, yet the sprite that already exists
    // keeps its flip. Its picture does change: GID 3 is the third tile, at x = 2 x 32 = 64.
    floor->setTileGID(3, {4, 4});
    std::uint32_t flags = 7;
    EXPECT_EQ(floor->tileGIDAt({4, 4}, &flags), 3u);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(tile->getDisplayFrame()->getRect().origin, Point(64, 0));
    EXPECT_TRUE(tile->isFlipX());

    // An explicit 0 differs from leaving the argument out: it turns the sprite back.
    floor->setTileGID(2, {4, 4}, 0);
    EXPECT_EQ(tile->getDisplayFrame()->getRect().origin, Point(32, 0));
    EXPECT_FALSE(tile->isFlipX());
}

TEST_F(KVTMXTiledMapTest, AChildThatIsNoTileLeavesTheCellsAlone) {
    Node* stranger = Node::create();
    // The qualified call goes straight to the base class, past the layer's own refusal, so that
    // removeChild meets a child that is no tile.
    floor->SpriteBatchNode::addChild(stranger, 0, 0);
    floor->removeChild(stranger);
    EXPECT_EQ(stranger->getParent(), nullptr);
    EXPECT_EQ(floor->tileGIDAt({0, 0}), 1u);

    // A point inside a tile reads that whole tile, and in the last row stays inside the layer.
    floor->setTileGID(1, {kSide - 1, kSide - 1}, kTileFlipHorizontal);
    // 59.5 has to be cut to 59; rounded, it would be 60 and outside the layer.
    EXPECT_TRUE(floor->tileIsFlippedHorizontally({kSide - 0.5f, kSide - 0.5f}));
    // This cell has index 1 x 60 + 30 = 90. Computed from the uncut point, 1.5 x 60 + 0.5 = 90.5
    // would hit it too, instead of the unflipped cell (0, 1).
    floor->setTileGID(1, {kSide / 2, 1}, kTileFlipHorizontal);
    EXPECT_FALSE(floor->tileIsFlippedHorizontally({0.5f, 1.5f}));
}

TEST_F(KVTMXTiledMapTest, ATileLooksTheSameOnceItIsASprite) {
    map->setPosition({-500, -200});
    for (std::uint32_t flips = 0; flips < 8; ++flips) floor->setTileGID(2, {26 + flips, 30}, flips << 29);
    const auto asCells = drawn(*map);
    // Called for its effect: each of the eight cells, one for each combination of the three flip
    // bits, now has a sprite to draw it.
    for (int flips = 0; flips < 8; ++flips) floor->tileAt({26 + flips, 30});
    EXPECT_EQ(drawn(*map), asCells);
}

TEST_F(KVTMXTiledMapTest, ExactlyTheTilesInViewAreDrawn) {
    // The odd offsets keep picture edges off the window's edges, since tile positions and sizes
    // are even. Whether merely touching counts as being in view thus never matters.
    for (const Point position : {Point(-501, -203), Point(301, 403), Point(-1501, -703)}) {
        map->setPosition(position);
        std::size_t inView = 0;
        for (int i = 0; i < kSide * kSide; ++i) {
            const Rect picture(position + floor->positionAt({i % kSide, i / kSide}), {32, 64});
            if (picture.intersects({0, 0, 960, 640})) ++inView;
        }
        EXPECT_EQ(drawn(*map).size(), inView * 4);
    }
}

}  // namespace
}  // namespace halvane
