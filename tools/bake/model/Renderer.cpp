/*
 * Turns a posed model into pixels and depths. The part tree is first flattened into a list of
 * shapes in picture space, where x and y are pixels and a larger z is nearer the viewer. A canvas
 * then fills one sample per pixel and picks colours only once the samples are settled, since edges
 * and outlines depend on neighbouring pixels. Samples point into the canvas's own list of parts,
 * so that list must not change once drawing has begun.
 */
#include "tools/bake/model/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bake {
namespace {

/// Where the light's cosine passes from one step of a ramp to the next; the lowest step is two below the shade.
constexpr std::array<float, 4> kLightSteps{-0.42f, 0.22f, 0.80f, 0.965f};
constexpr int kLowestStep = -2;
constexpr float kDitherWidth = 0.07f;
constexpr float kDotReach = 1.6f;   ///< Pixels that a dot may lie under a surface and still show.
constexpr float kShadowLift = 1.f;  ///< Pixels above a surface from which the light is looked for.
constexpr float kVanished = 1e-6f;  ///< The volume scale below which a part counts as hidden.
constexpr int kNeighbours[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

/// A rectangle of pixels; `high` is just outside it.
struct Area {
    // Starts inside out, so the first area included replaces both corners, and an area that
    // includes nothing visits no pixel.
    glm::ivec2 low{1 << 20}, high{-(1 << 20)};

    void include(const Area& other) {
        low = glm::min(low, other.low);
        high = glm::max(high, other.high);
    }
    Area within(const Area& other) const { return {glm::max(low, other.low), glm::min(high, other.high)}; }
    Area grown() const { return {low - 1, high + 1}; }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) visit(x, y);
        }
    }
};

/// A part in picture space.
struct Placed {
    const Part* part = nullptr;
    const Material* material = nullptr;
    int index = 0;
    bool drawn = false;  ///< Otherwise it only masks.
    Mat4 toLocal{1};
    Vec3 centre{};
    Vec3 reach{};  ///< Half its extent along each axis of the picture.

    Area area() const {
        return {glm::ivec2(glm::floor(Vec2(centre - reach))), glm::ivec2(glm::ceil(Vec2(centre + reach)))};
    }
    Vec3 local(Vec3 point) const { return Vec3(toLocal * Vec4(point, 1)); }
};

/// What one pixel shows.
struct Sample {
    const Placed* solid = nullptr;
    const Material* material = nullptr;
    float depth = Rendering::kNothing;
    Vec3 normal{};
    bool dot = false;

    bool drawn() const { return solid && solid->drawn; }
};

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool switchedOn(const Part& part, const Pose& pose, const RenderOptions& options) {
    const auto tagged = [&](const std::string& tag) { return pose.tags.count(tag) || options.tags.count(tag); };
    return (part.when.empty() || std::any_of(part.when.begin(), part.when.end(), tagged)) &&
           std::none_of(part.unless.begin(), part.unless.end(), tagged);
}

Placed place(const Part& part, const Mat4& joint) {
    const Mat4 toPicture = joint * part.shapePlacement;
    Placed placed;
    placed.part = &part;
    placed.toLocal = glm::inverse(toPicture);
    placed.centre = Vec3(toPicture[3]);
    const Vec3 bounds = part.shape.halfBounds();
    // The extent of a turned box: half sizes 2 and 1, turned by 45 degrees in the picture, reach
    // 0.707 * 2 + 0.707 * 1 = 2.12 along x.
    for (int axis = 0; axis < 3; ++axis) placed.reach += glm::abs(Vec3(toPicture[axis])) * bounds[axis];
    return placed;
}

std::vector<Placed> placeParts(const Model& model, const Pose& pose, const Camera& camera,
                               const RenderOptions& options) {
    struct Joint {
        Mat4 toPicture{1};
        bool present = false, chosen = false, dropped = false;
    };
    const Joint root{camera.view() * options.placement, true, options.only.empty(), false};
    std::vector<Joint> joints(model.parts.size());
    std::vector<Placed> placed;

    // One pass is enough because a parent comes before its children. A part skipped here keeps
    // `present` false, which also skips all that hangs on it.
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const Part& part = model.parts[i];
        const Joint& parent = part.parent < 0 ? root : joints[part.parent];
        if (!parent.present || !switchedOn(part, pose, options)) continue;

        Mat4 matrix = parent.toPicture * part.placement;
        if (const auto posed = pose.joints.find(part.name); posed != pose.joints.end()) {
            matrix *= posed->second.matrix();
        }
        // Must come before `place`, which inverts the matrix. A scale of 0.005 on every axis
        // leaves a volume of 1.25e-7 and counts as hidden.
        if (std::abs(glm::determinant(Mat3(matrix))) < kVanished) continue;
        // Rounded before it is stored, so the children follow the snapped joint.
        if (part.snap) matrix[3] = glm::round(matrix[3]);
        joints[i] = {matrix, true, parent.chosen || listed(options.only, part.name),
                     parent.dropped || listed(options.without, part.name)};

        const bool drawn = joints[i].chosen && !joints[i].dropped;
        const bool masks = options.maskByOthers && part.role == Part::Role::kSolid;
        if (part.role == Part::Role::kJoint || !(drawn || masks)) continue;
        const auto replaced = options.materials.find(part.material);
        Placed& entry = placed.emplace_back(place(part, matrix));
        // Points into the options or the model, so both must outlive the list. A material that
        // neither of them names makes `at` throw.
        entry.material = replaced != options.materials.end() ? &replaced->second : &model.materials.at(part.material);
        entry.index = static_cast<int>(i);
        entry.drawn = drawn;
    }
    return placed;
}

/// One rendering in progress. It keeps samples only for the area that the drawn parts can touch.
class Canvas {
public:
    Canvas(std::vector<Placed> parts, const Camera& camera, const RenderOptions& options)
        : parts_(std::move(parts)), camera_(camera), options_(options) {
        light_ = glm::normalize(camera.light * Vec3(1, -1, 1));
        for (const Placed& placed : parts_) {
            // Masks and paint show nothing of their own, so they do not widen the area.
            if (!placed.drawn || placed.part->role == Part::Role::kPaint) continue;
            area_.include(placed.part->role == Part::Role::kDot ? dotArea(placed) : placed.area());
        }
        // The extra pixel on each side leaves room for the outline.
        area_ = area_.grown().within({{0, 0}, {camera.width, camera.height}});
        const glm::ivec2 size = glm::max(area_.high - area_.low, 0);
        samples_.resize(static_cast<size_t>(size.x) * size.y);
    }

    Rendering finish() {
        forEachPart(Part::Role::kSolid, &Canvas::traceSolid);
        // Paint needs the depths that the solids left, and goes before the dots so that a dot on
        // the same joint keeps its own colour.
        forEachPart(Part::Role::kPaint, &Canvas::applyPaint);
        forEachPart(Part::Role::kDot, &Canvas::stampDot);

        Rendering result{Image(camera_.width, camera_.height), {}};
        result.depth.assign(static_cast<size_t>(camera_.width) * camera_.height, Rendering::kNothing);
        area_.forEach([&](int x, int y) {
            const Sample& sample = at(x, y);
            if (sample.drawn()) {
                result.image.set(x, y, colorAt(x, y));
                result.depth[static_cast<size_t>(y) * camera_.width + x] = sample.depth;
            } else if (options_.outline.visible() && onOutline(x, y)) {
                result.image.set(x, y, options_.outline);
            }
        });
        return result;
    }

private:
    static Vec3 pixelPoint(int x, int y, float depth) { return {Vec2(x, y) + 0.5f, depth}; }

    static Area dotArea(const Placed& dot) {
        // A dot 3 wide with its centre at 10.4 and no shift covers pixels 9 to 11; one 2 wide
        // covers 9 and 10.
        const glm::ivec2 low = glm::ivec2(glm::floor(Vec2(dot.centre))) - dot.part->dotSize / 2 + dot.part->dotShift;
        return {low, low + dot.part->dotSize};
    }

    Sample& at(int x, int y) {
        return samples_[static_cast<size_t>(y - area_.low.y) * (area_.high.x - area_.low.x) + x - area_.low.x];
    }

    template <typename Test>
    bool anyNeighbour(int x, int y, Test test) {
        for (const auto& step : kNeighbours) {
            const int nx = x + step[0], ny = y + step[1];
            const bool inside = nx >= area_.low.x && nx < area_.high.x && ny >= area_.low.y && ny < area_.high.y;
            if (inside && test(at(nx, ny))) return true;
        }
        return false;
    }

    void forEachPart(Part::Role role, void (Canvas::*draw)(const Placed&)) {
        for (const Placed& placed : parts_) {
            if (placed.part->role == role) (this->*draw)(placed);
        }
    }

    void traceSolid(const Placed& solid) {
        // One pixel in front of the solid's bounds, so that the ray starts outside it.
        const float front = solid.centre.z + solid.reach.z + 1;
        // Left unnormalised, so that `along` counts picture pixels whatever the part's scale.
        const Vec3 direction = -Vec3(solid.toLocal[2]);
        // The transposed inverse keeps normals at right angles to the surface under uneven
        // scaling.
        const Mat3 normalToPicture = glm::transpose(Mat3(solid.toLocal));
        solid.area().within(area_).forEach([&](int x, int y) {
            Sample& sample = at(x, y);
            if (sample.depth >= front) return;
            const auto hit = solid.part->shape.intersect(solid.local(pixelPoint(x, y, front)), direction);
            // A front at 13 and a hit after 3 give depth 10, which must exceed the stored depth;
            // on a tie the earlier part stays.
            if (!hit || front - hit->along <= sample.depth) return;
            sample = {&solid, solid.material, front - hit->along, glm::normalize(normalToPicture * hit->normal)};
        });
    }

    void applyPaint(const Placed& paint) {
        const int owner = paint.part->parent;
        paint.area().within(area_).forEach([&](int x, int y) {
            Sample& sample = at(x, y);
            // A paint without a parent has owner -1, and so reaches the solids that have no parent
            // either.
            if (!sample.solid || (sample.solid->index != owner && sample.solid->part->parent != owner)) return;
            if (paint.part->shape.contains(paint.local(pixelPoint(x, y, sample.depth)))) {
                // Depth, normal and solid stay, so paint is lit like the surface under it and
                // makes no edge of its own.
                sample.material = paint.material;
            }
        });
    }

    void stampDot(const Placed& dot) {
        const glm::ivec2 size = dot.part->dotSize;
        // A single pixel may lie 1.6 under the surface and a dot 3 wide 2.6, so that a curved
        // surface does not swallow the outer pixels of a wide one.
        const float reach = kDotReach + static_cast<float>(std::max(size.x, size.y) - 1) / 2;
        dotArea(dot).within(area_).forEach([&](int x, int y) {
            Sample& sample = at(x, y);
            if (sample.depth > dot.centre.z + reach) return;
            // The normal can stay empty because `colorAt` does not light dots.
            sample = {&dot, dot.material, std::max(sample.depth, dot.centre.z), {}, true};
        });
    }

    /// Looks from the light towards the point, so that every ray starts outside the solid that it tests.
    bool inShadow(Vec3 point) const {
        for (const Placed& solid : parts_) {
            if (solid.part->role != Part::Role::kSolid || solid.material->glow) continue;
            const Vec3 toCentre = solid.centre - point;
            const float radius = glm::length(solid.reach);
            const float ahead = glm::dot(toCentre, light_);
            // Skips a solid whose bounding sphere lies wholly behind the point or beside the ray.
            // For the rest, `start` is far enough towards the light to be clear of that sphere.
            if (ahead < -radius || glm::dot(toCentre, toCentre) - ahead * ahead > radius * radius) continue;
            const float start = ahead + radius;
            const auto hit =
                solid.part->shape.intersect(solid.local(point + light_ * start), Mat3(solid.toLocal) * -light_);
            // A hit beyond `start` is on the far side of the point from the light, and casts
            // nothing on it.
            if (hit && hit->along < start) return true;
        }
        return false;
    }

    int lightStep(int x, int y) {
        const Sample& sample = at(x, y);
        float cosine = glm::dot(sample.normal, light_);
        // Lifts dark sides most and leaves a cosine of 1 alone: with a fill of 0.1, 0 becomes 0.1
        // and -1 becomes -0.6.
        cosine += camera_.fill * (1 - cosine) * (1 - cosine);
        // Makes a checkerboard near a bound: a cosine of 0.25 becomes 0.18 or 0.32 on alternate
        // pixels, which fall on either side of 0.22.
        if (sample.material->dither) cosine += (x + y) % 2 ? kDitherWidth : -kDitherWidth;
        int step = kLowestStep;
        // A cosine of 0.5 passes the first two bounds, so the step goes from -2 to 0, the plain
        // shade.
        for (const float bound : kLightSteps) step += cosine > bound;
        // Steps below 0 are already as dark as a shadow, so the slow search is left out. Without
        // the lift, the surface that the point lies on could itself count as the blocker.
        if (options_.shadows && step >= 0 && inShadow(pixelPoint(x, y, sample.depth) + sample.normal * kShadowLift)) {
            step = -1;
        }
        return std::clamp(step, sample.material->darkest, sample.material->lightest);
    }

    Color colorAt(int x, int y) {
        const Sample& sample = at(x, y);
        const Material& material = *sample.material;
        int shade = material.shade;
        if (!material.glow && !sample.dot) {
            const int step = lightStep(x, y);
            const bool onEdge = anyNeighbour(x, y, [&](const Sample& other) {
                return other.drawn() && other.solid != sample.solid && !other.dot && !other.material->glow &&
                       other.depth - sample.depth > options_.edgeDepth;
            });
            // With `darkest` at -2, an edge turns steps 1, 0 and -1 into -2, and -2 into -3, so
            // that it still shows on a surface that is already at its darkest.
            shade += onEdge ? std::min(step, material.darkest + 1) - 1 : step;
        }
        return material.ramp[shade];
    }

    /// A masking part that stands in front keeps its own pixels.
    bool onOutline(int x, int y) {
        const float own = at(x, y).depth;
        return anyNeighbour(
            x, y, [&](const Sample& other) { return other.drawn() && !other.material->glow && other.depth > own; });
    }

    std::vector<Placed> parts_;
    const Camera& camera_;
    const RenderOptions& options_;
    Vec3 light_{};  ///< In picture space.
    Area area_;
    std::vector<Sample> samples_;
};

}  // namespace

Rendering render(const Model& model, const Pose& pose, const Camera& camera, const RenderOptions& options) {
    return Canvas(placeParts(model, pose, camera, options), camera, options).finish();
}

}  // namespace bake
