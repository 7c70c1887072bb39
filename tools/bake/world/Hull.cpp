/*
 * Paints a ship's scenery into one screen picture the size of the map. The plating comes first,
 * then a side under its lower edges, then the fittings on top. That order matters: the sides are
 * found from the pixels visible so far, so fittings drawn earlier would get sides of their own.
 * The plating is worked out in floor units, kUnits to a tile, and the sides in screen pixels.
 */
#include "tools/bake/world/Hull.h"

#include <fmt/format.h>

#include "tools/bake/world/Marks.h"

namespace bake::world {
namespace {

// The camera puts a model's origin in the middle of this square, and drawFittings takes off half
// of it again to place the picture.
constexpr int kFittingPicture = 320;

/// A list of [thickness, colour] as one colour for each step.
std::vector<Color> readBands(const Source& list, const Brush& brush) {
    // [[2, a], [1, b]] becomes a, a, b, so callers can use a depth or height as the index.
    std::vector<Color> colors;
    for (const Source& band : list.items())
        colors.insert(colors.end(), size_t(band.at(0).integer()), brush.color(band.at(1)));
    return colors;
}

/// How many units a point lies inside a polygon; negative outside.
float depthInside(const std::vector<Vec2>& corners, Vec2 point) {
    float nearest = 1e9f;
    bool inside = false;
    Vec2 from = corners.back();
    for (const Vec2 to : corners) {
        const Vec2 edge = to - from, offset = point - from;
        // The nearest point of the edge, clamped to its two ends. Successive corners must differ,
        // as an edge of no length would divide 0 by 0.
        const Vec2 gap = offset - edge * std::clamp(glm::dot(offset, edge) / glm::dot(edge, edge), 0.f, 1.f);
        nearest = std::min(nearest, glm::dot(gap, gap));
        // Counts the edges to the right of the point; an odd number means inside. Comparing with >
        // on both ends counts a shared corner once and skips level edges, so edge.y is not 0 here.
        // In a square from 0 to 10, the point (4, 5) crosses only the edge at x = 10.
        if ((from.y > point.y) != (to.y > point.y) && offset.x < edge.x * offset.y / edge.y) inside = !inside;
        from = to;
    }
    return inside ? std::sqrt(nearest) : -std::sqrt(nearest);
}

void drawPlating(Image& screen, const Outline& outline, const Source& style, const Workshop& workshop) {
    const Image& plates = workshop.floor(style["plating"]).pattern;
    const std::vector<Color> rim = readBands(style["rim"], {workshop.palette()});
    std::vector<Vec2> corners;
    for (const Vec2 corner : outline.hull) corners.push_back(corner * float(kUnits));

    forEachTile(outline.map, [&](Tile tile) {
        const Box units = unitsOf(tile);
        const float depth = depthInside(corners, Vec2(units.x, units.y) + kUnits / 2.f);
        // A tile's corners are about 0.7 kUnits from its middle, so a tile this far out cannot
        // touch the hull. Floor tiles are plated wherever they lie.
        if (depth < -kUnits && !outline.floor[tile]) return;
        // Depth is measured again for each pixel only where the rim can reach; the added kUnits
        // covers the way from the tile's middle to its corners.
        const bool nearRim = !outline.floor[tile] && depth < float(rim.size() + kUnits);
        const Pixel at = screenOf(tile, outline.map);
        forEachTile({0, 0, kTileWidth, kTileHeight}, [&](Tile pixel) {
            if (!onDiamond(pixel.x, pixel.y)) return;
            const Pixel point = unitsAt(pixel.x, pixel.y);
            const int x = units.x + point.x, y = units.y + point.y;
            Color color = plates.get(x % plates.width(), y % plates.height());
            if (nearRim) {
                const float inside = depthInside(corners, Vec2(x, y) + Vec2(0.45f, 0.5f));
                if (inside < 0) return;
                // A depth of 2.7 takes the third colour. Where a band is invisible, the plating
                // shows through.
                if (size_t(inside) < rim.size() && rim[size_t(inside)].visible()) color = rim[size_t(inside)];
            }
            screen.set(at.x + pixel.x, at.y + pixel.y, color);
        });
    });
}

/// Hangs the ship's side under every lower edge of the plating.
void drawSides(Image& screen, const Source& style, const Palette& palette) {
    const std::vector<Color> lit = readBands(style["side"], {palette});
    const std::vector<Color> shaded = readBands(style["side"], {palette, "steel", -1});
    // Edges are looked up in this copy, or the side pixels just drawn would count as plating.
    const Image top = screen;
    forEachTile(top.box(), [&](Tile edge) {
        if (!top.get(edge.x, edge.y).visible() || top.get(edge.x, edge.y + 1).visible()) return;
        // An edge that falls to the right, steeply or gently, faces the light.
        const bool falls = top.get(edge.x + 4, edge.y + 1).visible() || top.get(edge.x + 12, edge.y + 1).visible();
        const std::vector<Color>& side = falls ? lit : shaded;
        for (int down = 1; down <= int(side.size()) && !top.get(edge.x, edge.y + down).visible(); ++down) {
            screen.set(edge.x, edge.y + down, side[size_t(down - 1)]);
        }
    });
}

void drawFittings(Image& screen, const Outline& outline, const Source& models, const Workshop& workshop) {
    std::vector<Outline::Fitting> fittings = outline.fittings;
    // A smaller x + y lies higher on the screen, so nearer fittings are drawn over those behind
    // them.
    std::stable_sort(fittings.begin(), fittings.end(),
                     [](auto& a, auto& b) { return a.at.x + a.at.y < b.at.x + b.at.y; });
    const Camera camera = Camera::onTiles(kFittingPicture, kFittingPicture, Vec2(kFittingPicture) / 2.0f);
    std::map<std::string, Image> pictures;
    for (const auto& [name, at] : fittings) {
        if (!models.has(name.text())) name.fail(fmt::format("there is no fitting \"{}\"", name.text()));
        Image& picture = pictures[name.text()];
        // An empty picture means that the model has not been drawn yet; each model is rendered
        // once for all its fittings.
        if (picture.box().empty())
            picture = render(workshop.model(models[name.text()]), {}, camera, workshop.renderOptions(false)).image;
        // Adding the map's height keeps x from going negative: the map's corner (0, h) lands at x
        // = 0.
        const Vec2 onScreen{(at.x - at.y + float(outline.map.h)) * kTileWidth / 2, (at.x + at.y) * kTileHeight / 2};
        screen.draw(picture, int(onScreen.x) - kFittingPicture / 2, int(onScreen.y) - kFittingPicture / 2);
    }
}

}  // namespace

Image drawHull(const Outline& outline, const Source& style, const Workshop& workshop) {
    Image screen = screenCanvas(outline.map);
    drawPlating(screen, outline, style, workshop);
    drawSides(screen, style, workshop.palette());
    drawFittings(screen, outline, style["fittings"], workshop);
    return screen;
}

}  // namespace bake::world
