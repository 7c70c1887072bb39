/*
 * Paints backdrops pixel by pixel from a list of layers, and the frames of the hyperspeed loop. A
 * SkyPainter starts from the void colour and lays the layers onto one image in the order of the
 * source. Gas, faint stars and halos go through lighten and so never darken what is there, while a
 * sun's disc replaces it and globes, rocks and wrecks are drawn over it. Sources use units of a
 * 480 x 320 sky, which `detail` turns into pixels.
 */
#include "tools/bake/space/Sky.h"

#include <algorithm>
#include <cmath>

#include "tools/bake/model/Model.h"

namespace bake::space {
namespace {

// The weights add up to 10, so the result runs from 0 to 2550 and only compares with other values
// from here.
int brightnessOf(Color color) {
    return 3 * color.r + 5 * color.g + 2 * color.b;
}

/// Light adds up: of what is there and what is painted, the brighter stays.
void lighten(Image& image, int x, int y, Color color) {
    if (brightnessOf(color) > brightnessOf(image.get(x, y))) image.set(x, y, color);
}

// Paints a single sky: the image keeps its layers after paint returns. The stock is held by
// reference and must outlive the painter.
class SkyPainter {
public:
    SkyPainter(const SkyStock& stock, float detail)
        : stock_(stock),
          detail_(detail),
          image_(int(kSkyWidth * detail), int(kSkyHeight * detail), stock.palette.color("void")) {}

    Image paint(const Source& layers) {
        using Layer = void (SkyPainter::*)(const Source&);
        static const std::map<std::string, Layer> kLayers{
            {"nebula", &SkyPainter::nebula}, {"stars", &SkyPainter::stars}, {"sun", &SkyPainter::sun},
            {"galaxy", &SkyPainter::galaxy}, {"globe", &SkyPainter::globe}, {"belt", &SkyPainter::belt},
            {"wreck", &SkyPainter::wreck}};
        for (const Source& layer : layers.items()) {
            // The key written first in a layer picks the method, so "at" before "nebula" fails, as
            // does a layer without keys.
            const auto found = layer.entries().empty() ? kLayers.end() : kLayers.find(layer.entries().front().key);
            if (found == kLayers.end()) layer.fail("the first key must name a kind of layer");
            (this->*found->second)(layer);
        }
        return image_;
    }

private:
    Vec2 place(const Source& layer) const { return readVec2(layer["at"]) * detail_; }
    float length(const Source& number) const { return float(number.real()) * detail_; }
    Ramp ramp(const Source& source) const { return readRamp(source, stock_.palette); }

    const Globe& globeNamed(const Source& name) const {
        const auto found = stock_.globes.find(name.text());
        if (found == stock_.globes.end()) name.fail("there is no globe \"" + name.text() + "\"");
        return found->second;
    }

    /// A bank of glowing gas, stirred by slow noise and crossed by lanes of dust.
    void nebula(const Source& layer) {
        layer.allowKeys({"nebula", "at", "reach", "tilt", "strength", "seed"});
        const Ramp colors = ramp(layer["nebula"]);
        const Vec2 centre = readVec2(layer["at"]), reach = readVec2(layer["reach"]);
        const Vec2 along = rotated({1, 0}, float(layer["tilt"].real(0))), across(-along.y, along.x);
        const float strength = float(layer["strength"].real(0.6));
        const int seed = layer["seed"].integer();
        forEachPixel(image_.box(), [&](int x, int y) {
            // Worked out in source units rather than pixels, so that a cloud keeps its shape at
            // any detail.
            const Vec2 offset = Vec2(x, y) / detail_ - centre;
            const Vec2 level(glm::dot(offset, along), glm::dot(offset, across));
            const float body = std::exp(-glm::dot(level / reach, level / reach));
            // The body falls to 0.37 at one reach and to 0.03 at about 1.87; beyond that the noise
            // isn't worth its time.
            if (body < 0.03f) return;
            Vec3 point(level / Vec2(95, 65), 0);
            // Two further noise fields push the point aside before the gas is sampled, which bends
            // the clouds into swirls. The layer uses `seed` to `seed + 3`, so nebulae whose seeds
            // are closer than four share fields.
            point += Vec3(clouds(point, 2, seed + 1), clouds(point, 2, seed + 2), 0) * 1.3f;
            // Noise below 0.35 / 2.3, about 0.15, leaves empty sky.
            const float gas = std::max(0.f, clouds(point, 5, seed) * 2.3f - 0.35f);
            // Lanes run where the noise crosses 0.56: there dust is 0 and the gas is dimmed to
            // 0.62, rising to 1.12 once the noise is 0.16 away.
            const float dust = glm::smoothstep(0.f, 0.16f, std::abs(clouds(point * 0.8f, 4, seed + 3) - 0.56f));
            lighten(image_, x, y, banded(colors, strength * body * gas * (0.62f + 0.5f * dust), x, y));
        });
    }

    /// Most are faint specks; a few are bright, and the brightest sparkle.
    void stars(const Source& layer) {
        layer.allowKeys({"stars", "seed", "colors"});
        const int seed = layer["seed"].integer();
        std::vector<Ramp> ramps;
        for (const Source& colors : layer["colors"].items()) ramps.push_back(ramp(colors));
        if (ramps.empty()) layer.fail("stars need \"colors\"");
        for (int star = 0; star < layer["stars"].integer(); ++star) {
            const Vec2 at(chance(star, seed, 0), chance(star, seed, 1));
            const float magnitude = chance(star, seed, 2);
            // Skipped stars still count, so fewer than "stars" may appear. Each star's values come
            // from its own index, so a skip doesn't move the others.
            if (magnitude < 0.7f && clouds(Vec3(at * 4.f, 0), 2, seed) < 0.45f) continue;  // the faint ones cluster
            const Pixel pixel{int(at.x * float(image_.width())), int(at.y * float(image_.height()))};
            const Ramp& colors = ramps[size_t(star) % ramps.size()];
            if (magnitude > 0.965f) {
                // The arm is cut to whole pixels: 1 or 4 at a detail of 1, 2 or 8 at a detail of
                // 2.
                drawGlint(image_, pixel, int((magnitude > 0.993f ? 4.f : 1.2f) * detail_), colors);
            } else {
                // The cube keeps most of the range dark: a magnitude of 0.5 gives a shade of
                // 0.125, and 0.9 gives 0.73.
                lighten(image_, pixel.x, pixel.y, colors.shade(magnitude * magnitude * magnitude));
            }
        }
    }

    void sun(const Source& layer) {
        layer.allowKeys({"sun", "at", "radius"});
        const Ramp colors = ramp(layer["sun"]);
        const Vec2 centre = place(layer);
        const float radius = length(layer["radius"]);
        forEachPixel(around(image_, centre, radius * 14), [&](int x, int y) {
            const Vec2 offset = (Vec2(x, y) + 0.5f - centre) / radius;
            const float out = glm::length(offset);
            // Leaving here also keeps `out` above 1 for the division and the power below.
            if (out <= 1) return image_.set(x, y, colors.shade(1));
            // Sampled on a circle by direction alone, so a ray keeps its strength all the way out
            // and no seam shows where the angle wraps. The seed is the centre's column in pixels,
            // so moving the sun sideways changes its rays.
            const float rays = clouds(Vec3(offset / out * 4.f, 0), 2, int(centre.x));
            // The smaller offset is 0 along both axes, which makes a cross of four spikes.
            const float spikes = std::exp(-std::min(std::abs(offset.x), std::abs(offset.y)) * 9 - out * 0.22f);
            // The last term brings the halo to nothing before the painted area ends: at 14 radii
            // with rays of 0.5 the first is about 0.07 and the last takes away 0.17.
            const float glow = 0.86f * std::pow(out, -1.25f + 0.6f * rays) + 0.5f * spikes - out * 0.012f;
            lighten(image_, x, y, banded(colors, glow, x, y));
        });
    }

    void galaxy(const Source& layer) {
        layer.allowKeys({"galaxy", "at", "radius", "tilt"});
        const Ramp colors = ramp(layer["galaxy"]);
        const Vec2 centre = place(layer);
        const float radius = length(layer["radius"]), tilt = float(layer["tilt"].real(0));
        forEachPixel(around(image_, centre, radius * 1.5f), [&](int x, int y) {
            // Stretching y by 2.4 after undoing the tilt makes the round disc look like one seen
            // aslant.
            const Vec2 point = rotated((Vec2(x, y) + 0.5f - centre) / radius, -tilt) * Vec2(1, 2.4f);
            const float out = glm::length(point);
            // Twice the angle gives two arms and hides the jump of atan2, since the cosine repeats
            // there. The 0.12 keeps the logarithm finite at the centre.
            const float arms = 0.5f + 0.5f * std::cos(2 * std::atan2(point.y, point.x) - 6.5f * std::log(out + 0.12f));
            const float clumps = clouds(Vec3(point * 9.f, 0), 3, 1) * 1.3f + chance(x, y) * 0.3f;
            const float glow = std::exp(-out * 6) + std::exp(-out * out * 2) * (0.16f + 0.52f * arms * arms) * clumps;
            lighten(image_, x, y, banded(colors, glow, x, y));
        });
    }

    Globe::Placing placing(const Source& layer) const {
        Globe::Placing placing{place(layer), length(layer["radius"])};
        // Light and tilt keep the defaults of Globe::Placing when the layer doesn't give them.
        if (layer.has("light")) placing.light = readVec3(layer["light"]);
        placing.tilt = float(layer["tilt"].real(placing.tilt));
        return placing;
    }

    void globe(const Source& layer) {
        layer.allowKeys({"globe", "at", "radius", "light", "tilt"});
        globeNamed(layer["globe"]).draw(image_, placing(layer));
    }

    /// A drift of rocks, the small ones first, since they are the furthest.
    void belt(const Source& layer) {
        layer.allowKeys({"belt", "at", "radius", "reach", "light", "tilt", "count"});
        const Globe& rock = globeNamed(layer["belt"]);
        // For a belt, "radius" is that of its largest rock and "tilt" turns the whole drift; each
        // rock gets a turn of its own.
        const Globe::Placing largest = placing(layer);
        const Vec2 reach = readVec2(layer["reach"]) * detail_;
        const int count = layer["count"].integer();
        for (int i = 0; i < count; ++i) {
            // Even along the belt, but the difference of two chances crowds the rocks towards its
            // middle line. `count` feeds each chance, so changing it rearranges the belt.
            const Vec2 spread(chance(i, count, 0) * 2 - 1, chance(i, count, 1) - chance(i, count, 2));
            // The ninth power leaves few large rocks: of 100, the 50th has a size of 0.06, the
            // 90th 0.42 and the last 1.
            const float size = 0.06f + 0.94f * std::pow(float(i + 1) / float(count), 9.f);
            rock.draw(image_, {largest.centre + rotated(spread * reach, largest.tilt), largest.radius * size,
                               largest.light, chance(i, count, 3) * 180, i});
        }
    }

    /// A dead ship, in the colours of the murk that it drifts in.
    void wreck(const Source& layer) {
        layer.allowKeys({"wreck", "at", "size", "colors", "flip"});
        const Ramp colors = ramp(layer["colors"]);
        Image ship = stock_.wreck(layer["wreck"], length(layer["size"]));
        if (layer["flip"].flag(false)) ship = ship.flippedX();
        // Only brightness survives: 1000 becomes a shade of 0.5, whatever the hue was.
        ship.recolor([&](Color color) { return colors.shade(float(brightnessOf(color)) / 2000); });
        const glm::ivec2 centre(place(layer));
        image_.draw(ship, centre.x - ship.width() / 2, centre.y - ship.height() / 2);
    }

    const SkyStock& stock_;
    float detail_;
    Image image_;
};

}  // namespace

Image paintSky(const Source& layers, const SkyStock& stock, float detail) {
    return SkyPainter(stock, detail).paint(layers);
}

Image paintHyperspeed(const Source& source, const Palette& palette, float phase) {
    constexpr float kLap = 640;  // pixels after which a lane repeats
    // The lane through the picture's centre: 160 - 240 / 2 = 40.
    constexpr int kMiddleLane = kSkyHeight / 2 - kSkyWidth / 4;
    const Ramp glow = readRamp(source["glow"], palette), streak = readRamp(source["streaks"], palette);
    Image image(kSkyWidth, kSkyHeight);
    forEachPixel(image.box(), [&](int x, int y) {
        // Lanes follow the ship's keel, which falls one pixel in two; everything in them rushes astern.
        const int lane = y - x / 2;
        const float along = float(x) / kLap;
        // The noise is read along a circle, so phases 0 and 1 give the same picture and the loop
        // closes without a jump.
        const float turn = 2 * kPi * (along - phase);
        const float wash = clouds({std::cos(turn) * 0.6f, std::sin(turn) * 0.6f, float(lane) / 16}, 3, 1);
        const float fromMiddle = float(lane - kMiddleLane) / 190;
        image.set(x, y, banded(glow, wash * 1.25f - 0.22f + 0.2f * std::abs(fromMiddle), x, y));

        const float nearness = chance(lane, 1);
        if (nearness < 0.62f) return;
        // The speed must be a whole number of laps, or the streaks would jump when the phase
        // returns to 0.
        const float speed = nearness > 0.93f ? 2 : 1, length = 0.06f + 0.9f * (nearness - 0.62f);
        // Runs from 0 at the tail to 1 at the bright front, which moves towards greater x as the
        // phase grows; above 1 lies the gap behind the next streak.
        const float head = glm::fract(along - phase * speed + chance(lane, 2)) / length;
        if (head < 1) lighten(image, x, y, streak.shade(head * (nearness * 1.7f - 0.65f)));
    });
    return image;
}

}  // namespace bake::space
