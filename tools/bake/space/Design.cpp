/*
 * Builds a ship from its description in two forms: slabs, which are kept as outlines with heights
 * and answer questions about depth and distance, and a model made of parts. The slabs come first,
 * because fittings and hatches ask deckAt how high to stand. Fittings are copied out of the shared
 * kit, part by part, under a joint that places them. Outlines describe one half of the ship, and
 * whatever stands off the keel is normally added a second time in mirror image.
 */
#include "tools/bake/space/Design.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace bake::space {
namespace {

/// Cuts every corner but those on the keel.
Polygon smoothed(const Polygon& polygon) {
    Polygon result;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 corner = polygon[i];
        // Keel corners must stay exactly at y = 0, since depthInside recognises the open side by
        // that. Elsewhere a corner at (4, 4) between (0, 4) and (4, 0) becomes (3, 4) and (4, 3).
        if (corner.y == 0) {
            result.push_back(corner);
            continue;
        }
        result.push_back(glm::mix(corner, polygon[(i + polygon.size() - 1) % polygon.size()], 0.25f));
        result.push_back(glm::mix(corner, polygon[(i + 1) % polygon.size()], 0.25f));
    }
    return result;
}

}  // namespace

Slab Slab::read(const Source& source, const Polygon& outline) {
    source.allowKeys(
        {"outline", "z", "bevel", "grow", "round", "smooth", "lean", "plates", "sweep", "material", "windows"});
    Slab slab;
    // The slab's own outline wins over the hull's. Without a hull the field is read regardless, so
    // that readPolygon can insist on three corners.
    slab.outline = source.has("outline") || outline.empty() ? readPolygon(source["outline"]) : outline;
    // Each pass doubles the corners off the keel: two on it and two off it make 6, then 10. A
    // first corner off the keel moves too, and with it the origin of the lean.
    for (int pass = 0; pass < source["smooth"].integer(0); ++pass) slab.outline = smoothed(slab.outline);
    const Vec2 heights = readVec2(source["z"]), slope = readVec2(source["bevel"], {1, 1});
    if (heights.x >= heights.y) source["z"].fail("expected the bottom, then the top");
    // deckAt and clearance both divide by this width.
    if (slope.x <= 0) source["bevel"].fail("a bevel needs a width");
    slab.bottom = heights.x;
    slab.top = heights.y;
    slab.bevel = slope.x;
    slab.drop = slope.y;
    slab.grow = float(source["grow"].real(0));
    slab.round = source["round"].flag(false);
    slab.lean = readVec2(source["lean"], {});
    slab.plates = readVec2(source["plates"], {7, 4});
    slab.sweep = float(source["sweep"].real(0));
    slab.material = source["material"].text("hull");
    slab.windows = source["windows"].flag(false);
    return slab;
}

float Slab::deckAt(float depth) const {
    // Runs from 1 at the edge to 0 where the slope ends. With top 5, drop 1 and bevel 2, a depth
    // of 1 gives 4.5 on a straight slope and 4.75 on a round one. The lean is not included;
    // callers add liftAt.
    const float out = 1 - std::clamp(depth / bevel, 0.f, 1.f);
    return top - drop * (round ? out * out : out);
}

float Slab::clearance(Vec3 point) const {
    const float depth = depthAt(Vec2(point)), height = point.z - liftAt(Vec2(point));
    // The greatest rise of the deck per tile. A round slope is twice as steep at its edge as a
    // straight one, and the lean may add to either.
    const float steepest = drop / bevel * (round ? 2.f : 1.f) + glm::length(lean);
    const float beyond = std::max(height - deckAt(depth), bottom - height);
    // A gap measured straight up overstates the distance to a sloping deck. On a slope of 1, a
    // vertical gap of 1 counts as 0.71.
    return std::max(-depth, beyond / std::sqrt(1 + steepest * steepest));
}

Kit::Kit(const Source& source, const Palette& colors) : palette(colors), base(source["base"]) {
    // Each fitting is read on top of base, which is therefore set before this body runs. The
    // palette is held by reference and must outlive the kit.
    source.allowKeys({"base", "fittings"});
    for (const auto& [name, model] : source["fittings"].entries()) fittings[name] = Model::read(model, palette, {base});
}

Design::Design(const Source& source, const Kit& kit, const Polygon& hull)
    : model(source.has("model") ? Model::read(source["model"], kit.palette, {kit.base})
                                : Model::read(kit.base, kit.palette)),
      kit_(kit) {
    for (const Source& item : source["slabs"].items()) {
        const Slab& slab = slabs.emplace_back(Slab::read(item, hull));
        if (!model.materials.contains(slab.material)) item["material"].fail("the kit has no such material");
        for (const Vec2 corner : slab.outline) {
            // Both ends start at 0, so the span from bow to stern includes x = 0 even if no
            // outline reaches it.
            bow = std::min(bow, corner.x);
            stern = std::max(stern, corner.x);
        }
    }
    if (slabs.empty()) source.fail("a ship needs \"slabs\"");
    // Every slab has to be in place by now, or a fitting could be set on a deck that a later slab
    // covers.
    for (const Source& fitting : source["fit"].items()) readFitting(fitting);
    scatterHatches(source["hatches"].integer(0));
}

float Design::deckAt(Vec2 point) const {
    // Zero doubles as the answer for no deck, so a deck below that height is reported as none.
    float highest = 0;
    for (const Slab& slab : slabs) {
        const float depth = slab.depthAt(point);
        if (depth >= 0) highest = std::max(highest, slab.deckAt(depth) + slab.liftAt(point));
    }
    return highest;
}

void Design::fit(const Source& name, const Mat4& placement) {
    const auto found = kit_.fittings.find(name.text());
    if (found == kit_.fittings.end()) name.fail("the kit has no \"" + name.text() + "\"");
    const int joint = int(model.parts.size());
    model.parts.emplace_back().placement = placement;
    for (Part part : found->second.parts) {
        // Parents are indexes into the list of parts. With the joint at 12, a parent of -1 becomes
        // 12, the joint itself, and a parent of 0 becomes 13, the first part copied.
        part.parent += joint + 1;
        model.parts.push_back(part);
    }
    // Inserting keeps what is already there, so the ship's own material wins over a fitting's of
    // the same name.
    model.materials.insert(found->second.materials.begin(), found->second.materials.end());
}

void Design::readFitting(const Source& source) {
    source.allowKeys({"use", "at", "scale", "turn", "times", "every", "single"});
    const Vec3 scale = readVec3(source["scale"], Vec3(1)), turn = glm::radians(readVec3(source["turn"]));
    const bool onDeck = source["at"].size() == 2;
    const Vec3 first = onDeck ? Vec3(readVec2(source["at"]), 0) : readVec3(source["at"]);
    for (int copy = 0; copy < source["times"].integer(1); ++copy) {
        Vec3 at = first + Vec3(readVec2(source["every"], {}), 0) * float(copy);
        // Asked again for each copy, so a row of fittings follows the deck up and down. A height
        // given in the source is used as it stands.
        if (onDeck) at.z = deckAt(Vec2(at));
        Mat4 placement = glm::translate(Mat4(1), at);
        // The last factor acts first: a fitting is scaled, then turned about x, y and z in that
        // order, then moved.
        for (const int axis : {2, 1, 0}) placement = glm::rotate(placement, turn[axis], Mat3(1)[axis]);
        placement = glm::scale(placement, scale);
        fit(source["use"], placement);
        // Mirroring from the left flips the finished placement across the keel, both position and
        // shape. A copy at y = 0 would land on itself, so it gets no twin.
        if (at.y != 0 && !source["single"].flag(false)) fit(source["use"], glm::scale(Mat4(1), {1, -1, 1}) * placement);
    }
}

/// Small boxes, in pairs, wherever the deck is level: they give a hull its scale.
void Design::scatterHatches(int count) {
    constexpr float kWidestBeam = 30;
    // Sixty tries for each hatch bound the search on a ship with little level deck, which may end
    // up with fewer. Since count feeds the draws, changing it moves all the hatches.
    for (int attempt = 0, placed = 0; placed < count && attempt < count * 60; ++attempt) {
        const Vec2 at(glm::mix(bow, stern, chance(attempt, count, 0)), 1 + kWidestBeam * chance(attempt, count, 1));
        const Vec3 half(0.5f + 1.5f * chance(attempt, count, 2), 0.4f + 0.6f * chance(attempt, count, 3), 0.45f);
        const float deck = deckAt(at);
        // The exact comparison is deliberate: past the bevel of a slab that does not lean, deckAt
        // returns top itself, so all four corners, 0.6 beyond the box, agree to the last bit. A
        // slope or step beneath a corner breaks the match.
        const auto level = [&](float x, float y) { return deckAt(at + (Vec2(half) + 0.6f) * Vec2(x, y)) == deck; };
        if (deck == 0 || !level(1, 1) || !level(-1, 1) || !level(1, -1) || !level(-1, -1)) continue;
        for (const float side : {1.f, -1.f}) {
            Part& hatch = model.parts.emplace_back();
            hatch.role = Part::Role::kSolid;
            hatch.placement = glm::translate(Mat4(1), Vec3(at.x, at.y * side, deck));
            hatch.shape.half = half;
            hatch.material = placed % 3 == 0 ? "hull" : "metal";
        }
        ++placed;
    }
}

}  // namespace bake::space
