/*
 * Holds a map's named layers and writes them out as TMX, the XML format of the Tiled editor.
 * Layers come into being when they are first asked for, and tmx() writes those that exist in the
 * order of kLayers, whatever order they were made in. Cells hold ids local to a tileset, which are
 * turned into the map's global ids only on output. A layer that is not in kLayers is not written.
 */
#include "tools/bake/world/TileMap.h"

#include <fmt/format.h>
#include <zlib.h>

namespace bake::world {
namespace {

struct LayerKind {
    const char* name;
    TilesetKind tileset;
    const char* depth;  ///< The property "cc_vertexz", if any.
};

/// In file order. The game builds no hidden layer, so the meta layers stay visible and lie under the floor.
constexpr LayerKind kLayers[] = {
    {"Meta", kMeta, nullptr},
    {"MetaUpg1", kMeta, nullptr},
    {"MetaUpg2", kMeta, nullptr},
    {"MetaUpg3", kMeta, nullptr},
    {"AIMeta", kMeta, nullptr},
    {"Floor", kFloors, "-500"},
    {"Floor2", kFloors, "-499"},
    {"Wall", kWalls, "automatic"},
    {"WallMedDamage", kMediumDamage, "automatic"},
    {"WallHeavyDamage", kHeavyDamage, "automatic"},
};

std::string base64(const std::vector<Bytef>& bytes) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t bits = 0;
        for (size_t k = 0; k < count; ++k) bits |= uint32_t(bytes[i + k]) << (16 - 8 * k);
        // Three bytes give four digits, and a short last group is padded: the single byte 0x4D
        // becomes "TQ==".
        for (size_t k = 0; k < 4; ++k) text += k <= count ? kDigits[bits >> (18 - 6 * k) & 63] : '=';
    }
    return text;
}

// Packs the cells as TMX expects them: 32-bit global ids, lowest byte first, compressed and then
// turned into text.
std::string encode(const TileMap::Layer& layer, int firstId) {
    std::vector<Bytef> bytes;
    for (const TileId id : layer.cells()) {
        // Local ids count from 1, and 0 stays 0 for an empty cell. With a first id of 101, the
        // local id 3 becomes 103.
        const uint32_t global = id == 0 ? 0 : id + uint32_t(firstId) - 1;
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(Bytef(global >> shift));
    }
    // compressBound gives the worst case; compress then sets `size` to the length it used. Without
    // the resize below, the unused rest of the buffer would be encoded too.
    uLongf size = compressBound(bytes.size());
    std::vector<Bytef> packed(size);
    if (compress(packed.data(), &size, bytes.data(), bytes.size()) != Z_OK) throw Error("a layer did not compress");
    packed.resize(size);
    return base64(packed);
}

// Only the value is escaped, so the name must be plain text, as the two used here are.
std::string property(const char* name, const std::string& value) {
    return fmt::format("<properties><property name=\"{}\" value=\"{}\"/></properties>", name, escapeXml(value));
}

// On an isometric map an object is measured in tile heights along both axes.
std::string objectElement(const MapObject& object, int number) {
    const Box box = object.tiles;
    return fmt::format(
        "  <object id=\"{}\" name=\"{}\" type=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\">{}</object>\n",
        number, escapeXml(object.name), escapeXml(object.type), box.x * kTileHeight, box.y * kTileHeight,
        box.w * kTileHeight, box.h * kTileHeight, object.id.empty() ? "" : property("ID", object.id));
}

}  // namespace

TileMap::Layer& TileMap::layer(const std::string& name) {
    // try_emplace leaves an existing layer as it is and makes one of the map's size otherwise.
    // Merely asking for a layer here therefore adds it to the output.
    return layers_.try_emplace(name, box_).first->second;
}

// Copies empty cells too, so the room replaces whatever the map had in its box. The upgrades' meta
// layers, the damage layers and the objects are not carried over.
void TileMap::stamp(const TileMap& room, Tile corner) {
    for (const char* name : {"Meta", "Floor", "Floor2", "Wall"}) {
        Layer& target = layer(name);
        forEachTile(room.box(), [&](Tile tile) { target.at(corner + tile) = room.layer(name)[tile]; });
    }
}

std::string TileMap::tmx(const Tilesets& tilesets) const {
    std::string text = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"isometric\" "
        "renderorder=\"right-down\" width=\"{}\" height=\"{}\" tilewidth=\"{}\" tileheight=\"{}\">\n",
        box_.w, box_.h, kTileWidth, kTileHeight);
    for (const TilesetKind kind : {kMeta, kFloors, kWalls, kMediumDamage, kHeavyDamage}) {
        // The first id written here must be the one that encode() adds below, or the cells would
        // point at the wrong tiles.
        text += tilesets[kind].element(tilesets.firstId(kind));
    }
    for (const LayerKind& kind : kLayers) {
        // Optional layers are left out of the file: a room without upgrades, for example, has no
        // MetaUpg layers.
        if (!layers_.contains(kind.name)) continue;
        text += fmt::format(" <layer name=\"{}\" width=\"{}\" height=\"{}\">\n", kind.name, box_.w, box_.h);
        if (kind.depth) text += "  " + property("cc_vertexz", kind.depth) + "\n";
        text += fmt::format("  <data encoding=\"base64\" compression=\"zlib\">{}</data>\n </layer>\n",
                            encode(layer(kind.name), tilesets.firstId(kind.tileset)));
    }
    // The count runs on from group to group, so that object ids are unique in the whole map,
    // starting at 1.
    int number = 0;
    for (const auto& [group, objects] : groups_) {
        text += fmt::format(" <objectgroup name=\"{}\">\n", group);
        for (const MapObject& object : objects) text += objectElement(object, ++number);
        text += " </objectgroup>\n";
    }
    return text + "</map>\n";
}

}  // namespace bake::world
