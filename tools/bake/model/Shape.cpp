/*
 * Describes solids as functions that are negative inside, with a gradient that serves as the
 * surface normal. Each kind has its own field, the cuts are applied on top, and both the inside
 * test and the ray search read the result. The fields have to stay convex, because the ray search
 * relies on it.
 */
#include "tools/bake/model/Shape.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr float kSurface = 0.01f;
constexpr float kTiny = 1e-6f;
constexpr int kMaxSteps = 24;

/// A convex function that is negative inside a solid, and its gradient.
struct Field {
    float value;
    Vec3 gradient;
};

Field boxField(const Shape& shape, Vec3 p) {
    const Vec3 side{std::copysign(1.f, p.x), std::copysign(1.f, p.y), std::copysign(1.f, p.z)};
    // Measured from a core box that is smaller by `round`. With a half size of 4 and a round of 1,
    // the point (5, 5, 0) is 2 beyond the core on x and y, so its value is 2.83 - 1 = 1.83.
    const Vec3 beyond = p * side - shape.half + shape.round;
    if (shape.round > 0) {
        const Vec3 outside = glm::max(beyond, 0.f);
        const float distance = glm::length(outside);
        if (distance > kTiny) return {distance - shape.round, outside * side / distance};
    }
    const int axis = beyond.z >= std::max(beyond.x, beyond.y) ? 2 : beyond.y >= beyond.x ? 1 : 0;
    Vec3 gradient{};
    gradient[axis] = side[axis];
    return {beyond[axis] - shape.round, gradient};
}

Field ellipsoidField(const Shape& shape, Vec3 p) {
    const float least = std::min({shape.half.x, shape.half.y, shape.half.z});
    const Vec3 unit = p / shape.half;
    const float radius = std::max(glm::length(unit), kTiny);
    // Not a true distance, but value and gradient agree: for half sizes 4, 2, 2 and a point at x =
    // 6, the value 1 over the gradient 0.5 gives the real gap of 2.
    return {(radius - 1) * least, unit / shape.half * (least / radius)};
}

Field coneField(const Shape& shape, Vec3 p) {
    const float radius = std::max(std::sqrt(p.x * p.x + p.y * p.y), kTiny);
    const float slope = (shape.half.y - shape.half.x) / (2 * shape.half.z);
    const float lean = 1 / std::sqrt(1 + slope * slope);
    // `half.x` is the radius at the low z end and `half.y` at the high one. `lean` turns the gap
    // measured across the axis into one at right angles to the sloping wall.
    const Field wall{(radius - shape.half.x - slope * (p.z + shape.half.z)) * lean + shape.round,
                     Vec3{p.x / radius, p.y / radius, -slope} * lean};
    const Field cap{std::abs(p.z) - shape.half.z + shape.round, {0, 0, std::copysign(1.f, p.z)}};
    if (shape.round > 0 && wall.value > kTiny && cap.value > kTiny) {
        const float distance = std::sqrt(wall.value * wall.value + cap.value * cap.value);
        return {distance - shape.round, (wall.gradient * wall.value + cap.gradient * cap.value) / distance};
    }
    const Field& nearer = wall.value > cap.value ? wall : cap;
    return {nearer.value - shape.round, nearer.gradient};
}

/// The hull of two balls: the nearest of the balls that lie between them gives the distance.
Field capsuleField(const Shape& shape, Vec3 p) {
    // The limit keeps the root below above zero when one ball would swallow the other.
    const float growth = std::clamp((shape.half.y - shape.half.x) / (2 * shape.half.z), -0.99f, 0.99f);
    const float radius = std::sqrt(p.x * p.x + p.y * p.y);
    const float z = std::clamp(p.z + radius * growth / std::sqrt(1 - growth * growth), -shape.half.z, shape.half.z);
    const Vec3 away{p.x, p.y, p.z - z};
    const float distance = std::max(glm::length(away), kTiny);
    return {distance - shape.half.x - growth * (z + shape.half.z), away / distance};
}

Field fieldAt(const Shape& shape, Vec3 p) {
    Field field{};
    switch (shape.kind) {
        case Shape::Kind::kBox: field = boxField(shape, p); break;
        case Shape::Kind::kEllipsoid: field = ellipsoidField(shape, p); break;
        case Shape::Kind::kCone: field = coneField(shape, p); break;
        case Shape::Kind::kCapsule: field = capsuleField(shape, p); break;
    }
    for (const Vec4& cut : shape.cuts) {
        const float beyond = glm::dot(Vec3(cut), p) - cut.w;
        // Taking the larger value keeps only what lies behind the cutting plane, and the result
        // stays convex.
        if (beyond > field.value) field = {beyond, Vec3(cut)};
    }
    return field;
}

}  // namespace

Vec3 Shape::halfBounds() const {
    if (kind == Kind::kBox || kind == Kind::kEllipsoid) return half;
    const float radius = std::max(half.x, half.y);
    // A capsule's `half.z` ends at the centres of its balls: half sizes 1, 2, 5 give bounds 2, 2,
    // 7.
    return {radius, radius, half.z + (kind == Kind::kCapsule ? radius : 0)};
}

bool Shape::contains(Vec3 point) const {
    return fieldAt(*this, point).value <= 0;
}

// Newton's steps on a convex function never pass its first root, and once it stops falling there is none.
std::optional<Shape::Hit> Shape::intersect(Vec3 origin, Vec3 direction) const {
    float along = 0;
    for (int step = 0; step < kMaxSteps; ++step) {
        const Field field = fieldAt(*this, origin + direction * along);
        // An origin already inside is a hit at 0, so callers that want the true surface must start
        // outside. `along` counts lengths of `direction`, which need not be 1.
        if (field.value < kSurface) return Hit{along, field.gradient};
        const float fall = -glm::dot(field.gradient, direction);
        if (fall < kTiny) break;
        // Stopping just short of a flat face keeps that face, not a neighbour, the one that gives the normal.
        along += (field.value - kSurface / 2) / fall;
    }
    return std::nullopt;
}

}  // namespace bake
