/*
 * Supplies the patterns, shapes and colour steps that pictures of space are made from. The noise
 * and the cells draw their random values from lattice coordinates and a seed, so a point gives the
 * same answer in whatever order it is asked for. Polygons are read from a source and then measured
 * by signed distance, positive inside. Brightness becomes colour through ramps, either dithered
 * between neighbouring steps or shaded directly.
 */
#include "tools/bake/space/Fields.h"

#include <algorithm>
#include <cmath>

namespace bake::space {
namespace {

constexpr float kBandSharpness = 1.7f;

float smoothNoise(Vec3 point, int seed) {
    const glm::ivec3 corner(glm::floor(point));
    const Vec3 t = glm::smoothstep(Vec3(0), Vec3(1), point - Vec3(corner));
    const auto row = [&](int dy, int dz) {
        // Seeds are slices of one lattice, 101 layers apart in z.
        const int y = corner.y + dy, z = corner.z + dz + seed * 101;
        return glm::mix(chance(corner.x, y, z), chance(corner.x + 1, y, z), t.x);
    };
    const float front = glm::mix(row(0, 0), row(1, 0), t.y);
    // A point on a lattice layer needs only that layer, which halves the draws for flat pictures
    // at z = 0.
    return t.z == 0 ? front : glm::mix(front, glm::mix(row(0, 1), row(1, 1), t.y), t.z);
}

}  // namespace

float clouds(Vec3 point, int octaves, int seed) {
    float sum = 0, weight = 1, weights = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Eight numbers are set aside for each seed; a ninth octave would reuse the first of the
        // next seed.
        sum += weight * smoothNoise(point, seed * 8 + octave);
        weights += weight;
        weight *= 0.55f;
        // Each layer is turned against the last, which hides the lattice.
        point = Vec3(1.6f * point.x - 1.2f * point.y + 5.2f, 1.2f * point.x + 1.6f * point.y + 1.3f, 2 * point.z);
    }
    // Dividing by the weights keeps the range the same for any number of octaves, of which there
    // must be at least one. Three octaves weigh 1 + 0.55 + 0.3025.
    return sum / weights;
}

Cell cellAt(Vec3 point, int seed, float disorder) {
    const glm::ivec3 home(glm::floor(point));
    Cell cell;
    float nearest = 1e9f, second = 1e9f;
    for (int i = 0; i < 27; ++i) {
        const glm::ivec3 cube = home + glm::ivec3(i % 3, i / 3 % 3, i / 9) - 1;
        const auto draw = [&](int which) { return chance(cube.x, cube.y, (cube.z + seed * 101) * 4 + which); };
        // With a disorder of 0 each cell's point sits at the centre of its cube; with 1 it may lie
        // anywhere in it.
        const Vec3 away = point - (Vec3(cube) + 0.5f + (Vec3(draw(0), draw(1), draw(2)) - 0.5f) * disorder);
        const float distance = glm::length(away);
        // This must come before nearest changes, because a closer point pushes the old nearest
        // into second place. Distances of 5, 3 and 4 end with 3 nearest and 4 second, a wall of 1.
        second = std::min(second, std::max(distance, nearest));
        if (distance >= nearest) continue;
        nearest = distance;
        cell.away = away;
        cell.label = draw(3);
    }
    // Zero on the border between two cells, and growing towards the point of each.
    cell.wall = second - nearest;
    return cell;
}

Vec2 readVec2(const Source& source) {
    if (source.items().size() != 2) source.fail("expected a pair of numbers");
    return {source.at(0).real(), source.at(1).real()};
}

Polygon readPolygon(const Source& source) {
    Polygon polygon;
    for (const Source& corner : source.items()) polygon.push_back(readVec2(corner));
    if (polygon.size() < 3) source.fail("expected three corners or more");
    return polygon;
}

float depthInside(const Polygon& polygon, Vec2 point, bool openAxis) {
    float squared = 1e9f;
    bool inside = false;
    Vec2 from = polygon.back();
    for (const Vec2 to : polygon) {
        const Vec2 edge = to - from, offset = point - from;
        // Each edge crossed to the right of the point flips the answer. Edges level with the axis
        // never pass the first test, so the division by edge.y cannot be by zero.
        if ((from.y > point.y) != (to.y > point.y) && offset.x < edge.x * offset.y / edge.y) inside = !inside;
        // Repeated corners would divide by zero below. With openAxis, an edge along y = 0 is no
        // side: in a half outline 10 long and 4 wide, the point (5, 0) is 4 deep, not 0.
        if (from != to && !(openAxis && from.y == 0 && to.y == 0)) {
            const Vec2 away = offset - edge * std::clamp(glm::dot(offset, edge) / glm::dot(edge, edge), 0.f, 1.f);
            squared = std::min(squared, glm::dot(away, away));
        }
        from = to;
    }
    return inside ? std::sqrt(squared) : -std::sqrt(squared);
}

Vec2 rotated(Vec2 point, float degrees) {
    const float cosine = std::cos(glm::radians(degrees)), sine = std::sin(glm::radians(degrees));
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

Ramp readRamp(const Source& source, const Palette& palette) {
    if (!source.isList()) return palette.ramp(source);
    Ramp ramp;
    for (const Source& color : source.items()) ramp.colors.push_back(palette.color(color));
    if (ramp.colors.empty()) source.fail("a ramp needs a colour");
    return ramp;
}

Color banded(const Ramp& ramp, float brightness, int x, int y) {
    const float place = std::clamp(brightness, 0.f, 1.f) * float(ramp.size() - 1);
    // Only the middle of each step is dithered; below about 0.21 and above 0.79 the colour is
    // flat. Five colours at brightness 0.6 give place 2.4 and coverage 0.33, so roughly a third of
    // the pixels take colour 3 and the rest colour 2.
    const float coverage = (glm::fract(place) - 0.5f) * kBandSharpness + 0.5f;
    return ramp[int(place) + (coverage > ditherThreshold(x, y))];
}

Box around(const Image& image, Vec2 centre, float reach) {
    const glm::ivec2 low = glm::max(glm::ivec2(centre - reach) - 1, 0);
    // The upper corner is exclusive and allows a pixel to spare: centre 10 and reach 3 cover
    // pixels 6 to 14.
    const glm::ivec2 high = glm::min(glm::ivec2(centre + reach) + 2, glm::ivec2(image.width(), image.height()));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void drawGlint(Image& image, Pixel at, int reach, const Ramp& ramp) {
    for (int step = reach; step >= 0; --step) {
        // Dividing by reach + 1 keeps the tips off the bottom of the ramp: a reach of 3 gives
        // 0.25, 0.5, 0.75 and 1 at the centre.
        const Color color = ramp.shade(1 - float(step) / float(reach + 1));
        for (const int side : {-step, step}) {
            image.set(at.x + side, at.y, color);
            image.set(at.x, at.y + side, color);
        }
    }
    if (reach < 4) return;
    for (const int dx : {-1, 1}) {
        for (const int dy : {-1, 1}) image.set(at.x + dx, at.y + dy, ramp.shade(0.6f));
    }
}

}  // namespace bake::space
