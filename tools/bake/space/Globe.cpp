/*
 * Paints a ball backwards from its pixels: a pixel on the disc becomes a point of the unit sphere,
 * is turned into the globe's axes, and there finds a ramp and a tone that sunlight turns into a
 * colour. The drawing entry point bends the outline of lumpy rocks first, adds a halo of air
 * outside the disc and lays rings over the finished globe. Ground noise is sampled in the globe's
 * axes, so that the features tilt with it. Settings are read once at construction and drawing
 * changes none of them.
 */
#include "tools/bake/space/Globe.h"

#include <algorithm>
#include <cmath>

namespace bake::space {
namespace {

constexpr float kDaylight = 0.8f;  ///< The brightness of plain ground under a high sun.
constexpr float kNightlight = 0.07f;
constexpr float kRingInner = 1.3f, kRingOuter = 2.25f;  ///< In radii.
constexpr float kRingOpening = 0.26f;                   ///< The sine of the angle at which rings and bands are seen.

/// From the picture's axes to the globe's, in which y runs from pole to pole.
Vec3 toGlobe(Vec3 point, float tilt) {
    // Undoes the tilt, then leans the pole by the viewing angle. Both are rotations, so lengths
    // keep: the middle of the disc, (0, 0, 1), becomes about (0, -0.26, 0.97).
    const Vec2 level = rotated(Vec2(point), -tilt);
    const float upright = std::sqrt(1 - kRingOpening * kRingOpening);
    return {level.x, level.y * upright - point.z * kRingOpening, level.y * kRingOpening + point.z * upright};
}

}  // namespace

Globe::Globe(const Source& source, const Palette& palette)
    : ground_(readRamp(source["ground"], palette)),
      seed_(source["seed"].integer(1)),
      mottle_(float(source["mottle"].real(0.3))),
      relief_(float(source["relief"].real(0))),
      bands_(float(source["bands"].real(0))),
      craters_(float(source["craters"].real(0))),
      lumps_(float(source["lumps"].real(0))),
      cells_(float(source["cells"].real(0))),
      disorder_(float(source["disorder"].real(1))) {
    source.allowKeys({"ground", "seed", "mottle", "relief", "bands", "craters", "lumps", "cells", "disorder", "veins",
                      "covers", "air", "rings", "lights"});
    const auto optional = [&](const char* key) { return source.has(key) ? readRamp(source[key], palette) : Ramp{}; };
    air_ = optional("air");
    rings_ = optional("rings");
    lights_ = optional("lights");
    // Veins must be given as soon as there are cells, because groundAt then points at them.
    if (cells_ > 0) veins_ = readRamp(source["veins"], palette);
    for (const Source& cover : source["covers"].items()) {
        cover.allowKeys({"ramp", "above", "scale", "stretch", "swirl", "polar", "cloud", "seed"});
        // Without a seed of its own, a cover takes the globe's plus its place in the list: with
        // seed 5 the first gets 6 and the second 7, which keeps their shapes apart.
        covers_.push_back({readRamp(cover["ramp"], palette), float(cover["above"].real()),
                           float(cover["scale"].real(2)), float(cover["stretch"].real(1)),
                           float(cover["swirl"].real(0)), float(cover["polar"].real(0)), cover["cloud"].flag(false),
                           cover["seed"].integer(seed_ + 1 + int(covers_.size()))});
    }
}

/// Bowls are dark on the side of the sun and bright on the other; their rims are the other way about.
float Globe::craterTone(Vec3 point, Vec3 light, int seed) const {
    float tone = 0;
    for (const float size : {1.f, 2.7f}) {
        const Cell cell = cellAt(point * craters_ * size, seed, 0.7f);
        // Measured in crater radii, which run from 0.2 to 0.45 of a cell, so that the bowl ends at
        // 1.
        const Vec3 away = cell.away / (0.2f + 0.25f * cell.label);
        // Taking out the part along the point leaves the direction over the ground; this relies on
        // the point having length 1. A bowl gets -0.27 where this is 0.5 and +0.07 where it is
        // -0.5.
        const float out = glm::length(away), sunward = glm::dot(away - point * glm::dot(away, point), light);
        if (out < 1) {
            tone += -0.1f - 0.34f * sunward;
        } else if (out < 1.2f) {
            tone += 0.07f + 0.2f * sunward;
        }
    }
    return tone;
}

// Covers are laid in list order, so a later one hides an earlier one. The ground keeps a pointer
// to a cover's ramp, which lives as long as the globe.
void Globe::addCovers(Ground& ground, Vec3 point, Vec3 light) const {
    for (const Cover& cover : covers_) {
        const auto excess = [&](Vec3 at) {
            Vec3 sample = at * cover.scale * Vec3(1, cover.stretch, 1);
            if (cover.swirl > 0) sample += cover.swirl * clouds(at * cover.scale * 1.3f, 2, cover.seed + 40);
            return clouds(sample, 5, cover.seed) + cover.polar * std::pow(at.y, 4.f) - cover.above;
        };
        const float over = excess(point);
        if (over > 0 && cover.cloud) {
            // Cloud throws away the ground's tone and its lights, and brightens from -0.08 at its
            // edge to 0.2 where the excess passes about 0.093.
            ground = {&cover.ramp, std::min(over * 3 - 0.08f, 0.2f)};
        } else if (over > 0) {
            // The tone is kept, so that relief and craters still show through the new colours.
            ground = {&cover.ramp, ground.tone, true};
        } else if (over > -0.04f && cover.cloud) {
            if (excess(point + light * 0.025f) > 0) ground.tone -= 0.16f;  // its shadow
        } else if (over > -0.025f) {
            ground.tone += 0.1f;  // shallows
        }
    }
}

Globe::Ground Globe::groundAt(Vec3 point, Vec3 light, int seed) const {
    Ground ground{&ground_, (clouds(point * 2.6f, 4, seed) - 0.5f) * 2 * mottle_, covers_.empty()};
    if (bands_ > 0) {
        // Noise bends the latitude, or the bands would be perfect circles. The bands themselves
        // vary along one axis alone.
        const float latitude = point.y + 0.16f * clouds(point * Vec3(4, 7, 4), 4, seed + 1);
        ground.tone += (clouds({latitude * bands_, 0, 0}, 3, seed) - 0.5f) * 0.9f;
    }
    if (relief_ > 0) {
        // Ridges run where the noise crosses 0.5, the highest this gets. Ground that falls towards
        // the light comes out brighter.
        const auto height = [&](Vec3 at) { return -std::abs(clouds(at * 5.f, 4, seed + 2) - 0.5f); };
        ground.tone += relief_ * 3 * (height(point) - height(point + light * 0.02f));
    }
    if (craters_ > 0) ground.tone += craterTone(point, light, seed);
    if (cells_ > 0) {
        const Cell cell = cellAt(point * cells_ + (disorder_ - 0.5f) * clouds(point * 4.f, 2, seed), seed, disorder_);
        // Below a disorder of 1, cells become a comb: thicker walls, and hollows that darken
        // towards their middles.
        const bool comb = disorder_ < 1;
        if (cell.wall < (comb ? 0.13f : 0.035f)) ground.ramp = &veins_;
        ground.tone += (cell.label - 0.5f) * 0.16f - (comb ? cell.wall * 0.5f : 0);
    }
    // Covers come last, since they replace the ramp and build on the tone gathered so far.
    addCovers(ground, point, light);
    return ground;
}

Color Globe::surfaceColor(Vec3 normal, const Placing& placing, int x, int y) const {
    const int seed = seed_ + placing.seed;
    const Vec3 point = toGlobe(normal, placing.tilt);
    const Ground ground = groundAt(point, toGlobe(placing.light, placing.tilt), seed);
    const float sun = glm::dot(normal, placing.light);
    // Daylight reaches a little past the terminator: it is 0 at a cosine of -0.14, about 0.21 at 0
    // and 1 at 1.
    const float day = std::pow(std::clamp((sun + 0.14f) / 1.14f, 0.f, 1.f), 0.75f);

    // Rises above 0 where normal.z is under about 0.36, the outer 7% of the disc's radius.
    const float haze = std::pow(1 - normal.z, 3.f) * 2.1f - 0.55f;
    if (air_.size() > 0 && haze * (0.55f + day) > ditherThreshold(x, y)) return banded(air_, 0.2f + day, x, y);
    if (lights_.size() > 0 && ground.inhabited && sun < 0.1f) {
        const float density = (clouds(point * 9.f, 3, seed + 7) - 0.54f) * 2.4f;
        // The swapped arguments give a second number, so that a light's brightness does not follow
        // from its having been lit.
        if (chance(x, y, seed) < density) return lights_.shade(chance(y, x, seed) * (0.5f + 2 * density));
    }
    // Tone counts for 0.22 at night and in full once day reaches 0.65, or dark ground would look
    // as rugged as lit ground.
    return banded(*ground.ramp, kNightlight + day * kDaylight + ground.tone * std::min(0.22f + day * 1.2f, 1.f), x, y);
}

void Globe::drawRings(Image& image, const Placing& placing) const {
    const Vec3 light = toGlobe(placing.light, placing.tilt);
    forEachPixel(around(image, placing.centre, placing.radius * kRingOuter), [&](int x, int y) {
        const Vec2 offset = (Vec2(x, y) + 0.5f - placing.centre) / placing.radius;
        const Vec2 level = rotated(offset, -placing.tilt);
        // Rings lie in the plane y = 0, so dividing by the opening undoes their flattening.
        // Negative z is the far half, which the disc hides.
        const Vec3 point(level.x, 0, level.y / kRingOpening);
        const float across = (glm::length(point) - kRingInner) / (kRingOuter - kRingInner);
        const bool hidden = point.z < 0 && glm::length(offset) < 1;
        if (across < 0 || across > 1 || hidden || std::abs(across - 0.63f) < 0.03f) return;

        const float density = clouds({across * 11, 0, 0}, 3, seed_ + 3) + 0.3f * std::sin(across * kPi);
        if (density * 3 - 0.9f < ditherThreshold(x, y)) return;
        const float sunward = glm::dot(point, light);
        // In the globe's shadow: beyond the centre as the sun sees it, and within one radius of
        // the line through it.
        const bool shaded = sunward < 0 && glm::length(point - light * sunward) < 1;
        image.set(x, y, banded(rings_, density * (shaded ? 0.25f : 0.95f), x, y));
    });
}

void Globe::draw(Image& image, Placing placing) const {
    placing.light = glm::normalize(placing.light);
    // Two pixels plus 6% of the radius, in radii: 0.08 at radius 100 but 0.26 at radius 10, which
    // keeps air visible on small globes.
    const float airHeight = air_.size() > 0 ? (2 + placing.radius * 0.06f) / placing.radius : 0;
    forEachPixel(around(image, placing.centre, placing.radius * (1 + airHeight + lumps_)), [&](int x, int y) {
        Vec2 offset = (Vec2(x, y) + 0.5f - placing.centre) / placing.radius;
        if (lumps_ > 0) {
            // Stretching the offset flattens the rock from pole to pole; the division then swells
            // or dents its outline by noise.
            const Vec2 level = rotated(offset, -placing.tilt) * Vec2(1, 1 + lumps_ * 0.6f);
            offset = rotated(level, placing.tilt) /
                     (1 + lumps_ * 1.6f * (clouds(Vec3(offset * 1.2f, 0), 2, seed_ + placing.seed) - 0.5f));
        }
        const float out = glm::length(offset);
        if (out < 1) {
            image.set(x, y, surfaceColor(Vec3(offset, std::sqrt(1 - out * out)), placing, x, y));
        } else if (out < 1 + airHeight) {
            const float thickness = 1 - (out - 1) / airHeight;
            const float glow = thickness * thickness * (0.55f + 0.6f * glm::dot(offset, Vec2(placing.light)));
            if (glow * 6 > ditherThreshold(x, y)) image.set(x, y, banded(air_, glow, x, y));
        }
    });
    if (rings_.size() > 0) drawRings(image, placing);
}

}  // namespace bake::space
