/*
 * Gives small maps and layouts to their readers and checks what they build. Two helpers wrap a
 * fragment in the map and layer elements around it, so a test spells out only the part it is
 * about. Damaged input must give an empty result and a log line with the file's name. For layouts,
 * Screen plays the owner that receives the named nodes and supplies the callbacks, and a tap at
 * the end runs through both.
 */
#include "tests/engine/EngineTest.h"

namespace engine {
namespace {

using ReadersTest = EngineTest;

std::string mapWith(const std::string& body, const std::string& size = R"(width="2" height="1")") {
    return R"(<map orientation="isometric" tilewidth="32" tileheight="16" )" + size + ">" + body + "</map>";
}

// The two cells match the default map size, so data for any other number of cells counts as
// damaged.
std::string layerWith(const std::string& data) {
    return R"(<layer name="L" width="2" height="1">)" + data + "</layer>";
}

TEST_F(ReadersTest, EveryLayerEncodingGivesTheSameCells) {
    for (const char* data :
         {R"(<data encoding="csv"> 1,2147483650 </data>)", R"(<data encoding="base64"> AQAAAAIAAIA= </data>)",
          R"(<data encoding="base64" compression="zlib">eJxjZGBgYGJgaAAAAJgAhA==</data>)",
          R"(<data><tile gid="1"/><tile gid="2147483650"/></data>)"}) {
        const auto map = TmxMap::parse(mapWith(layerWith(data)), "map");
        ASSERT_TRUE(map) << data;
        // 2147483650 is 2 to the power of 31, plus 2: tile 2 with the top bit set, which marks a
        // horizontal flip. Blanks around the data do not matter.
        EXPECT_EQ(map->layers.at(0).tiles, (std::vector<std::uint32_t>{1, 2 | kTileFlipHorizontal}));
    }
}

TEST_F(ReadersTest, AMapHasItsExternalTilesetsAndFlippedObjects) {
    writeAsset("walls.tsx", R"(<tileset tilewidth="8" tileheight="8" spacing="2" margin="1">
        <image source="walls.png" width="20" height="20"/></tileset>)");
    writeAsset("a.tmx", mapWith(R"(<tileset firstgid="5" source="walls.tsx"/><objectgroup name="G">
        <object name="spot" x="3" y="4" height="2"><properties><property name="k" value="v"/></properties></object>
        </objectgroup>)" + layerWith(R"(<data encoding="csv">0,8</data>)")));
    const TmxMap map = TmxMap::load("a.tmx").value();
    // GID 8 is the fourth tile of a set that starts at 5. The image holds two per row, so it lies
    // in column 1, row 1, and both its coordinates are 1 + (8 + 2) = 11.
    EXPECT_EQ(map.tilesetForLayer(map.layers.at(0))->rectForGid(8), Rect(11, 11, 8, 8));
    const Value spot = map.objectGroups.at(0).objectNamed("spot");
    // The file measures y downwards from the top and the engine upwards from the bottom. The map
    // is 16 high, so 16 - 4 - 2 = 10.
    EXPECT_EQ(spot["y"].asInt(), 10);
    EXPECT_EQ(spot["k"].asString(), "v");
}

TEST_F(ReadersTest, DamagedMapsGiveNothingAndNameTheFile) {
    // In order: markup cut short, eighteen thousand million cells, one cell where two belong,
    // compressed data that breaks off, and a tileset file that does not exist.
    for (const std::string& xml : {std::string("<map"), mapWith("", R"(width="2000000000" height="9")"),
                                   mapWith(layerWith(R"(<data encoding="csv">1</data>)")),
                                   mapWith(layerWith(R"(<data encoding="base64" compression="zlib">eJxjZGBg</data>)")),
                                   mapWith(R"(<tileset firstgid="1" source="../absent.tsx"/>)")}) {
        EXPECT_FALSE(TmxMap::parse(xml, "bad.tmx")) << xml;
    }
    EXPECT_TRUE(logged("bad.tmx"));
}

struct Screen : LayoutOwner {
    // False means the name is already bound; the first node then stays.
    bool assignMember(const std::string& name, Node* node) override { return members.emplace(name, node).second; }
    MenuCallback resolveMenuSelector(const std::string& name) override {
        // The callback keeps a pointer to this Screen, so it may run only while the Screen lives.
        return [this, name] { pressed = name; };
    }
    std::map<std::string, Node*> members;
    std::string pressed;
};

TEST_F(ReadersTest, ALayoutPlacesAndBindsItsNodesAndPlaysItsTimelines) {
    writePicture("button.png", 1, {kWhite});
    const Value item = Value::dict({{"type", "MenuItem"},
                                    {"member", "go"},
                                    {"normal", "button.png"},
                                    {"selector", "go:"},
                                    {"at", Value::array({0.5, 0.25})},
                                    {"offset", Value::array({3, 0})},
                                    {"offsetBy", "large"},
                                    {"scale", 5},
                                    {"scaleBy", "large"}});
    const Value menu = Value::dict({{"type", "Menu"}, {"children", Value::array({item})}});
    // Key values are offsets from the place the layout gave the node: this one lifts the button by
    // 10 within a second.
    const Value key = Value::dict({{"time", 1}, {"value", Value::array({0, 10})}});
    const Value track = Value::dict({{"member", "go"}, {"property", "position"}, {"keys", Value::array({key})}});
    writeAsset(
        "a.layout",
        serializePropertyList(Value::dict(
            {{"root", Value::dict({{"class", "Special"}, {"children", Value::array({menu})}})},
             {"timelines", Value::array({Value::dict({{"name", "rise"}, {"tracks", Value::array({track})}})})}})));

    Screen screen;
    LayoutReader reader;
    // Factors and loaders are looked up while a layout is read, so they are registered first.
    reader.setFactor("large", 2);
    reader.registerLoader("Special", [] { return DrawNode::create(); });
    EXPECT_TRUE(dynamic_cast<DrawNode*>(add(reader.readNodeGraphFromFile("a.layout", &screen))));
    // Half and a quarter of 256 give (128, 64), and the offset of 3 doubled makes that (134, 64).
    // The single pixel scaled by 5 times 2 is 10 wide, centered there.
    EXPECT_EQ(screen.members.at("go")->worldBoundingBox(), Rect(129, 59, 10, 10));
    reader.getTimelines()->run("rise");
    host.wait(1.1f);
    // Before the timeline the button ended at y = 69, so a tap at 74 reaches it only after it has
    // risen.
    host.tap({134, 74});
    EXPECT_EQ(screen.pressed, "go:");

    writeAsset("b.layout", "<plist><dict/></plist>");
    EXPECT_EQ(reader.readNodeGraphFromFile("b.layout", &screen), nullptr);
    EXPECT_TRUE(logged("b.layout"));
}

}  // namespace
}  // namespace engine
