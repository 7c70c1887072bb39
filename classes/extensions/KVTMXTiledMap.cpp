/*
 * Builds one child node for each visible layer and keeps the map's objects and properties for
 * lookup by name or id. Conversions from tile to position go through a layer's positionAt, while
 * tileCoordForPosition does the reverse with the map's own size. Positions are in points and tile
 * sizes in pixels, so contentScale stands between them.
 */
#include "classes/extensions/KVTMXTiledMap.h"

#include "classes/ScreenMetrics.h"

namespace halvane {

KVTMXTiledMap* KVTMXTiledMap::create(const std::string& file) {
    std::optional<TmxMap> map = TmxMap::load(file);
    return map ? make<KVTMXTiledMap>(std::move(*map)) : nullptr;
}

KVTMXTiledMap::KVTMXTiledMap(TmxMap map)
    : mapSize_(map.width, map.height),
      tileSize_(map.tileSize),
      orientation_(map.orientation),
      objectGroups_(std::move(map.objectGroups)),
      properties_(map.properties),
      tileProperties_(std::move(map.tileProperties)) {
    Size extent;
    for (const TmxLayer& description : map.layers) {
        if (!description.visible) continue;
        KVTMXLayer* layer = KVTMXLayer::create(map, description);
        // The index counts built layers only, so a hidden layer leaves no gap in the z orders and
        // tags.
        const int index = static_cast<int>(layers_.size());
        addChild(layer, index, index);
        layers_.emplace_back(layer);
        extent = {std::max(extent.width, layer->getContentSize().width),
                  std::max(extent.height, layer->getContentSize().height)};
    }
    setContentSize(extent);
}

KVTMXLayer* KVTMXTiledMap::layerNamed(std::string_view name) const {
    for (KVTMXLayer* layer : layers_) {
        if (layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

const TmxObjectGroup* KVTMXTiledMap::objectGroupNamed(std::string_view name) const {
    for (const TmxObjectGroup& group : objectGroups_) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

Value KVTMXTiledMap::propertiesForGID(std::uint32_t gid) const {
    const auto found = tileProperties_.find(gid);
    return found == tileProperties_.end() ? Value() : found->second;
}

Point KVTMXTiledMap::tileCoordForPosition(Point position) const {
    const Point pixels = position * contentScale();
    // Undoes the isometric placement of positionAt. With 10 by 10 tiles of 64 by 32 pixels at
    // scale 1, (320, 304) gives down 0.5, across 5 and middle 5, so tile (0, 0). Points off the
    // map give tiles outside it, which validTileAt rejects.
    const float down = mapSize_.height - pixels.y / tileSize_.height;
    const float across = pixels.x / tileSize_.width;
    const float middle = mapSize_.width * 0.5f;
    return {std::floor((down + across) - middle), std::floor((down - across) + middle)};
}

Point KVTMXTiledMap::positionForTileCoord(Point tile, const KVTMXLayer* layer) const {
    if (layer) return layer->positionAt(tile);
    return layers_.empty() ? Point() : layers_.front()->positionAt(tile);
}

Point KVTMXTiledMap::centerForTileCoord(Point tile, const KVTMXLayer* layer) const {
    const Point corner = positionForTileCoord(tile, layer);
    return {corner.x + tileSize_.width * 0.5 / contentScale(), corner.y + tileSize_.height * 0.5 / contentScale()};
}

float KVTMXTiledMap::vertexZForTileCoord(Point tile, const KVTMXLayer* layer) const {
    const Size size = layer ? layer->getLayerSize() : mapSize_;
    // Equals the automatic depth of an isometric layer's cell, whatever depth mode the layer uses:
    // tile (4, 5) of a 10 by 10 map gives -11.
    return -((size.width + size.height) - (tile.x + tile.y));
}

float KVTMXTiledMap::vertexZForPosition(Point position, const KVTMXLayer* layer) const {
    return vertexZForTileCoord(tileCoordForPosition(position), layer);
}

}  // namespace halvane
