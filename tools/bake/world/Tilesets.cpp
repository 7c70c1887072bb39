/*
 * Collects the tile pictures of the maps into five tilesets and turns these into sheets and TMX
 * elements. Construction places the tiles whose indices are fixed, and idOf fills the free places
 * around them as pictures come in. finish adds the damaged walls and delivers the sheets. firstId
 * sums up capacities, so its answers hold only once no more tiles are added.
 */
#include "tools/bake/world/Tilesets.h"

#include <fmt/format.h>

#include "tools/bake/world/Scorch.h"
#include "tools/bake/world/Walls.h"

namespace bake::world {
namespace {

constexpr size_t kFirstDoor = 108;  ///< The game knows a door by its index: three runs of six frames start here.
constexpr std::array<const char*, 3> kDoorRuns{"eng", "sci", "tac"};
constexpr std::array<const char*, kMetaNoWall> kMetaColors{"red.3",  "yellow.3", "green.3",  "steel.2", "blue.3",
                                                           "teal.3", "purple.3", "orange.3", "steel.4", "pink.3"};
constexpr int kFewTiles = 256, kNarrowSheet = 16, kWideSheet = 32;

}  // namespace

TileId Tileset::idOf(const Image& picture) {
    if (picture.visibleBox().empty()) return 0;
    const std::vector<Color>& pixels = picture.pixels();
    // The key is the raw pixels without the size, so all pictures of one tileset must be equally
    // large. A new key starts at 0, which is never the id of a stored tile.
    TileId& id = ids_[std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Color))];
    if (id == 0) {
        while (free_ < tiles_.size() && !tiles_[free_].box().empty()) ++free_;
        // Tiles placed by put are passed over: once the walls hold indices 1 to 107, the next new
        // picture skips the doors, lands at 126 and gets id 127.
        put(free_, picture);
        id = TileId(free_ + 1);
    }
    return id;
}

// Places skipped by the resize hold images with an empty box, which idOf takes as free.
void Tileset::put(size_t index, Image picture) {
    if (index >= tiles_.size()) tiles_.resize(index + 1);
    tiles_[index] = std::move(picture);
}

Image Tileset::picture(TileId id) const {
    if (id == 0) return {};
    const Image& tile = tiles_.at((id & ~kFlipped) - 1);
    return id & kFlipped ? tile.flippedX() : tile;
}

// 256 tiles make 16 rows of 16. One more gives 9 rows of 32, which moves tiles on the sheet and
// raises the capacity to 288.
int Tileset::columns() const {
    return tiles_.size() <= kFewTiles ? kNarrowSheet : kWideSheet;
}

Image Tileset::sheet() const {
    Image image(columns() * kTileWidth, rows() * tileHeight_);
    if (image.height() > Sheet::kMaxSide) throw Error(fmt::format("{} has too many different tiles", fileName()));
    for (int i = 0; i < int(tiles_.size()); ++i) {
        image.draw(tiles_[i], i % columns() * kTileWidth, i / columns() * tileHeight_);
    }
    return image;
}

std::string Tileset::element(int firstId) const {
    return fmt::format(
        " <tileset firstgid=\"{}\" name=\"{}\" tilewidth=\"{}\" tileheight=\"{}\" tilecount=\"{}\" columns=\"{}\">\n"
        "  <image source=\"{}\" width=\"{}\" height=\"{}\"/>\n </tileset>\n",
        firstId, name_, kTileWidth, tileHeight_, capacity(), columns(), fileName(), columns() * kTileWidth,
        rows() * tileHeight_);
}

Tilesets::Tilesets(const Source& walls, const Palette& palette)
    : sets_{{{"tileset-meta", kTileHeight},
             {"tileset-floors", kTileHeight},
             {"tileset-walls-base", kWallTileHeight},
             {"tileset-walls-med-damage", kWallTileHeight},
             {"tileset-walls-heavy-damage", kWallTileHeight}}} {
    for (size_t i = 0; i < kMetaColors.size(); ++i) {
        Image tile(kTileWidth, kTileHeight);
        tile.polygon({{16, 2}, {28, 8}, {16, 14}, {4, 8}}, palette.color(kMetaColors[i]));
        sets_[kMeta].put(i, tile);
    }
    // The first wall tile is blank: it is what the damage layers hold to name their tilesets.
    sets_[kWalls].put(0, Image(kTileWidth, kWallTileHeight));
    size_t index = kFirstDoor;
    for (const char* department : kDoorRuns) {
        const WallStyle style(walls, walls["doors"][department], palette);
        for (int frame = 0; frame < WallStyle::kDoorFrames; ++frame) sets_[kWalls].put(index++, style.door(frame));
    }
}

TileId Tilesets::door(const Source& department) {
    const auto run = std::find(kDoorRuns.begin(), kDoorRuns.end(), department.text());
    if (run == kDoorRuns.end()) department.fail("a department is eng, sci or tac");
    // For "sci" this is 108 + 6 + 1 = 115, the first frame of the second run.
    return TileId(kFirstDoor + size_t(run - kDoorRuns.begin()) * WallStyle::kDoorFrames + 1);
}

void Tilesets::finish(Bakery& bakery) {
    const std::vector<Image>& walls = sets_[kWalls].tiles();
    for (size_t i = 0; i < walls.size(); ++i) {
        // Each damaged tile keeps the index of its wall, so a cell can switch tilesets without a
        // lookup.
        sets_[kMediumDamage].put(i, scorchMarks(walls[i], Harm::kMedium, int(i), bakery.palette()));
        sets_[kHeavyDamage].put(i, scorchMarks(walls[i], Harm::kHeavy, int(i), bakery.palette()));
    }
    for (const Tileset& set : sets_) bakery.picture(set.fileName(), set.sheet());
}

int Tilesets::firstId(TilesetKind kind) const {
    int id = 1;
    // Unused places in the last row count too: ten meta tiles take up 16 ids, so the floors start
    // at 17.
    for (int before = 0; before < kind; ++before) id += sets_[before].capacity();
    return id;
}

}  // namespace bake::world
