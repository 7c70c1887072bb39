/*
 * Works out where a layer's particles are at one moment, straight from its YAML and the time, with
 * nothing carried over from the frame before. For each particle, swarmAt draws its random traits,
 * finds its age, drops it if unborn or dead, and otherwise places it along the layer's tracks. The
 * dice are seeded afresh on every call, so a particle keeps its traits from frame to frame as long
 * as the order of the draws stays the same.
 */
#include "tools/bake/effects/Swarm.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bake {
namespace {

/// Steps of this much of a range, wrapped round, cover it evenly however many there are.
constexpr float kGoldenStep = 0.618034f;
constexpr float kGlance = 0.02f;  // of a life: how far ahead a particle is looked at to find its heading

/// The standard distributions differ between libraries; the generator itself does not.
class Dice {
public:
    explicit Dice(int seed) : generator_(unsigned(seed)) {}
    // The top 24 bits fit a float exactly, so the result stays below 1.
    float fraction() { return float(generator_() >> 8) / float(1 << 24); }
    float eitherWay() { return 2 * fraction() - 1; }

private:
    std::mt19937 generator_;
};

Vec2 birthplace(const Source& layer, Dice& dice) {
    const Vec2 outwards = stepTowards(360 * dice.fraction());
    // The root spreads births evenly over the area: a quarter of them fall within half the radius.
    // With spread 4 and rim 10 they lie 10 to 14 pixels out.
    const float depth = std::sqrt(dice.fraction());
    return outwards * (readPair(layer["spread"]) * depth + readPair(layer["rim"]));
}

}  // namespace

// Must list each key that swarmAt and birthplace read, because kindOf refuses the rest.
const std::vector<std::string_view>& swarmKeys() {
    static const std::vector<std::string_view> keys{"count",   "seed", "spread", "rim",    "born", "life",
                                                    "heading", "fan",  "reach",  "squash", "rise", "sway",
                                                    "pull",    "size", "heat",   "vary"};
    return keys;
}

std::vector<Particle> swarmAt(const Source& layer, float time, bool loops) {
    const Track reach(layer["reach"], 0), rise(layer["rise"], 0), pull(layer["pull"], 0);
    const Track size(layer["size"], 1), heat(layer["heat"], 1);
    const Vec2 born = readPair(layer["born"], {0, loops ? 1 : 0});
    const Vec2 squash{1, readNumber(layer["squash"], 1)};
    const float life = readNumber(layer["life"], 1), vary = readNumber(layer["vary"], 0.3f);
    const float heading = readNumber(layer["heading"], 90), fan = readNumber(layer["fan"], 0);
    const float sway = readNumber(layer["sway"], 0);
    const int count = layer["count"].integer(1);

    Dice dice(layer["seed"].integer(1));
    std::vector<Particle> alive;
    for (int i = 0; i < count; ++i) {
        const Vec2 start = birthplace(layer, dice);
        // Particle 0 flies straight along the heading; with a fan of 90, particle 1 is turned by
        // about -34 degrees.
        const Vec2 way = stepTowards(heading + fan * (glm::fract(0.5f + float(i) * kGoldenStep) - 0.5f));
        const float speed = 1 + vary * dice.eitherWay(), bulk = 1 + vary * dice.eitherWay();
        const float swayPhase = 360 * dice.fraction();

        float lived = time - std::lerp(born.x, born.y, float(i) / float(count));
        // A particle born at 0.75 has lived 0.25 when the loop is back at time 0.
        if (loops) lived = glm::fract(lived);
        const float age = lived / life;
        // All draws are made above this line, so skipping one particle leaves the traits of the
        // next unchanged.
        if (age < 0 || age > 1) continue;

        const auto placeAt = [&](float when) {
            const Vec2 across = Vec2(-way.y, way.x) * (sway * when * stepTowards(swayPhase + 360 * when).x);
            const Vec2 flown = way * squash * reach.at(when) - Vec2(0, rise.at(when));
            return start * (1 - pull.at(when)) + flown * speed + across;
        };
        // A particle that stays put has no direction to normalize, so it keeps the one it was
        // launched in.
        const Vec2 moved = placeAt(age + kGlance) - placeAt(age - kGlance);
        alive.push_back({placeAt(age), moved == Vec2(0) ? way : glm::normalize(moved), size.at(age) * bulk,
                         heat.at(age), age, start.y < 0});
    }
    std::stable_sort(alive.begin(), alive.end(), [](const Particle& a, const Particle& b) { return a.age > b.age; });
    return alive;
}

}  // namespace bake
