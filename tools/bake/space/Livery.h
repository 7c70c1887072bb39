// A ship's paint scheme: its materials, and the marks that are painted over its hull.
#pragma once

#include "tools/bake/model/Model.h"
#include "tools/bake/space/Fields.h"

namespace bake::space {

class Livery {
public:
    /// A point of a hull.
    struct Spot {
        Vec3 at{};
        float along = 0;  ///< From 0 at the bow to 1 at the stern.
        float depth = 0;  ///< Tiles in from its slab's edge.
        float plate = 0;  ///< In [0, 1), the same all over one plate.
    };

    /// `base` gives the materials that the source leaves out.
    Livery(const Source& source, const Source& base, const Palette& palette);

    const Materials& materials() const { return materials_; }
    const Material& hullAt(const Spot& spot) const;

private:
    /// `point` is in units of the mark's size: aft along the swept line, and outboard.
    using Pattern = bool (*)(Vec2 point, const Spot& spot);
    struct Mark {
        Pattern pattern;
        Material material;
        float size, sweep;
        Vec2 along, across, depth;  // the ranges within which it lies
    };

    static Pattern patternNamed(const Source& name);

    Materials materials_;
    std::vector<Mark> marks_;
};

}  // namespace bake::space
