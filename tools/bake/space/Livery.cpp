/*
 * Decides which material covers a point of a hull. Construction gathers the materials and turns
 * the listed marks into ranges with a pattern function; hullAt then tests a point against those
 * marks and falls back on plain hull. Distances outboard are taken without their sign, so both
 * sides of a ship are painted alike.
 */
#include "tools/bake/space/Livery.h"

#include <cmath>

namespace bake::space {
namespace {

constexpr Vec2 kEverywhere{-1000, 1000};
constexpr float kUsualLength = 90;  ///< Tiles: turns a sweep into a fraction of the ship.

// Rounding down, not towards zero, keeps stripes even across 0: -0.5 is odd and 0.5 is not.
bool odd(float number) {
    return (int(std::floor(number)) & 1) != 0;
}

// The upper end is left out, so ranges that meet do not overlap.
bool within(float number, Vec2 range) {
    return number >= range.x && number < range.y;
}

}  // namespace

Livery::Pattern Livery::patternNamed(const Source& name) {
    static const std::map<std::string, Pattern> kPatterns{
        {"solid", [](Vec2, const Spot&) { return true; }},
        {"bars", [](Vec2 point, const Spot&) { return odd(point.x); }},
        {"lines", [](Vec2 point, const Spot&) { return odd(point.y); }},
        {"checks", [](Vec2 point, const Spot&) { return odd(point.x) != odd(point.y); }},
        {"patches", [](Vec2, const Spot& spot) { return spot.plate < 0.3f; }},
        {"odd_patches", [](Vec2, const Spot& spot) { return spot.plate > 0.84f; }},
        {"blotches", [](Vec2 point, const Spot&) { return clouds(Vec3(point * Vec2(0.6f, 1), 0), 3, 1) > 0.55f; }},
        {"tiger", [](Vec2 point, const Spot&) { return clouds(Vec3(point * Vec2(1.6f, 0.25f), 0), 2, 2) > 0.56f; }},
        {"shards",
         [](Vec2 point, const Spot&) {
             // Patches about five units wide turn their stripes to an angle of their own.
             const Vec2 slanted = rotated(point, 180 * cellAt(Vec3(point * 0.2f, 0), 3).label);
             return odd(slanted.x);
         }},
        {"spots", [](Vec2 point, const Spot&) { return glm::length(cellAt(Vec3(point, 0.5f), 4, 0.5f).away) < 0.3f; }},
        {"rays",
         [](Vec2 point, const Spot& spot) { return odd(std::atan2(point.y, (spot.along - 0.4f) * kUsualLength) * 5); }},
        {"flames",
         [](Vec2 point, const Spot& spot) {
             // Tongues reach from 0.3 to 0.7 of the way aft.
             const float tongue = 1 - std::abs(std::sin(point.y + 0.7f * std::sin(point.x)));
             return spot.along < 0.3f + 0.4f * tongue;
         }},
    };
    const auto found = kPatterns.find(name.text("solid"));
    if (found == kPatterns.end()) name.fail("there is no such pattern");
    return found->second;
}

Livery::Livery(const Source& source, const Source& base, const Palette& palette)
    : materials_(readMaterials(source["materials"], palette)) {
    source.allowKeys({"materials", "marks"});
    // Merging keeps entries that are already there, so the source's materials win. It must precede
    // the marks, whose paint may name a material from either.
    materials_.merge(readMaterials(base["materials"], palette));
    for (const Source& mark : source["marks"].items()) {
        mark.allowKeys({"paint", "pattern", "size", "sweep", "along", "across", "depth"});
        const auto named = materials_.find(mark["paint"].text());
        marks_.push_back({patternNamed(mark["pattern"]),
                          named != materials_.end() ? named->second : Material::read(mark["paint"], palette),
                          float(mark["size"].real(1)), float(mark["sweep"].real(0)),
                          readVec2(mark["along"], kEverywhere), readVec2(mark["across"], kEverywhere),
                          readVec2(mark["depth"], kEverywhere)});
    }
}

const Material& Livery::hullAt(const Spot& spot) const {
    const float outboard = std::abs(spot.at.y);
    // Backwards, so that the mark listed last lies on top.
    for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) {
        // With a sweep of 0.5, a point 18 tiles outboard shifts by 9, which moves the mark's range
        // aft by 0.1.
        const float shift = outboard * mark->sweep;
        if (within(spot.along - shift / kUsualLength, mark->along) && within(outboard, mark->across) &&
            within(spot.depth, mark->depth) && mark->pattern(Vec2(spot.at.x - shift, outboard) / mark->size, spot)) {
            return mark->material;
        }
    }
    // The reference points into this livery and lasts no longer than it; there must be a material
    // called hull.
    return materials_.at("hull");
}

}  // namespace bake::space
