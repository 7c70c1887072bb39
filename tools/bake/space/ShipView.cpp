/*
 * Turns a ship's slabs into pixels in two stages. Construction renders the fittings for their
 * depths, traces the slabs against them and settles a light step for pixels that show a slab; none
 * of this depends on paint. Painting then renders the fittings again in a livery's materials and
 * colours the slab pixels from the stored samples. The samples point into the design, which must
 * outlive the view.
 */
#include "tools/bake/space/ShipView.h"

#include <algorithm>
#include <cmath>

namespace bake::space {
namespace {

/// Where the light's cosine passes from one step of a ramp to the next; the lowest step is two below the shade.
constexpr std::array<float, 4> kLightSteps{-0.3f, 0.3f, 0.78f, 0.955f};
constexpr float kTouch = 0.015f;    ///< Tiles from a slab at which a ray has arrived.
constexpr float kLedge = 3;         ///< Pixels by which something must stand out to get a dark edge.
constexpr int kLongestShadow = 40;  ///< Pixels.
constexpr float kWindowPitch = 1.7f;
/// Exhaust is rendered in this colour, which no palette has, and then shaded by how far inside it a pixel lies.
constexpr Color kExhaustMask{1, 2, 3, 255};

// Brightness grows with the distance to the nearest pixel outside the exhaust: 0.25 at its edge
// and 1 from six pixels in.
void shadeExhaust(Image& image, const Ramp& ramp) {
    constexpr int kReach = 6;
    // Distances are read from a copy, since shading overwrites the mask colour they depend on.
    const Image mask = image;
    forEachPixel(image.box(), [&](int x, int y) {
        if (mask.get(x, y) != kExhaustMask) return;
        int nearest = kReach * kReach;
        forEachPixel({-kReach, -kReach, 2 * kReach + 1, 2 * kReach + 1}, [&](int dx, int dy) {
            if (mask.get(x + dx, y + dy) != kExhaustMask) nearest = std::min(nearest, dx * dx + dy * dy);
        });
        image.set(x, y, banded(ramp, 0.1f + 0.9f * std::sqrt(float(nearest)) / kReach, x, y));
    });
}

}  // namespace

ShipView::ShipView(const Design& design, const Camera& camera, bool underWay)
    : design_(design),
      camera_(camera),
      view_(camera.view()),
      light_(glm::normalize(camera.light * Vec3(1, -1, 1))),
      samples_(size_t(camera.width) * camera.height) {
    // The options are kept, so that painting draws the same fittings as are measured here.
    if (underWay) options_.tags = {"under_way"};
    const Rendering fittings = render(design.model, {}, camera, options_);
    options_.shadows = true;
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i].depth = fittings.depth[i];
    for (const Slab& slab : design.slabs) trace(slab);
    // Shading reads neighbours and distant depths, so it waits until the slabs are all traced. The
    // outermost pixels lack a neighbour and keep shade 0.
    forEachPixel(fittings.image.box().inset(1), [&](int x, int y) {
        if (at(x, y).slab) at(x, y).shade = shadeAt(x, y);
    });
}

void ShipView::trace(const Slab& slab) {
    Vec2 low(1e9f), high(-1e9f), heights(1e9f, -1e9f);
    for (const Vec2 corner : slab.outline) {
        const Vec2 range = Vec2(slab.bottom, slab.top) + slab.liftAt(corner);
        heights = {std::min(heights.x, range.x), std::max(heights.y, range.y)};
        // Four projections per corner: both heights, on both sides of the keel, since an outline
        // describes one side and is mirrored.
        for (int i = 0; i < 4; ++i) {
            const Vec2 pixel(view_ * Vec4(corner.x, i < 2 ? corner.y : -corner.y, range[i % 2], 1));
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
    }
    const float margin = 2 + std::max(slab.grow, 0.f) * camera_.scale;
    const glm::ivec2 from = glm::max(glm::ivec2(low - margin), 0);
    const glm::ivec2 to = glm::min(glm::ivec2(high + margin), glm::ivec2(camera_.width, camera_.height));
    const Mat4 toModel = glm::inverse(view_);
    // The inverse view's third column points at the viewer, so its opposite runs into the picture.
    const Vec3 ray = -glm::normalize(Vec3(toModel[2]));

    forEachPixel({from.x, from.y, to.x - from.x, to.y - from.y}, [&](int x, int y) {
        Vec3 point(toModel * Vec4(Vec2(x, y) + 0.5f, 0, 1));
        // Slides the start along the ray to just above the slab's highest point. With the top at
        // 10 and ray.z at -0.5, a point at height 0 moves back by about 20. The camera must look
        // down, or the walk below would not descend.
        point += ray * ((heights.y + kTouch - point.z) / ray.z);
        // The clearance is a distance the ray can travel without hitting the slab, so it is used
        // as the next step. It must not exceed the true distance, or thin parts would be skipped.
        while (point.z > heights.x) {
            const float clearance = slab.clearance(point);
            if (clearance < kTouch) {
                // Fittings and earlier slabs keep the pixel unless this slab is nearer.
                if ((view_ * Vec4(point, 1)).z > at(x, y).depth) at(x, y) = describe(slab, point);
                return;
            }
            point += ray * clearance;
        }
    });
}

ShipView::Sample ShipView::describe(const Slab& slab, Vec3 point) const {
    constexpr float kNudge = 0.05f;
    const Vec2 ground(point);
    const auto gradient = [&](auto field) {
        const Vec2 dx(kNudge, 0), dy(0, kNudge);
        return Vec2(field(ground + dx) - field(ground - dx), field(ground + dy) - field(ground - dy)) / (2 * kNudge);
    };
    const auto deck = [&](Vec2 place) { return slab.deckAt(slab.depthAt(place)) + slab.liftAt(place); };

    Sample sample;
    sample.slab = &slab;
    sample.depth = (view_ * Vec4(point, 1)).z;
    const float depth = slab.depthAt(ground), belowDeck = deck(ground) - point.z;
    Vec3 normal;
    // At the very edge and clearly below the deck, this is a wall; the second test keeps the
    // deck's rim out.
    if (depth < kTouch && belowDeck > kNudge) {
        sample.face = Face::kSide;
        // Depth grows inwards, so its reversed gradient points out of the hull; the 0.1 tips the
        // wall slightly upwards.
        normal = Vec3(-gradient([&](Vec2 place) { return slab.depthAt(place); }), 0.1f);
        // Windows are counted along whichever axis the wall runs. Just over half of each pitch is
        // glass, and one opening in six stays blank.
        const float way = (std::abs(normal.y) > std::abs(normal.x) ? point.x : point.y) / kWindowPitch;
        const int window = int(std::floor(way));
        sample.window = slab.windows && belowDeck > 0.55f && belowDeck < 1.1f && glm::fract(way) < 0.55f &&
                        (window % 6 + 6) % 6 != 0;
    } else {
        sample.face = depth < slab.bevel && !slab.round ? Face::kSlope : Face::kDeck;
        normal = Vec3(-gradient(deck), 1);
    }
    sample.light = glm::dot(glm::normalize(Mat3(view_) * normal), light_);

    // Plates lie like bricks, in rows along the keel; a side has two courses of its own.
    const float outboard = std::abs(point.y);
    // Rounding makes row 0 straddle the keel: with rows 4 wide it spans 2 tiles either way, and
    // row 1 runs from 2 to 6.
    int row = slab.plates.y > 0 && sample.face == Face::kDeck ? int(std::lround(outboard / slab.plates.y)) : -1;
    if (sample.face == Face::kSide && slab.windows && belowDeck > 1.7f) row = -2;
    // A random offset for the row staggers its seams against the next row's.
    const float aft = slab.plates.x > 0 ? (point.x - outboard * slab.sweep) / slab.plates.x + chance(row, 1) : 0;
    // Outer deck rows draw different plates on the two sides of the keel, while row 0 is shared so
    // that no seam splits it.
    sample.spot = {point, (point.x - design_.bow) / (design_.stern - design_.bow), depth,
                   chance(int(std::floor(aft)), row, int(slab.top * 8) + (row > 0 && point.y > 0))};
    return sample;
}

/// Walks towards the light over the picture's own depths, which is enough for the short shadows on a deck.
bool ShipView::inShadow(int x, int y) const {
    // Smaller differences are the surface's own slope. Larger ones count as something high above,
    // which casts no shadow here.
    constexpr float kBias = 1.6f, kThickness = 14;
    Vec3 point(Vec2(x, y) + 0.5f, at(x, y).depth);
    for (int step = 0; step < kLongestShadow; ++step) {
        point += light_;
        if (point.x < 0 || point.y < 0) break;
        const float over = at(int(point.x), int(point.y)).depth - point.z;
        if (over > kBias && over < kThickness) return true;
    }
    return false;
}

int ShipView::shadeAt(int x, int y) const {
    const Sample& sample = at(x, y);
    // A checkerboard nudge softens the steps between shades on round slabs.
    const float light = sample.light + (sample.slab->round ? ((x + y) % 2 ? 0.025f : -0.025f) : 0);
    int shade = -2;
    // A cosine of 0.5 passes two bounds and gives 0; the full range is -2 to 2.
    for (const float bound : kLightSteps) shade += light > bound;
    if (sample.face == Face::kSide) {
        const float aboveBottom = sample.spot.at.z - sample.slab->liftAt(Vec2(sample.spot.at)) - sample.slab->bottom;
        // Walls never rise above the plain shade, and the lowest 1.2 tiles of a slab that reaches
        // below 0 are a step darker.
        shade = std::min(shade, 0) - (sample.slab->bottom < 0 && aboveBottom < 1.2f);
    }
    // Shadow takes 2 and 1 to 0, and 0 to -1; darker pixels are left alone.
    if (shade >= 0 && inShadow(x, y)) shade = std::min(shade - 1, 0);

    for (const Sample* other : {&at(x + 1, y), &at(x - 1, y), &at(x, y + 1), &at(x, y - 1)}) {
        // A dark edge around whatever stands in front, fittings included, as they carry no slab.
        if (other->slab != sample.slab && other->depth - sample.depth > kLedge) return std::min(shade, 0) - 2;
    }
    const Sample &above = at(x, y - 1), &below = at(x, y + 1);
    if (above.slab && above.slab != sample.slab && above.depth - sample.depth > -kLedge) return std::min(shade, 0) - 1;
    // Relies on the order of Face, from deck through slope to side.
    if (below.slab == sample.slab && below.face > sample.face) return shade + 1;  // a corner that catches the light
    const auto seam = [&](const Sample& other) {
        return other.slab == sample.slab && other.face == sample.face && other.spot.plate != sample.spot.plate;
    };
    // Adjacent pixels with different plate numbers mark a seam, which is a step darker.
    return shade - (seam(below) || (sample.face == Face::kSide && seam(at(x + 1, y))));
}

Image ShipView::paint(const Livery& livery, const Palette& palette) const {
    RenderOptions options = options_;
    options.materials = livery.materials();
    // A flat mask colour lets the exhaust be found again once rendered.
    options.materials.at("exhaust").ramp = {{kExhaustMask}};
    Image image = render(design_.model, {}, camera_, options).image;

    const Material& lamp = livery.materials().at("lamp");
    const Material& hull = livery.materials().at("hull");
    forEachPixel(image.box(), [&](int x, int y) {
        const Sample& sample = at(x, y);
        // Fittings and empty space keep what the renderer drew.
        if (!sample.slab) return;
        const std::string& name = sample.slab->material;
        const Material& material = sample.window    ? lamp
                                   : name == "hull" ? livery.hullAt(sample.spot)
                                                    : livery.materials().at(name);
        // Bare hull takes every highlight; the top of a ramp would bleach a painted mark to another hue.
        const int shade = &material == &hull ? sample.shade : std::min(sample.shade, material.lightest);
        // Glowing materials ignore light and shadow.
        image.set(x, y, material.ramp[material.shade + (material.glow ? 0 : shade)]);
    });

    Image solid = image;
    // The exhaust is cleared before inking, so that the hull gets an outline and the flame does
    // not. The shaded picture then goes on top.
    solid.recolor([](Color color) { return color == kExhaustMask ? kClear : color; });
    solid.outline(palette.color("ink"));
    shadeExhaust(image, livery.materials().at("exhaust").ramp);
    solid.draw(image, 0, 0);
    return solid;
}

}  // namespace bake::space
