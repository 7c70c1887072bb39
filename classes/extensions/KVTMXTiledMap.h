/// An isometric tile map: its layers, its object groups, and the conversions between positions, tiles and depths.
#pragma once

#include "classes/Common.h"
#include "classes/extensions/KVTMXLayer.h"

namespace halvane {

class KVTMXTiledMap : public Node {
public:
    /// Null when the file cannot be read.
    static KVTMXTiledMap* create(const std::string& file);
    explicit KVTMXTiledMap(TmxMap map);

    // Each gives null for an unknown name. A layer that is hidden in the file is never built.
    KVTMXLayer* layerNamed(std::string_view name) const;
    const TmxObjectGroup* objectGroupNamed(std::string_view name) const;
    Value propertyNamed(const std::string& name) const { return properties_[name]; }
    Value propertiesForGID(std::uint32_t gid) const;

    bool validTileAt(Point tile) const {
        return tile.x >= 0 && tile.y >= 0 && tile.x < mapSize_.width && tile.y < mapSize_.height;
    }
    /// The tile whose diamond holds a point of the map's own space.
    Point tileCoordForPosition(Point position) const;
    // All layers of a map are one size, so in these a null layer stands for any of them.
    Point positionForTileCoord(Point tile, const KVTMXLayer* layer = nullptr) const;
    Point centerForTileCoord(Point tile, const KVTMXLayer* layer = nullptr) const;
    /// The depth at which a sprite stands among the tiles.
    float vertexZForTileCoord(Point tile, const KVTMXLayer* layer = nullptr) const;
    float vertexZForPosition(Point position, const KVTMXLayer* layer = nullptr) const;

    /// Columns and rows.
    Size getMapSize() const { return mapSize_; }
    /// In pixels.
    Size getTileSize() const { return tileSize_; }
    TmxMap::Orientation getMapOrientation() const { return orientation_; }
    const std::vector<TmxObjectGroup>& getObjectGroups() const { return objectGroups_; }
    const Value& getProperties() const { return properties_; }
    void setProperties(Value properties) { properties_ = std::move(properties); }

private:
    Size mapSize_;
    Size tileSize_;
    TmxMap::Orientation orientation_;
    std::vector<TmxObjectGroup> objectGroups_;
    Value properties_;
    std::map<std::uint32_t, Value> tileProperties_;
    std::vector<Ref<KVTMXLayer>> layers_;
};

}  // namespace halvane
