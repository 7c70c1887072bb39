/*
 * Breaks dots, lines and polygons into coloured quads when they are added, and sends the stored
 * quads to the draw list at each visit.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <numbers>

namespace engine {

void DrawNode::drawDot(Point center, float radius, Color color) {
    constexpr int kSides = 48;
    std::vector<Point> corners;
    for (int side = 0; side < kSides; ++side) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(side) / kSides;
        corners.push_back(center + Point{std::cos(angle), std::sin(angle)} * radius);
    }
    fillConvex(corners, color);
}

void DrawNode::drawSegment(Point from, Point to, float radius, Color color) {
    const Point along = (to - from).normalized() * radius;
    const Point across{-along.y, along.x};
    // A hexagon with pointed ends. From (0, 0) to (10, 0) with radius 1 its tips lie at (-1, 0)
    // and (11, 0), and its sides at y = -1 and y = 1.
    fillConvex({from - along, from - across, to - across, to + along, to + across, from + across}, color);
}

void DrawNode::drawPolygon(const std::vector<Point>& corners, Color fill, float borderWidth, Color border) {
    fillConvex(corners, fill);
    for (std::size_t i = 0; borderWidth > 0 && i < corners.size(); ++i) {
        drawSegment(corners[i], corners[(i + 1) % corners.size()], borderWidth, border);
    }
}

void DrawNode::fillConvex(const std::vector<Point>& corners, Color color) {
    // A fan from the first corner, two triangles to a quad.
    for (std::size_t i = 1; i + 1 < corners.size(); i += 2) {
        // Five corners give the quads 0-1-2-3 and 0-3-4-4, the last one collapsed to a triangle.
        // Fewer than three corners give none.
        quads_.push_back(
            {{corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, corners.size() - 1)]}, color});
    }
}

void DrawNode::draw(DrawList& list, const DrawContext& context) const {
    for (const Quad& quad : quads_) {
        list.addColoredQuad(context, quad.corners, {quad.color, quad.color, quad.color, quad.color});
    }
}

}  // namespace engine
