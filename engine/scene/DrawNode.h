/// A node of plain shapes, kept until it is cleared.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create() { return make<DrawNode>(); }

    void drawDot(Point center, float radius, Color color);
    /// A line that reaches `radius` to either side.
    void drawSegment(Point from, Point to, float radius, Color color);
    /// The polygon must be convex; its border reaches `borderWidth` to either side of the edges.
    void drawPolygon(const std::vector<Point>& corners, Color fill, float borderWidth, Color border);
    void clear() { quads_.clear(); }

protected:
    void draw(DrawList& list, const DrawContext& context) const override;

private:
    struct Quad {
        std::array<Point, 4> corners;
        Color color;
    };
    void fillConvex(const std::vector<Point>& corners, Color color);

    std::vector<Quad> quads_;
};

}  // namespace engine
