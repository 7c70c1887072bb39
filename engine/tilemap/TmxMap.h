/// A tile map as its TMX file describes it. Drawing it is the game's business.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// A cell holds a global tile id (0 for none) under three flip flags.
inline constexpr std::uint32_t kTileFlipHorizontal = 0x80000000;
inline constexpr std::uint32_t kTileFlipVertical = 0x40000000;
inline constexpr std::uint32_t kTileFlipDiagonal = 0x20000000;
inline constexpr std::uint32_t kTileFlipMask = kTileFlipHorizontal | kTileFlipVertical | kTileFlipDiagonal;

struct TmxTileset {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    std::string image;  // an asset name
    Size imageSize;

    /// The tile's texels, from the top left of the image. Flip flags are ignored.
    Rect rectForGid(std::uint32_t gid) const;
};

struct TmxLayer {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    int opacity = 255;
    std::vector<std::uint32_t> tiles;  // width x height cells, row by row
    Value properties = Value::dict();
};

struct TmxObjectGroup {
    std::string name;
    Value properties = Value::dict();
    /// Dictionaries of "name", "type", "x", "y", "width", "height" (pixels), "gid" where the file gives them, and the
    /// object's own properties. "y" is flipped: map rows x tile height - y - object height.
    std::vector<Value> objects;

    /// The first of that name, or null.
    Value objectNamed(std::string_view objectName) const;
};

struct TmxMap {
    enum Orientation { kOrthogonal = 0, kHexagonal = 1, kIsometric = 2 };

    /// Nothing, and a log line, when the file or one of its tilesets is missing or damaged.
    static std::optional<TmxMap> load(const std::string& assetName);
    static std::optional<TmxMap> parse(std::string_view xml, const std::string& nameForErrors);

    /// The last tileset whose first id is at most some id of the layer; null for an empty layer.
    const TmxTileset* tilesetForLayer(const TmxLayer& layer) const;

    Orientation orientation = kOrthogonal;
    int width = 0;
    int height = 0;
    Size tileSize;
    Value properties = Value::dict();
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;
    std::vector<TmxObjectGroup> objectGroups;
    std::map<std::uint32_t, Value> tileProperties;  // by global id
};

}  // namespace engine
