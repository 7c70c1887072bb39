/// One tile layer of a map. It draws its cells itself; only a tile that somebody asks for becomes a sprite.
/// A tile is a point whose x is the column and y the row. Outside the layer, readers answer 0 and writers do nothing.
#pragma once

#include "classes/Common.h"

namespace halvane {

class KVTMXLayer : public SpriteBatchNode {
public:
    static KVTMXLayer* create(const TmxMap& map, const TmxLayer& layer) { return make<KVTMXLayer>(map, layer); }
    KVTMXLayer(const TmxMap& map, const TmxLayer& layer);

    bool validTileAt(Point tile) const {
        return tile.x >= 0 && tile.y >= 0 && tile.x < layerSize_.width && tile.y < layerSize_.height;
    }
    /// The global id without its flip flags, which go to `flags`.
    std::uint32_t tileGIDAt(Point tile, std::uint32_t* flags = nullptr) const;
    std::uint32_t tileGIDWithValidCheckAt(Point tile, std::uint32_t* flags = nullptr) const {
        return tileGIDAt(tile, flags);
    }
    bool tileIsFlippedHorizontally(Point tile) const;
    /// The tile's sprite, made on first request; null for an empty cell.
    Sprite* tileAt(Point tile);
    /// The same, mirrored as its cell says.
    Sprite* tileWithValidFlipAt(Point tile);
    /// Null unless the sprite has been made already.
    Sprite* existingTileAt(Point tile) const { return validTileAt(tile) ? sprites_[indexOf(tile)] : nullptr; }
    /// Id 0 empties the cell. A sprite that the cell has takes the new picture and keeps its colour and opacity; it
    /// takes the flip flags only from a call that gives them, so a call without them leaves its turn and mirroring.
    void setTileGID(std::uint32_t gid, Point tile) { setTile(gid, tile, std::nullopt); }
    void setTileGID(std::uint32_t gid, Point tile, std::uint32_t flags) { setTile(gid, tile, flags); }
    void removeTileAt(Point tile);

    /// The lower left corner of the tile's picture.
    Point positionAt(Point tile) const;
    Value propertyNamed(const std::string& name) const { return properties_[name]; }

    /// A layer's only children are its own tile sprites; removing one empties its cell.
    using SpriteBatchNode::addChild;
    void addChild(Node* /*child*/, int /*zOrder*/, int /*tag*/) override {}
    void removeChild(Node* child, bool cleanUp = true) override;

    const std::string& getLayerName() const { return layerName_; }
    Size getLayerSize() const { return layerSize_; }
    Size getMapTileSize() const { return mapTileSize_; }
    /// Row by row, flip flags included.
    const std::vector<std::uint32_t>& getTiles() const { return tiles_; }
    /// Null for a layer that was empty in its file.
    const TmxTileset* getTileSet() const { return tileSet_ ? &*tileSet_ : nullptr; }
    TmxMap::Orientation getLayerOrientation() const { return orientation_; }
    const Value& getProperties() const { return properties_; }
    void setProperties(Value properties) { properties_ = std::move(properties); }

private:
    struct ColumnRange {
        int first = 0;
        int end = 0;
    };

    void setTile(std::uint32_t gid, Point tile, std::optional<std::uint32_t> flags);
    void readDepthProperties();
    std::size_t indexOf(Point tile) const;
    float depthAt(Point tile) const;
    void dressSprite(Sprite& sprite, Point tile, std::uint32_t cell) const;
    void showPicture(Sprite& sprite, std::uint32_t cell) const;
    ColumnRange visibleColumns(int row, const Rect& view) const;
    void drawCell(DrawList& list, const DrawContext& context, Point tile, std::uint32_t cell) const;
    void drawContents(DrawList& list, const DrawContext& own, const DrawContext& inherited) const override;

    std::string layerName_;
    Size layerSize_;
    Size mapTileSize_;  // pixels
    TmxMap::Orientation orientation_;
    std::optional<TmxTileset> tileSet_;
    Value properties_;
    std::vector<std::uint32_t> tiles_;
    std::vector<Sprite*> sprites_;  // by cell; each is a child
    bool automaticDepth_ = false;
    int fixedDepth_ = 0;
};

}  // namespace halvane
