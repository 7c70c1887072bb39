// The map reader on any bytes, and the game's tile map built from whatever it accepts.
#include <cstdint>
#include <string_view>

#include "classes/extensions/KVTMXTiledMap.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using namespace halvane;

/// Kept to the very end of the process, past the caches that hold textures.
HeadlessHost& host() {
    // The initialiser runs once, on the first input; later inputs share the same host.
    static HeadlessHost* instance = [] {
        auto* made = new HeadlessHost({});
        setLogSink([](LogLevel, std::string_view, std::string_view) {});
        return made;
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Called for its effect alone: the host has to be up before the map is built.
    host();
    std::optional<TmxMap> map = TmxMap::parse(std::string_view(reinterpret_cast<const char*>(data), size), "input.tmx");
    if (!map) return 0;
    for (const TmxLayer& layer : map->layers) {
        if (const TmxTileset* tileset = map->tilesetForLayer(layer)) {
            for (const std::uint32_t cell : layer.tiles) {
                // Gid 0 marks an empty cell and belongs to no tileset. The rectangle is dropped,
                // as the lookup only has to survive.
                if (cell) tileset->rectForGid(cell);
            }
        }
    }

    // The parsed map is moved from here, so the walk over its layers has to come first.
    Ref<KVTMXTiledMap> tiles(make<KVTMXTiledMap>(std::move(*map)));
    const Size side = tiles->getMapSize();
    for (const TmxObjectGroup& group : tiles->getObjectGroups()) {
        for (const Value& object : group.objects) {
            const Point at(object["x"].asFloat(), object["y"].asFloat());
            const Point tile = tiles->tileCoordForPosition(at);
            // Object positions come straight from the input and may lie outside the map.
            if (tiles->validTileAt(tile)) tiles->vertexZForTileCoord(tile);
        }
    }
    // Two opposite corners: a map of 10 by 8 tiles gives (0, 0) and (9, 7).
    for (const Point tile : {Point(0, 0), Point(side.width - 1, side.height - 1)}) {
        tiles->positionForTileCoord(tile);
        tiles->centerForTileCoord(tile);
        tiles->vertexZForTileCoord(tile);
        if (KVTMXLayer* meta = tiles->layerNamed("Meta")) tiles->propertiesForGID(meta->tileGIDAt(tile));
    }
    // Let go before collecting, so that this reference does not keep the map alive into the next
    // input.
    tiles.reset();
    Object::collectGarbage();
    return 0;
}
