#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/bake/model/Shape.h"

namespace bake {

/// Turns about x, then y, then z, in degrees. For a figure that faces x: a positive y leans the top forward
/// (and swings a hanging limb back), a positive x leans the top towards -y, a positive z turns x towards y.
Mat4 turnMatrix(Vec3 degrees);

/// How far one joint is from rest, in its own space.
struct JointPose {
    Vec3 move{0};
    Vec3 turn{0};
    Vec3 scale{1};  ///< 0 hides the joint and all that hangs on it.

    Mat4 matrix() const;
};

/// A model's attitude at one moment. Joints that it does not name are at rest.
struct Pose {
    std::map<std::string, JointPose> joints;
    std::set<std::string> tags;  ///< Switch on the parts that ask for them: a muzzle flash, closed eyes.

    /// Joints move evenly from one pose to the other; the tags stay those of the first.
    static Pose between(const Pose& from, const Pose& to, float fraction);
};

/// Key poses at times from 0 to 1, so that one animation can fill any number of frames.
struct Animation {
    std::map<float, Pose> keys;  ///< Never empty.
    bool loop = false;           ///< The last key leads back to the first at time 1.

    Pose at(float time) const;
    /// Frame `index` of `count`: a loop stops one frame short of its start, anything else ends on its last key.
    Pose frame(int index, int count) const;
};

}  // namespace bake
