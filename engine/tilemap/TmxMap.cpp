/*
 * Reads a tile map from XML into plain structures: sizes first, then tilesets, layers and object
 * groups, with tilesets in files of their own loaded on the way. Helpers check what they read
 * through require, whose exception unwinds to parse, so a caller gets either a complete map or
 * none. Afterwards the map answers which tileset a layer uses and where a tile lies in its image.
 */
#include "engine/tilemap/TmxMap.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr int kMaxSide = 1024;  // tiles to a map, and pixels to a tile
constexpr int kMaxImageSide = 16384;
// Room for four layers of the largest size, 1024 x 1024 each.
constexpr std::size_t kMaxCells = 1 << 22;  // in all layers together

void require(bool condition, const char* problem) {
    if (!condition) throw std::runtime_error(problem);
}

int boundedNumber(pugi::xml_node node, const char* name, int lowest, int highest) {
    // A missing attribute or element reads as 0, so it is refused where the lowest value is 1 and
    // accepted as 0 where that is in range.
    const int number = node.attribute(name).as_int();
    require(number >= lowest && number <= highest, "a size is out of range");
    return number;
}

// The returned node is only a handle into `document`, which must outlive it. The text is copied by
// load_buffer and may go away after the call.
pugi::xml_node rootOf(pugi::xml_document& document, std::string_view xml, const char* name) {
    const auto parsed = document.load_buffer(xml.data(), xml.size());
    require(parsed, parsed.description());
    require(document.child(name), "wrong root element");
    return document.child(name);
}

/// A file named by another one lies relative to it.
std::string besideFile(const std::string& file, const std::string& name) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, which leaves an empty directory.
    // With one, "maps/cave.tmx" and "tiles.png" give "maps/tiles.png".
    return file.substr(0, file.rfind('/') + 1) + name;
}

void readProperties(pugi::xml_node owner, const Value& into) {
    for (const pugi::xml_node property : owner.child("properties").children("property")) {
        // A property without a value attribute carries its value as the element's text.
        into.set(property.attribute("name").value(), property.attribute("value").as_string(property.child_value()));
    }
}

std::string decodeBase64(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char character : text) {
        const std::size_t digit = kAlphabet.find(character);
        // Skips line breaks and indentation as well as the padding signs; bits left over at the
        // end are dropped.
        if (digit == std::string_view::npos) continue;
        bits = bits << 6 | static_cast<std::uint32_t>(digit);
        // Each digit adds 6 bits, and a byte goes out once 8 are waiting. "TW" is 19 and 22,
        // together 1238 in 12 bits; shifted right by 4 that is 77, the letter M, and 4 bits stay
        // for the next byte. The cast drops older bits above the byte.
        if ((bitCount += 6) >= 8) bytes += static_cast<char>(bits >> (bitCount -= 8));
    }
    return bytes;
}

std::string inflated(std::string packed, std::size_t expectedSize) {
    constexpr int kZlibOrGzip = MAX_WBITS + 32;
    std::string bytes(expectedSize, '\0');
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(bytes.size());
    require(inflateInit2(&stream, kZlibOrGzip) == Z_OK, "cannot unpack a layer");
    // One call has to finish the stream within a buffer of exactly the expected size. Longer data
    // does not reach the end of the stream, and shorter data leaves room in the buffer; both are
    // refused below.
    const int result = inflate(&stream, Z_FINISH);
    // Must come before the check, which may throw and would leave the stream's memory allocated.
    inflateEnd(&stream);
    require(result == Z_STREAM_END && stream.avail_out == 0, "a packed layer is damaged");
    return bytes;
}

std::vector<std::uint32_t> cellsFromBase64(pugi::xml_node data, std::size_t count) {
    std::string bytes = decodeBase64(data.child_value());
    // Whatever compression is named, the data goes to inflated, which takes zlib and gzip and
    // throws on other formats.
    if (*data.attribute("compression").value()) bytes = inflated(std::move(bytes), count * 4);
    std::vector<std::uint32_t> cells(bytes.size() / 4);
    for (std::size_t i = 0; i < cells.size() * 4; ++i) {
        // Cells are stored lowest byte first and put together by shifts, so the machine's byte
        // order does not matter. The bytes 1, 0, 0, 128 give 0x80000001. The cast to an unsigned
        // byte keeps values from 128 up from spreading their sign into the higher bits.
        cells[i / 4] |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << (i % 4 * 8);
    }
    return cells;
}

std::vector<std::uint32_t> cellsFromCsv(std::string_view text) {
    constexpr std::string_view kSeparators = ", \t\r\n";
    std::vector<std::uint32_t> cells;
    for (auto at = text.find_first_not_of(kSeparators); at != std::string_view::npos;) {
        // Parsing stops at the first character that is no digit, and the next search starts there.
        // In "12x" the x is then taken for a cell and refused, as are negative and overflowing
        // numbers. Empty fields are skipped, so "5,,7" gives two cells and is left to readLayer's
        // count check.
        const auto result = std::from_chars(text.data() + at, text.data() + text.size(), cells.emplace_back());
        require(result.ec == std::errc(), "a cell is no number");
        at = text.find_first_not_of(kSeparators, static_cast<std::size_t>(result.ptr - text.data()));
    }
    return cells;
}

TmxLayer readLayer(pugi::xml_node node) {
    TmxLayer layer;
    layer.name = node.attribute("name").value();
    layer.width = boundedNumber(node, "width", 1, kMaxSide);
    layer.height = boundedNumber(node, "height", 1, kMaxSide);
    layer.visible = node.attribute("visible").as_int(1) != 0;
    // The product is cut, not rounded: 0.5 gives 127. A missing opacity gives 255.
    layer.opacity = static_cast<int>(255 * std::clamp(doubleValue(node.attribute("opacity").as_string("1")), 0.0, 1.0));
    readProperties(node, layer.properties);

    const pugi::xml_node data = node.child("data");
    const std::string_view encoding = data.attribute("encoding").value();
    const auto count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    if (encoding == "base64") layer.tiles = cellsFromBase64(data, count);
    if (encoding == "csv") layer.tiles = cellsFromCsv(data.child_value());
    for (const pugi::xml_node tile : data.children("tile")) layer.tiles.push_back(tile.attribute("gid").as_uint());
    // Also catches an unknown encoding without tile elements, which leaves the list empty.
    require(layer.tiles.size() == count, "a layer has the wrong number of cells");
    return layer;
}

void readTileset(TmxMap& map, pugi::xml_node node, std::string file) {
    TmxTileset& tileset = map.tilesets.emplace_back();
    // Read before `node` may be replaced, because the first id is taken from the map's element and
    // not from the external file.
    tileset.firstGid = node.attribute("firstgid").as_uint(1);
    // Declared outside the branch because `node` may point into it until the function ends.
    pugi::xml_document external;
    if (const pugi::xml_attribute source = node.attribute("source")) {
        // From here on `file` is the external tileset, so that the image below is looked up beside
        // it and not beside the map.
        file = besideFile(file, source.value());
        node = rootOf(external, readAsset(file).value_or(""), "tileset");
    }
    tileset.name = node.attribute("name").value();
    tileset.tileSize = {boundedNumber(node, "tilewidth", 1, kMaxSide), boundedNumber(node, "tileheight", 1, kMaxSide)};
    tileset.spacing = boundedNumber(node, "spacing", 0, kMaxSide);
    tileset.margin = boundedNumber(node, "margin", 0, kMaxSide);
    const pugi::xml_node image = node.child("image");
    tileset.image = besideFile(file, image.attribute("source").value());
    tileset.imageSize = {boundedNumber(image, "width", 0, kMaxImageSide),
                         boundedNumber(image, "height", 0, kMaxImageSide)};
    for (const pugi::xml_node tile : node.children("tile")) {
        // Keyed by global id: tile 4 of a tileset that starts at 101 is stored under 105. A tile
        // element without properties gets an empty dictionary.
        readProperties(tile, map.tileProperties[tileset.firstGid + tile.attribute("id").as_uint()] = Value::dict());
    }
}

TmxObjectGroup readObjectGroup(const TmxMap& map, pugi::xml_node node) {
    // This bound keeps the sums for y far inside the range of int.
    constexpr int kMaxPixels = kMaxSide * kMaxSide;
    TmxObjectGroup group;
    group.name = node.attribute("name").value();
    readProperties(node, group.properties);
    for (const pugi::xml_node element : node.children("object")) {
        const Value& object = group.objects.emplace_back(Value::dict());
        const auto pixels = [&](const char* name) { return boundedNumber(element, name, -kMaxPixels, kMaxPixels); };
        for (const char* name : {"name", "type", "gid"}) {
            if (element.attribute(name)) object.set(name, element.attribute(name).value());
        }
        object.set("x", pixels("x"));
        // The file measures y downwards to the upper edge; the result is the lower edge measured
        // upwards from the map's bottom. In a map of 20 rows of 32, an object at y 100 with height
        // 40 ends up at 640 - 100 - 40 = 500. A missing height counts as 0.
        object.set("y", map.height * static_cast<int>(map.tileSize.height) - pixels("y") - pixels("height"));
        for (const char* name : {"width", "height"}) {
            if (element.attribute(name)) object.set(name, pixels(name));
        }
        readProperties(element, object);
    }
    return group;
}

TmxMap readMap(pugi::xml_node node, const std::string& file) {
    TmxMap map;
    const std::string_view orientation = node.attribute("orientation").value();
    if (orientation == "isometric") map.orientation = TmxMap::kIsometric;
    if (orientation == "hexagonal") map.orientation = TmxMap::kHexagonal;
    // The height and the tile size must be known before the object groups are read, since
    // readObjectGroup turns y over with them.
    map.width = boundedNumber(node, "width", 1, kMaxSide);
    map.height = boundedNumber(node, "height", 1, kMaxSide);
    map.tileSize = {boundedNumber(node, "tilewidth", 1, kMaxSide), boundedNumber(node, "tileheight", 1, kMaxSide)};
    readProperties(node, map.properties);
    for (const pugi::xml_node tileset : node.children("tileset")) readTileset(map, tileset, file);
    std::size_t cells = 0;
    for (const pugi::xml_node layer : node.children("layer")) {
        cells += map.layers.emplace_back(readLayer(layer)).tiles.size();
        // Checked after each layer, so that reading stops at the first one that exceeds the total.
        require(cells <= kMaxCells, "too many cells");
    }
    for (const pugi::xml_node group : node.children("objectgroup")) {
        map.objectGroups.push_back(readObjectGroup(map, group));
    }
    return map;
}

}  // namespace

Rect TmxTileset::rectForGid(std::uint32_t gid) const {
    // The gid must not lie below firstGid, or the unsigned difference wraps to a huge index.
    const std::uint32_t index = (gid & ~kTileFlipMask) - firstGid;
    const Size step{tileSize.width + static_cast<float>(spacing), tileSize.height + static_cast<float>(spacing)};
    // The last column has no gap after it, so one spacing is added back before dividing. With
    // tiles of 32, spacing 2 and margin 1, an image 136 wide has 136 / 34 = 4 columns. If firstGid
    // is 1, gid 7 has index 6, so column 2 and row 1, and its rectangle starts at (69, 35).
    const float across = (imageSize.width - static_cast<float>(2 * margin - spacing)) / step.width;
    // At least one column, since the index is divided by this even when the image's size is
    // unknown.
    const std::uint32_t columns = across >= 1 ? static_cast<std::uint32_t>(across) : 1;
    const Point cell(index % columns, index / columns);
    return {step.at(cell.x, cell.y) + Point(margin, margin), tileSize};
}

Value TmxObjectGroup::objectNamed(std::string_view objectName) const {
    for (const Value& object : objects) {
        if (object["name"].asString() == objectName) return object;
    }
    return {};
}

std::optional<TmxMap> TmxMap::load(const std::string& assetName) {
    const auto xml = readAsset(assetName);
    return xml ? parse(*xml, assetName) : std::nullopt;
}

std::optional<TmxMap> TmxMap::parse(std::string_view xml, const std::string& nameForErrors) {
    try {
        pugi::xml_document document;
        // The name does more than label errors: external tilesets and images are located relative
        // to it.
        return readMap(rootOf(document, xml, "map"), nameForErrors);
    } catch (const std::runtime_error& error) {
        logError("%s is no usable map: %s", nameForErrors, error.what());
        return std::nullopt;
    }
}

const TmxTileset* TmxMap::tilesetForLayer(const TmxLayer& layer) const {
    std::uint32_t highest = 0;
    // The flip bits are the highest in a cell and must go first, or a flipped tile would outrank
    // the others.
    for (const std::uint32_t cell : layer.tiles) highest = std::max(highest, cell & ~kTileFlipMask);
    // Searches from the back, which relies on tilesets in ascending order of firstGid and on a
    // layer that uses a single one. With tilesets starting at 1 and 101, a highest id of 130 picks
    // the second and 60 the first.
    const auto found = std::find_if(tilesets.rbegin(), tilesets.rend(),
                                    [highest](const TmxTileset& tileset) { return tileset.firstGid <= highest; });
    // A highest id of 0 means that every cell is empty. The pointer leads into `tilesets` and
    // holds only while that list is unchanged.
    return highest == 0 || found == tilesets.rend() ? nullptr : &*found;
}

}  // namespace engine
