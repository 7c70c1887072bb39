#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace bake {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

/// One convex solid, centred on the origin with its axis along z. Being convex is what lets a single
/// ray test serve every kind, with any number of flat cuts.
struct Shape {
    enum class Kind { kBox, kEllipsoid, kCone, kCapsule };

    struct Hit {
        float along;  ///< In lengths of the ray's direction.
        Vec3 normal;  ///< Not normalised.
    };

    Kind kind = Kind::kBox;
    Vec3 half{};             ///< Half extents. For cones and capsules: lower radius, upper radius, half length.
    float round = 0;         ///< Radius of the edges of a box or a cone.
    std::vector<Vec4> cuts;  ///< Planes (unit normal, distance); what lies beyond one is cut away.

    Vec3 halfBounds() const;
    bool contains(Vec3 point) const;
    /// Where a ray that starts outside first meets the solid.
    std::optional<Hit> intersect(Vec3 origin, Vec3 direction) const;
};

}  // namespace bake
