/*
 * Turns pictures and coloured quads into four vertices each, in window points, and groups them
 * into batches that a renderer can draw with one state. Both add methods place the corners, drop
 * what cannot show, push the vertices and only then call countQuad, which relies on that order.
 * The clip stack decides what is in view and what a batch is cut to, so a frame has to start with
 * reset, which lays the window at its bottom.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {
namespace {

Color premultiplied(Color color) {
    // The factor of 255 for alpha keeps it from being multiplied by itself.
    return color * Color(color.a, color.a, color.a, 255);
}

/// Upright pictures lie on whole points; between them, nearest sampling would drop and double rows of texels.
/// The bias keeps an edge that is exactly halfway from flickering with rounding errors.
Point snapped(Point p) {
    // 10.5 and 10.4999 both land on 11, while 10.48 stays at 10.
    return {std::floor(p.x + 0.51f), std::floor(p.y + 0.51f)};
}

}  // namespace

void DrawList::reset(Size window) {
    vertices_.clear();
    batches_.clear();
    clips_.assign(1, Rect({}, window));
}

void DrawList::addPicture(const DrawContext& context, const Texture& texture, const Rect& source,
                          const Rect& destination, Flips flips) {
    const Transform& toWindow = context.transform;
    std::array corners{toWindow.apply(destination.origin),
                       toWindow.apply(Point{destination.maxX(), destination.minY()}),
                       toWindow.apply(Point{destination.maxX(), destination.maxY()}),
                       toWindow.apply(Point{destination.minX(), destination.maxY()})};
    if (context.color.a == 0 || !isInView(corners)) return;
    if (toWindow.b == 0 && toWindow.c == 0) {
        for (Point& corner : corners) corner = snapped(corner);
    }

    // Each corner as fractions of the picture, from its top left.
    constexpr std::array<Point, 4> kFractions{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
    const Size texels = texture.getPixelSize();
    const Color color = premultiplied(context.color);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Point at{flips.x ? 1 - kFractions[i].x : kFractions[i].x, flips.y ? 1 - kFractions[i].y : kFractions[i].y};
        // The lookup goes from the destination back to the picture, so the swap that comes first
        // for the picture comes last here. With only diagonal set, the first corner's (0, 1)
        // becomes (1, 0), the picture's top right.
        if (flips.diagonal) std::swap(at.x, at.y);
        const Point texel = source.origin + source.size.at(at.x, at.y);
        vertices_.push_back({corners[i].x, corners[i].y, context.depth, texel.x / texels.width, texel.y / texels.height,
                             context.alphaTest, color});
    }
    // A custom shader may put out any alpha, so its quads are blended whatever the texture holds.
    countQuad(&texture, context.shader, texture.isOpaque() && color.a == 255 && !context.shader);
}

void DrawList::addColoredQuad(const DrawContext& context, const std::array<Point, 4>& corners,
                              const std::array<Color, 4>& colors) {
    std::array<Point, 4> placed;
    for (std::size_t i = 0; i < corners.size(); ++i) placed[i] = context.transform.apply(corners[i]);
    const bool shows = std::any_of(colors.begin(), colors.end(), [&](Color c) { return (c * context.color).a > 0; });
    if (!shows || !isInView(placed)) return;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        vertices_.push_back(
            {placed[i].x, placed[i].y, context.depth, 0, 0, 0, premultiplied(colors[i] * context.color)});
    }
    countQuad(nullptr, nullptr, false);
}

Rect DrawList::visibleRect(const DrawContext& context) const {
    return context.transform.inverted().apply(view());
}

void DrawList::pushClip(const Rect& windowRect) {
    clips_.push_back(view().intersection(windowRect));
}

// Needs a matching pushClip: view() reads the last entry, so the window's own rectangle has to
// stay.
void DrawList::popClip() {
    clips_.pop_back();
}

bool DrawList::isInView(const std::array<Point, 4>& c) const {
    const Rect& area = view();
    return std::max({c[0].x, c[1].x, c[2].x, c[3].x}) > area.minX() &&
           std::min({c[0].x, c[1].x, c[2].x, c[3].x}) < area.maxX() &&
           std::max({c[0].y, c[1].y, c[2].y, c[3].y}) > area.minY() &&
           std::min({c[0].y, c[1].y, c[2].y, c[3].y}) < area.maxY();
}

void DrawList::countQuad(const Texture* texture, const ShaderProgram* shader, bool opaque) {
    const auto clip = clips_.size() > 1 ? std::optional(view()) : std::nullopt;
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == texture && last.shader == shader && last.clip == clip) {
            // One quad that needs blending makes the whole batch blend.
            last.opaque = last.opaque && opaque;
            ++last.quadCount;
            return;
        }
    }
    // The quad's vertices are already in: with 12 of them, 12 / 4 - 1 makes it quad 2, counted
    // from 0.
    batches_.push_back({texture, shader, clip, opaque, vertices_.size() / 4 - 1, 1});
}

}  // namespace engine
