// A map as the game reads it, and its TMX file.
#pragma once

#include "tools/bake/world/Tilesets.h"

namespace bake::world {

struct MapObject {
    std::string name, type;
    Box tiles;
    std::string id = {};  ///< The property "ID", when not empty.
};

class TileMap {
public:
    using Layer = TileGrid<TileId>;

    explicit TileMap(Box box) : box_(box) {}

    Box box() const { return box_; }
    /// A layer of one of the names that the game knows; made on first use.
    Layer& layer(const std::string& name);
    const Layer& layer(const std::string& name) const { return layers_.at(name); }
    std::vector<MapObject>& objects(const std::string& group) { return groups_[group]; }
    const std::vector<MapObject>& objects(const std::string& group) const { return groups_.at(group); }

    /// Copies a room's layers in, as building it does in the game.
    void stamp(const TileMap& room, Tile corner);
    std::string tmx(const Tilesets& tilesets) const;

private:
    Box box_;
    std::map<std::string, Layer> layers_;
    std::map<std::string, std::vector<MapObject>> groups_;
};

}  // namespace bake::world
