#include "tools/bake/effects/Layers.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/bake/effects/Swarm.h"
#include "tools/bake/model/Renderer.h"

namespace bake {
namespace {

constexpr float kFlameEdge = 0.12f;     // the least heat that shows
constexpr float kPuffRelief = 0.3f;     // of its ramp, between a puff's lit side and its middle
constexpr float kPuffErodesAt = 0.55f;  // of its life: from here on it is eaten away to a crescent
const Vec3 kLight{-0.5f, -0.65f, 0.57f};

/// One layer in one frame, on a clear sheet of its own.
class Painter {
public:
    Painter(const Source& layer, const Moment& moment, Image& sheet, float time)
        : layer_(layer), value_(layer.entries().front().value), moment_(moment), sheet_(sheet), time_(time) {
        place_ = moment.origin + readPair(layer["at"]) - Vec2(0, now("lift", 0));
    }

    void fill() { sheet_.fill(sheet_.box(), moment_.palette.color(value_)); }

    /// The particles' heat adds up, so they run together into one body with a hot heart.
    void flame() {
        const float stretch = readNumber(layer_["stretch"], 1);
        std::vector<float> heat(sheet_.pixels().size());
        const auto cell = [&](int x, int y) { return size_t(y) * size_t(sheet_.width()) + size_t(x); };
        for (const Particle& blob : particles()) {
            around(blob.at, blob.size * stretch, [&](int x, int y, Vec2 offset) {
                const Vec2 own = turnedTo(blob.heading, offset) / Vec2(stretch, 1) / blob.size;
                heat[cell(x, y)] += blob.heat * std::max(0.0f, 1 - glm::dot(own, own));
            });
        }
        const Ramp colors = ramp();
        const bool dithered = layer_["dither"].flag(false);
        for (int y = 0; y < sheet_.height(); ++y) {
            for (int x = 0; x < sheet_.width(); ++x) {
                const float here = heat[cell(x, y)];
                if (here < kFlameEdge) continue;
                const float brightness = 1 - std::exp(kFlameEdge - here);
                sheet_.set(x, y, dithered ? colors.dither(brightness, x, y) : colors.shade(brightness));
            }
        }
    }

    /// Balls lit from the upper left, the young in front of the old.
    void puffs() {
        const Ramp colors = ramp();
        for (const Particle& puff : particles()) {
            const float eaten = std::max(0.0f, (puff.age - kPuffErodesAt) / (1 - kPuffErodesAt));
            around(puff.at, puff.size, [&](int x, int y, Vec2 offset) {
                const Vec2 own = offset / puff.size;
                if (glm::length(own) > 1 || glm::distance(own, puff.heading * -0.6f) < 1.5f * eaten) return;
                const float lit = glm::dot(Vec3(own, std::sqrt(1 - std::min(1.0f, glm::dot(own, own)))), kLight);
                sheet_.set(x, y, colors.shade(puff.heat + kPuffRelief * (lit - kLight.z)));
            });
        }
    }

    /// Streaks that thin and cool towards their tails.
    void sparks() {
        const Ramp colors = ramp();
        const Track tail(layer_["tail"], 0);
        for (const Particle& spark : particles()) {
            const int length = int(tail.at(spark.age) * spark.size);
            for (int back = length; back >= 0; --back) {
                const float left = 1 - float(back) / float(length + 1);
                const int side = std::max(1, int(std::lround(spark.size * left)));
                const Pixel corner = pixelAt(spark.at - spark.heading * float(back) - float(side - 1) / 2);
                sheet_.fill({corner.x, corner.y, side, side}, colors.shade(spark.heat * left));
            }
        }
    }

    /// Four-pointed twinkles, or with `blunt` plus signs.
    void stars() {
        const Ramp colors = ramp();
        const bool blunt = layer_["blunt"].flag(false);
        for (const Particle& star : particles()) {
            around(glm::floor(place_ + star.at) + 0.5f - place_, star.size, [&](int x, int y, Vec2 offset) {
                const Vec2 own = glm::abs(offset) / star.size;
                const float out = blunt ? std::max({own.x, own.y, 2.6f * std::min(own.x, own.y)})
                                        : std::sqrt(own.x) + std::sqrt(own.y);
                if (out <= 1) sheet_.set(x, y, colors.shade(star.heat * (1.4f - 0.9f * out)));
            });
        }
    }

    /// A band round an ellipse, brightest along its middle; whole, or in dashes.
    void ring() {
        const Ramp colors = ramp();
        const float radius = now("radius", 8), width = now("width", 1), heat = now("heat", 1), spin = now("spin", 0);
        const float squash = readNumber(layer_["squash"], 1), duty = now("duty", 0.5f);
        const float relief = readNumber(layer_["relief"], 0);
        const auto dashes = float(layer_["dashes"].integer(0));
        around({}, radius + width, [&](int x, int y, Vec2 offset) {
            const Vec2 flat = offset / Vec2(1, squash);
            const float distance = std::max(glm::length(flat), 1e-3f);
            // Measured on the picture, so that the band is as thick at the top as at the sides.
            const float steepness = std::max(glm::length(flat / Vec2(1, squash)) / distance, 1.0f);
            const float across = (distance - radius) / steepness / (width / 2);
            if (!(std::abs(across) <= 1) || !isInHalf(offset.y < 0)) return;
            const float turns = (glm::degrees(std::atan2(-flat.y, flat.x)) - spin) / 360;
            if (dashes > 0 && glm::fract(turns * dashes + duty / 2) > duty) return;
            const float lit = relief * glm::dot(flat / distance * across, Vec2(kLight));
            sheet_.set(x, y, colors.shade(heat * (1 - 0.35f * across * across) + lit));
        });
    }

    /// A shaft with round ends and a bright core, from the layer's place back against its heading.
    void beam() {
        const Ramp colors = ramp();
        const Vec2 way = stepTowards(readNumber(layer_["heading"], 90));
        const float length = now("length", 8), radius = now("width", 2) / 2, heat = now("heat", 1);
        const float taper = readNumber(layer_["taper"], 0);
        around({}, length + radius, [&](int x, int y, Vec2 offset) {
            const float back = std::clamp(-glm::dot(offset, way), 0.0f, length);
            const float left = 1 - taper * back / std::max(length, 1.0f);
            const float out = glm::distance(offset, way * -back) / (radius * left);
            if (out <= 1) sheet_.set(x, y, colors.shade(heat * (0.5f + 0.6f * left) * (1 - 0.8f * out * out)));
        });
    }

    /// A picture in the interface's recipe language, centred on the layer's place.
    void stamp() {
        Image picture = moment_.recipes.render(value_);
        if (now("flash", 0) >= 0.5f) {
            const Color ink = moment_.palette.color("ink"), white = moment_.palette.color("white");
            picture.recolor([&](Color color) { return color == ink ? ink : white; });
        }
        const Pixel corner = pixelAt(Vec2(0.5f) - Vec2(picture.width(), picture.height()) / 2.0f);
        sheet_.draw(picture, corner.x, corner.y);
    }

    /// A model in the map's view, rolled about its x axis and tumbled about its y axis.
    void model() {
        RenderOptions options;
        options.outline = moment_.palette.color("ink");
        options.placement = glm::rotate(Mat4(1), glm::radians(now("tumble", 0)), Vec3(0, 1, 0)) *
                            glm::rotate(Mat4(1), glm::radians(now("roll", 0)), Vec3(1, 0, 0));
        Camera camera{sheet_.width(), sheet_.height(), place_};
        camera.yaw = readNumber(layer_["yaw"], camera.yaw);
        camera.fill = 0.25f;
        sheet_ = render(Model::read(value_, moment_.palette), Pose{}, camera, options).image;
    }

private:
    float now(std::string_view key, float fallback) const { return Track(layer_[key], fallback).at(time_); }

    /// A ramp of the palette, or a list of colours from cold to hot.
    Ramp ramp() const {
        if (!value_.isList()) return moment_.palette.ramp(value_);
        if (value_.items().empty()) value_.fail("a ramp needs at least one colour");
        Ramp listed;
        for (const Source& color : value_.items()) listed.colors.push_back(moment_.palette.color(color));
        return listed;
    }

    bool isInHalf(bool behind) const {
        const Source half = layer_["half"];
        if (!half) return true;
        if (half.text() != "back" && half.text() != "front") half.fail("a half is back or front");
        return behind == (half.text() == "back");
    }

    std::vector<Particle> particles() const {
        std::vector<Particle> all = swarmAt(layer_, time_, moment_.loops);
        std::erase_if(all, [&](const Particle& one) { return one.size < 0.5f || !isInHalf(one.behind); });
        return all;
    }

    Pixel pixelAt(Vec2 offset) const {
        const Vec2 whole = glm::floor(place_ + offset);
        return {int(whole.x), int(whole.y)};
    }

    /// An offset as (along the heading, across it).
    static Vec2 turnedTo(Vec2 heading, Vec2 offset) {
        return {glm::dot(offset, heading), glm::dot(offset, Vec2(-heading.y, heading.x))};
    }

    /// Visits the pixels of the square that reaches this far round a point, each with its offset from the point.
    template <class Visit>
    void around(Vec2 point, float reach, Visit visit) const {
        const Pixel first = pixelAt(point - reach), last = pixelAt(point + reach);
        for (int y = std::max(first.y, 0); y <= std::min(last.y, sheet_.height() - 1); ++y) {
            for (int x = std::max(first.x, 0); x <= std::min(last.x, sheet_.width() - 1); ++x)
                visit(x, y, Vec2(x, y) + 0.5f - place_ - point);
        }
    }

    const Source& layer_;
    const Source& value_;
    const Moment& moment_;
    Image& sheet_;
    float time_;
    Vec2 place_;
};

struct Kind {
    void (Painter::*paint)();
    bool hasParticles;
    std::vector<std::string_view> options;
};

/// A layer's first key says what it is.
const Kind& kindOf(const Source& layer) {
    static const std::map<std::string, Kind> kinds{
        {"fill", {&Painter::fill, false, {}}},
        {"flame", {&Painter::flame, true, {"half", "stretch", "dither"}}},
        {"puffs", {&Painter::puffs, true, {"half"}}},
        {"sparks", {&Painter::sparks, true, {"half", "tail"}}},
        {"stars", {&Painter::stars, true, {"half", "blunt"}}},
        {"ring",
         {&Painter::ring, false, {"half", "radius", "width", "heat", "squash", "dashes", "duty", "spin", "relief"}}},
        {"beam", {&Painter::beam, false, {"heading", "length", "width", "heat", "taper"}}},
        {"stamp", {&Painter::stamp, false, {"flash"}}},
        {"model", {&Painter::model, false, {"roll", "tumble", "yaw"}}},
    };
    if (layer.entries().empty()) layer.fail("an empty layer");
    const std::string& name = layer.entries().front().key;
    const auto found = kinds.find(name);
    if (found == kinds.end()) layer.fail("there is no layer of the kind \"" + name + "\"");

    const Kind& kind = found->second;
    std::vector<std::string_view> keys{name, "at", "lift", "during", "outline"};
    keys.insert(keys.end(), kind.options.begin(), kind.options.end());
    if (kind.hasParticles) keys.insert(keys.end(), swarmKeys().begin(), swarmKeys().end());
    layer.allowKeys(keys);
    return kind;
}

}  // namespace

void paintLayer(Image& canvas, const Source& layer, const Moment& moment) {
    const Kind& kind = kindOf(layer);
    const Vec2 during = readPair(layer["during"], {0, 1});
    if (during.y <= during.x) layer["during"].fail("a layer must end after it starts");
    if (moment.time < during.x || moment.time > during.y) return;

    Image sheet(canvas.width(), canvas.height());
    Painter painter(layer, moment, sheet, (moment.time - during.x) / (during.y - during.x));
    (painter.*kind.paint)();
    if (layer.has("outline")) sheet.outline(moment.palette.color(layer["outline"]));
    canvas.draw(sheet, 0, 0);
}

}  // namespace bake
