// The shape of a whole ship: plated slabs for the hull, and a model for whatever is bolted on.
// Lengths are in tiles, the bow points to -x, and the keel lies along y = 0.
#pragma once

#include "tools/bake/model/Model.h"
#include "tools/bake/space/Fields.h"

namespace bake::space {

/// An outline, mirrored about the keel and raised to a deck whose edge slopes down to an upright side.
struct Slab {
    Polygon outline;  ///< The half with y >= 0.
    float bottom = 0, top = 0;
    float bevel = 1, drop = 1;  ///< How far in the slope reaches, and how far it falls.
    float grow = 0;             ///< Added all round the outline.
    bool round = false;         ///< The slope is a curve.
    Vec2 lean{};                ///< Rise for each tile along x and y, from the outline's first corner.
    Vec2 plates{};              ///< The size of a plate; 0 for no seams that way.
    float sweep = 0;            ///< How far aft a seam runs for each tile outboard.
    std::string material;
    bool windows = false;

    /// `outline` stands in when the source has none.
    static Slab read(const Source& source, const Polygon& outline = {});

    float depthAt(Vec2 point) const { return depthInside(outline, {point.x, std::abs(point.y)}, true) + grow; }
    float liftAt(Vec2 point) const { return glm::dot(lean, Vec2(point.x, std::abs(point.y)) - outline.front()); }
    float deckAt(float depth) const;
    /// No more than the distance to the slab, and negative inside it.
    float clearance(Vec3 point) const;
};

/// The fittings and materials that all ships share (content/space/kit.yaml).
struct Kit {
    Kit(const Source& source, const Palette& palette);

    const Palette& palette;
    Source base;
    std::map<std::string, Model> fittings;
};

class Design {
public:
    /// `hull` is the outline for slabs that give none.
    Design(const Source& source, const Kit& kit, const Polygon& hull = {});

    /// Adds one of the kit's fittings.
    void fit(const Source& name, const Mat4& placement);
    /// The height of the highest deck over a point; 0 where there is none.
    float deckAt(Vec2 point) const;

    std::vector<Slab> slabs;
    Model model;
    float bow = 0, stern = 0;

private:
    void readFitting(const Source& source);
    void scatterHatches(int count);

    const Kit& kit_;
};

}  // namespace bake::space
