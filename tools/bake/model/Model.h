#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/bake/core/Palette.h"
#include "tools/bake/core/Source.h"
#include "tools/bake/model/Pose.h"
#include "tools/bake/model/Shape.h"

namespace bake {

/// How a surface takes the light: which steps of which palette ramp it shows.
struct Material {
    Ramp ramp;
    int shade = 0;     ///< The step of a surface that faces the viewer.
    int darkest = -2;  ///< The range of steps around `shade` that light and shadow may reach.
    int lightest = 1;
    bool glow = false;    ///< Gives its own light: no shading, shadow or outline.
    bool dither = false;  ///< Blends neighbouring steps, for large curved surfaces.

    /// "steel.3", "teal.3!" for one that glows, or a map of `color` and the fields above.
    static Material read(const Source& source, const Palette& palette);
};

using Materials = std::map<std::string, Material>;
Materials readMaterials(const Source& source, const Palette& palette);

/// A list of three numbers, or one that stands for all three.
Vec3 readVec3(const Source& source, Vec3 fallback = Vec3(0));
/// A list of names, or just one.
std::vector<std::string> readNames(const Source& source);

/// A joint of a model, and what is fixed to it.
struct Part {
    enum class Role {
        kJoint,  ///< Nothing to see.
        kSolid,
        kPaint,  ///< Recolours its parent's and its siblings' surfaces where they lie inside its shape.
        kDot,    ///< A block of whole pixels whatever the scale: an eye, a rivet, a lamp.
    };

    std::string name;
    int parent = -1;  ///< Always earlier in the model's list.
    Role role = Role::kJoint;
    Mat4 placement{1};  ///< The joint in its parent's space, at rest.
    Mat4 shapePlacement{1};
    Shape shape;
    glm::ivec2 dotSize{1, 1};
    glm::ivec2 dotShift{0, 0};
    std::string material;
    std::vector<std::string> when, unless;  ///< Shown with any tag of the first and none of the second.
    bool snap = false;                      ///< Kept on whole pixels, so that it does not shimmer as it moves.
};

/// A figure, machine or ship: a tree of solids with its materials, poses and animations (docs/models.md).
struct Model {
    std::vector<Part> parts;
    Materials materials;
    std::map<std::string, Pose> poses;
    std::map<std::string, Animation> animations;

    /// Reads a model that builds on `bases`: it takes their parts, and replaces what it names again.
    static Model read(const Source& source, const Palette& palette, const std::vector<Source>& bases = {});
};

}  // namespace bake
