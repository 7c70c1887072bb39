// The hail screen: an animated bust for each speaker, and the room behind it.
#include <cmath>
#include <random>

#include "tools/bake/core/Parallel.h"
#include "tools/bake/figures/Clips.h"

namespace bake {
namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 96;
// The game shows a bust at these factors over the large and the small background, so their pixels match.
constexpr int kLargeFactor = 8;
// Both pictures take the full 128 columns, as 128 * 8 = 1024 and 128 * 3.75 = 480. The rows
// differ: 96 * 3.75 = 360 is more than the 320 of kSmallSize, so smallBackground has to drop some.
constexpr float kSmallFactor = 3.75f;
constexpr Pixel kSmallSize{480, 320};

constexpr double kUsualFocus = 37;
constexpr double kUsualScale = 3;
constexpr unsigned kPixelsPerStar = 70;

Camera bustCamera(const Source& speaker) {
    Camera camera{kWidth, kHeight};
    camera.scale = static_cast<float>(speaker["scale"].real(kUsualScale));
    camera.yaw = 24;
    camera.pitch = 6;
    camera.fill = 0.1f;
    const auto focus = static_cast<float>(speaker["focus"].real(kUsualFocus));
    // The model's origin goes below the middle by the focus height in pixels, which brings that
    // height near the middle. With the usual 37 and 3 the origin is at row 48 + 111 = 159, under
    // the bottom edge of the picture. Rounding keeps it on a whole pixel.
    camera.origin = {kWidth / 2.0f, kHeight / 2.0f + std::round(focus * camera.scale)};
    return camera;
}

/// Banks of cloud in the darker half of a ramp, brighter towards the horizon, with stars.
Image paintSky(const Ramp& ramp, Color star) {
    Image sky(kWidth, kHeight);
    // A default-constructed engine starts from a fixed seed, and the calls below share it, so the
    // stars keep their places from bake to bake as long as fill visits the pixels in the same
    // order.
    std::minstd_rand scatter;
    sky.fill(sky.box(), [&](int x, int y) {
        // About one pixel in 70 is a star, some 175 of the 12288. A third of them take the star
        // colour and the rest the last colour of the ramp.
        if (scatter() % kPixelsPerStar == 0) return scatter() % 3 == 0 ? star : ramp[ramp.size() - 1];
        const Vec2 at(x, y);
        const float cloud = std::sin(at.x * 0.06f + at.y * 0.13f + 1.5f * std::sin(at.x * 0.09f - at.y * 0.05f));
        // The cloud term stays between -1 and 1, so the value runs from -0.14 to 0.04 in the top
        // row and from about 0.35 to 0.54 in the bottom one.
        return ramp.dither(0.5f * at.y / kHeight + 0.09f * cloud - 0.05f, x, y);
    });
    return sky;
}

Image paintSet(const Source& set, const Palette& palette) {
    set.allowKeys({"sky", "materials", "parts"});
    RenderOptions options;
    options.outline = palette.color("ink");
    options.shadows = true;
    // One model unit is one pixel here, seen straight along the x axis with the origin at the
    // middle of the bottom edge: a part at y = 10, z = 20 lands on column 64 - 10 = 54, row 96 -
    // 20 = 76.
    const Camera camera{kWidth, kHeight, {kWidth / 2, kHeight}, 1, 0, 0};
    Image picture = paintSky(palette.ramp(set["sky"]), palette.color("white"));
    picture.draw(render(Model::read(set, palette), {}, camera, options).image, 0, 0);
    return picture;
}

/// The small background is wider for its height than the set, so it shows the middle rows.
Image smallBackground(const Image& set) {
    const float top = (kHeight * kSmallFactor - kSmallSize.y) / 2;
    Image picture(kSmallSize.x, kSmallSize.y);
    picture.fill(picture.box(), [&](int x, int y) {
        // Half a pixel is added to sample at pixel centres. With top = 20, row 0 reads set row
        // 20.5 / 3.75 = 5 and row 319 reads 339.5 / 3.75 = 90, so the index stays inside the set.
        const glm::ivec2 from((Vec2(x, y) + Vec2(0.5f, top + 0.5f)) / kSmallFactor);
        return set.get(from.x, from.y);
    });
    return picture;
}

void bakeAnimation(Bakery& bakery, const Source::Entry& speaker, const Figure& figure, const std::string& play,
                   const Source& timing) {
    const std::string name = speaker.key + "_hail_" + play;
    const Animation& animation = figure.animation(play, speaker.value.where());
    const int count = timing["frames"].integer();
    checkFrameOrder(timing["order"], count);
    for (int i = 0; i < count; ++i) {
        bakery.frame("hails_" + speaker.key, frameName(name, i),
                     figure.draw(animation.frame(i, count), bustCamera(speaker.value)));
    }
    // All speakers write into this one file, so the entry's name carries both the speaker and the
    // play, as in "KEY_hail_idle".
    bakery.sharedEntry(
        "animations.plist", "animations", name,
        Plist::dict({{"name", name}, {"format", name + "_%03d.png"}, {"frames", timing["order"].text()}}));
}

void bakeSpeaker(Bakery& bakery, const Wardrobe& wardrobe, const Source::Entry& entry, const Source& animations) {
    const Source& speaker = entry.value;
    speaker.allowKeys({"look", "set", "focus", "scale", "plays"});
    Figure figure = wardrobe.dress(speaker["look"], {"moves", "portrait"});
    figure.options.shadows = true;
    figure.options.edgeDepth *= 2;
    const std::vector<std::string> usual{"idle", "greeting", "talking"};
    for (const std::string& play : speaker.has("plays") ? readNames(speaker["plays"]) : usual) {
        bakeAnimation(bakery, entry, figure, play, animations[play]);
    }

    const Path file = bakery.folder() / "sets" / (speaker["set"].text() + ".yaml");
    // Checked before loading so that the error points at the speaker's "set" and not at a file
    // that isn't there.
    if (!std::filesystem::exists(file)) speaker["set"].fail("there is no such set");
    const Image set = paintSet(Source::load(file), bakery.palette());
    bakery.picture("hail_" + entry.key + "_bg.png", set.scaled(kLargeFactor), speaker.where());
    bakery.picture("hail_" + entry.key + "_bg_480.png", smallBackground(set), speaker.where());
    bakery.provide("speaker", entry.key, speaker.where());
}

void bakeHails(Bakery& bakery) {
    const Wardrobe wardrobe(bakery.contentRoot() / "figures", bakery.palette());
    const Source source = bakery.load("speakers.yaml");
    source.allowKeys({"animations", "speakers"});
    const auto& speakers = source["speakers"].entries();
    // The calls share the wardrobe and the source, which they only read, and the bakery, so
    // bakeSpeaker must keep everything else in locals.
    parallelFor(speakers.size(), [&](size_t i) { bakeSpeaker(bakery, wardrobe, speakers[i], source["animations"]); });
}

const Family kHails("hails", bakeHails);

}  // namespace
}  // namespace bake
