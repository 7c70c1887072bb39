/// One frame's quads in drawing order. Neighbours with one texture and state share a draw call.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class ShaderProgram;
class Texture;

/// Where a node draws: what it has inherited from its ancestors and added itself.
struct DrawContext {
    Transform transform;  // node space to window points
    float depth = 0;
    Color color;          // the node's own, seen through what cascades onto it
    float alphaTest = 0;  // texels with at most this alpha are cut out
    const ShaderProgram* shader = nullptr;
};

class DrawList {
public:
    struct Vertex {
        float x, y, z;
        float u, v, alphaTest;
        Color color;  // premultiplied
    };
    struct Batch {
        const Texture* texture = nullptr;  // null draws plain colour
        const ShaderProgram* shader = nullptr;
        std::optional<Rect> clip;
        bool opaque = false;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
    };
    struct Flips {
        bool x = false;
        bool y = false;
        bool diagonal = false;  // swaps the picture's axes, before the other two
    };

    void reset(Size window);

    /// Draws `source` (texels, from the top left) over `destination` (node space). Quads outside the view are dropped.
    void addPicture(const DrawContext& context, const Texture& texture, const Rect& source, const Rect& destination,
                    Flips flips);
    /// Corners in node space, anticlockwise; a triangle repeats its last one.
    void addColoredQuad(const DrawContext& context, const std::array<Point, 4>& corners,
                        const std::array<Color, 4>& colors);

    /// What can still be seen, in the node's space: for skipping whole rows of tiles.
    Rect visibleRect(const DrawContext& context) const;
    void pushClip(const Rect& windowRect);
    void popClip();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    const Rect& view() const { return clips_.back(); }
    bool isInView(const std::array<Point, 4>& corners) const;
    void countQuad(const Texture* texture, const ShaderProgram* shader, bool opaque);

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Rect> clips_;  // the window, then each pushed rectangle cut by those before
};

}  // namespace engine
