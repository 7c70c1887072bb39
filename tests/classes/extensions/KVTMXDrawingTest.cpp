// Our isometric map against the map editor's own renderer, pixel for pixel, with every combination of flips.
#include <cstdlib>

#include "classes/extensions/KVTMXTiledMap.h"
#include "tests/engine/EngineTest.h"

namespace engine {
namespace {

constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr int kTileWidth = 32;
constexpr int kTileHeight = 16;
constexpr int kPictureHeight = 32;  // the pictures stand taller than their diamonds
constexpr int kTileCount = 3;

class KVTMXDrawingTest : public EngineTest {
protected:
    KVTMXDrawingTest() : EngineTest(true) {}

    /// Tiles whose every flip looks different: a gradient across each, with one corner cut away.
    static void writeTileset() {
        std::vector<Color> texels;
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kTileWidth * kTileCount; ++x) {
                const int tile = x / kTileWidth;
                const int u = x % kTileWidth;
                const bool cut = u >= 24 && y < 10;
                texels.push_back(Color(std::uint8_t(30 + u * 7), std::uint8_t(30 + y * 7), std::uint8_t(60 + 80 * tile),
                                       cut ? 0 : 255));
            }
        }
        writePicture("flips.png", kTileWidth * kTileCount, texels);
    }

    /// The cells run through all eight combinations of flips, twice, over the three tiles.
    static void writeMap() {
        std::string cells;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const std::uint32_t cell = (std::uint32_t(i % kTileCount) + 1) | (std::uint32_t(i % 8) << 29);
            cells += std::to_string(cell) + (i + 1 < kColumns * kRows ? "," : "");
            if (i % kColumns == kColumns - 1) cells += '\n';
        }
        writeAsset("flips.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="isometric" renderorder="right-down" width="4" height="4" tilewidth="32"
     tileheight="16" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="flips" tilewidth="32" tileheight="32" tilecount="3" columns="3">
  <image source="flips.png" width="96" height="32"/>
 </tileset>
 <layer id="1" name="Floor" width="4" height="4">
  <data encoding="csv">
)" + cells + R"(</data>
 </layer>
</map>
)");
    }

    /// What the editor draws, from its own command line.
    static std::optional<Bitmap> editorPicture() {
        const std::string out = writablePath() + "editor.png";
        const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --no-smoothing '" + writablePath() +
                                    "flips.tmx' '" + out + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return std::nullopt;
        const auto bytes = readFile(out);
        return bytes ? decodePng(*bytes) : std::nullopt;
    }
};

TEST_F(KVTMXDrawingTest, AnIsometricMapWithFlippedTilesLooksAsTheEditorDrawsIt) {
    writeTileset();
    writeMap();
    const auto expected = editorPicture();
    ASSERT_TRUE(expected) << "tmxrasterizer, of the package tiled, did not draw the map";
    // The bounds of the diamonds: the editor cuts off what stands out above them.
    ASSERT_EQ(expected->width, (kColumns + kRows) * kTileWidth / 2);
    ASSERT_EQ(expected->height, (kColumns + kRows) * kTileHeight / 2);

    add(halvane::KVTMXTiledMap::create("flips.tmx"));
    const Bitmap frame = host.capture();
    int differences = 0;
    for (int y = 0; y < expected->height; ++y) {
        for (int x = 0; x < expected->width; ++x) {
            const std::uint8_t* want = &expected->pixels[std::size_t(y * expected->width + x) * 4];
            const std::uint8_t* got = &frame.pixels[std::size_t((kSide - expected->height + y) * kSide + x) * 4];
            // The editor leaves the background clear; our window is black there.
            const bool clear = want[3] == 0;
            for (int channel = 0; channel < 3; ++channel) {
                if (got[channel] != (clear ? 0 : want[channel])) {
                    if (differences++ < 5) ADD_FAILURE() << "differs at " << x << ", " << y;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace engine
