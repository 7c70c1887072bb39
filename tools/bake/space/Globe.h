// A planet, moon or rock (content/space/globes.yaml), drawn lit from one side at any size.
#pragma once

#include "tools/bake/space/Fields.h"

namespace bake::space {

class Globe {
public:
    struct Placing {
        Vec2 centre{};  ///< In pixels.
        float radius = 1;
        Vec3 light{-0.62f, -0.5f, 0.6f};  ///< Towards the sun: right, down, and out of the picture.
        float tilt = -18;                 ///< Of the equator, in degrees clockwise.
        int seed = 0;                     ///< Added to the globe's own, to make many rocks from one.
    };

    Globe(const Source& source, const Palette& palette);
    void draw(Image& image, Placing placing) const;

private:
    /// Land, ice or cloud, lying wherever its noise is above a level.
    struct Cover {
        Ramp ramp;
        float above, scale, stretch, swirl, polar;
        bool cloud;
        int seed;
    };
    /// What the sun finds at a point.
    struct Ground {
        const Ramp* ramp;
        float tone = 0;  ///< Added to the brightness.
        bool inhabited = false;
    };

    Ground groundAt(Vec3 point, Vec3 light, int seed) const;
    void addCovers(Ground& ground, Vec3 point, Vec3 light) const;
    float craterTone(Vec3 point, Vec3 light, int seed) const;
    Color surfaceColor(Vec3 normal, const Placing& placing, int x, int y) const;
    void drawRings(Image& image, const Placing& placing) const;

    Ramp ground_, air_, veins_, rings_, lights_;  // all but the first may be empty
    std::vector<Cover> covers_;
    int seed_;
    float mottle_, relief_, bands_, craters_, lumps_, cells_, disorder_;
};

}  // namespace bake::space
