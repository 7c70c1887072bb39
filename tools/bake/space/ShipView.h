// A ship as one camera sees it. Its slabs are traced once and can then be painted in any number of liveries.
#pragma once

#include "tools/bake/model/Renderer.h"
#include "tools/bake/space/Design.h"
#include "tools/bake/space/Livery.h"

namespace bake::space {

class ShipView {
public:
    /// A ship that is not `underWay` shows no exhaust.
    ShipView(const Design& design, const Camera& camera, bool underWay);
    Image paint(const Livery& livery, const Palette& palette) const;

private:
    enum class Face { kDeck, kSlope, kSide };
    /// What one pixel shows of the slabs.
    struct Sample {
        const Slab* slab = nullptr;
        float depth = Rendering::kNothing;  ///< Towards the viewer, of whatever is in front: a slab or a fitting.
        Livery::Spot spot;
        Face face = Face::kDeck;
        float light = 0;  ///< The cosine.
        int shade = 0;    ///< Steps along the material's ramp.
        bool window = false;
    };

    Sample& at(int x, int y) { return samples_[size_t(y) * camera_.width + x]; }
    const Sample& at(int x, int y) const { return samples_[size_t(y) * camera_.width + x]; }
    void trace(const Slab& slab);
    Sample describe(const Slab& slab, Vec3 point) const;
    bool inShadow(int x, int y) const;
    int shadeAt(int x, int y) const;

    const Design& design_;
    Camera camera_;
    RenderOptions options_;
    Mat4 view_;
    Vec3 light_;  ///< In the picture's axes, with y down.
    std::vector<Sample> samples_;
};

}  // namespace bake::space
