// What all maps are made from: the floor styles, wall panels, furniture and shared model parts of content/world.
#pragma once

#include "tools/bake/model/Renderer.h"
#include "tools/bake/world/Tilesets.h"

namespace bake::world {

/// A pattern that repeats over the floor, seen from above.
struct FloorStyle {
    Image pattern;
    Color edge;  ///< A line along its border with other floors; may be clear.
};

/// A piece of furniture. Like a machine it is modelled facing y, around the middle of its footprint.
struct Prop {
    Model model;
    Tile size;
};

class Workshop {
public:
    explicit Workshop(const Bakery& bakery);

    const Palette& palette() const { return palette_; }
    const Source& walls() const { return walls_; }
    /// The materials, sub-assemblies and motions that every model may use (parts.yaml).
    const Source& parts() const { return parts_; }
    Tilesets& tilesets() { return tilesets_; }
    const Tilesets& tilesets() const { return tilesets_; }

    const FloorStyle& floor(const Source& name) const;
    const FloorStyle& foundation() const { return floors_.at("foundation"); }
    /// The marks of a named floor decal.
    Source decal(const std::string& name, const Where& where = {}) const;
    /// The furniture that a character of a grid stands for, or null.
    const Prop* prop(char mark) const;

    Model model(const Source& source) const { return Model::read(source, palette_, {parts_}); }
    /// Outlined and shadowed. A turned model faces x.
    RenderOptions renderOptions(bool turned) const;

private:
    const Palette& palette_;
    Source walls_, parts_, decals_;
    Tilesets tilesets_;
    std::map<std::string, FloorStyle> floors_;
    std::map<char, Prop> props_;
};

}  // namespace bake::world
