/*
 * Works out where rectangles overlap, and carries points and rectangles through an affine
 * transform and back.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& other) const {
    const Point low{std::max(minX(), other.minX()), std::max(minY(), other.minY())};
    const Point high{std::min(maxX(), other.maxX()), std::min(maxY(), other.maxY())};
    // Edges that only touch pass this test and give a zero width or height.
    if (high.x < low.x || high.y < low.y) return {low, {}};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Transform::apply(const Rect& rect) const {
    const Point p = apply(rect.origin);
    const Point q = apply(Point{rect.maxX(), rect.minY()});
    const Point r = apply(Point{rect.minX(), rect.maxY()});
    const Point s = apply(Point{rect.maxX(), rect.maxY()});
    // A rotation or mirroring can make any corner the extreme one, so all four are compared.
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {left, bottom, right - left, top - bottom};
}

Transform Transform::inverted() const {
    const float determinant = a * d - b * c;
    // Something scaled to nothing contains no point: map everything far outside it.
    if (determinant == 0) return {0, 0, 0, 0, -1e6f, -1e6f};
    const float k = 1 / determinant;
    // The offset is undone too: scale 2 with tx 10 inverts to scale 0.5 with tx -5, so 14 goes
    // back to 2.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
