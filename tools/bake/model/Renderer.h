#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/bake/core/Image.h"
#include "tools/bake/model/Camera.h"
#include "tools/bake/model/Model.h"

namespace bake {

/// What to show of a model, and in which dress.
struct RenderOptions {
    Materials materials;               ///< Replace the model's materials of the same names.
    std::set<std::string> tags;        ///< Added to the pose's.
    std::vector<std::string> only;     ///< When not empty, just these parts and what hangs on them.
    std::vector<std::string> without;  ///< These parts and what hangs on them are left out.
    bool maskByOthers = false;         ///< Parts that are left out still hide what is behind them.
    Mat4 placement{1};                 ///< Moves or turns the whole model.
    Color outline{};                   ///< Around the silhouette; transparent for none.
    float edgeDepth = 2.5f;            ///< A part this many pixels behind another is darkened along their edge.
    bool shadows = false;              ///< Parts cast shadows on each other. Several times slower.
};

struct Rendering {
    static constexpr float kNothing = -1e9f;

    Image image;
    std::vector<float> depth;  ///< Row by row, in pixels towards the viewer; kNothing where no solid was drawn.
};

/// Draws a model as pixel art: one ray to a pixel, shaded in whole steps of the palette's ramps.
Rendering render(const Model& model, const Pose& pose, const Camera& camera, const RenderOptions& options);

}  // namespace bake
