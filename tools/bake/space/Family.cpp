// Everything outside the ship: skies, the hyperspeed lane, ships seen whole, and the title's pictures.

#include "tools/bake/core/Family.h"

#include <fmt/format.h>

#include <numeric>

#include "tools/bake/core/Parallel.h"
#include "tools/bake/model/Renderer.h"
#include "tools/bake/space/Logo.h"
#include "tools/bake/space/Shipyard.h"
#include "tools/bake/space/Sky.h"

namespace bake::space {
namespace {

/// The large skies have half as much detail again, in pixels that are doubled to stay crisp when filtered.
constexpr float kLargeSkyDetail = 1.5f;
constexpr int kIntroPlanetRadius = 300;

void bakeSkies(Bakery& bakery, const SkyStock& stock) {
    const Source skies = bakery.load("skies.yaml")["skies"];
    // Each sky is a task of its own, and all tasks read the same stock, so it must be complete
    // beforehand and stay unchanged while they run.
    parallelFor(skies.entries().size(), [&](size_t index) {
        const Source::Entry& sky = skies.entries()[index];
        bakery.picture(sky.key + "_bg_480.png", paintSky(sky.value, stock, 1), sky.value.where());
        // Painted afresh at the higher detail; enlarging the small picture would add none.
        bakery.picture(sky.key + "_bg.png", paintSky(sky.value, stock, kLargeSkyDetail).scaled(2), sky.value.where());
    });
}

void bakeHyperspeed(Bakery& bakery) {
    const Source source = bakery.load("skies.yaml")["hyperspeed"];
    source.allowKeys({"frames", "glow", "streaks"});
    // The frame numbers serve twice: their count sets the number of pictures, and the list itself
    // goes into the animation entry.
    std::vector<int> numbers(size_t(source["frames"].integer()));
    std::iota(numbers.begin(), numbers.end(), 0);
    parallelFor(numbers.size(), [&](size_t frame) {
        // Time stops one step short of 1: with 8 frames the last is at 7/8, so the end of the
        // cycle is not drawn as an extra frame.
        const Image image = paintHyperspeed(source, bakery.palette(), float(frame) / float(numbers.size()));
        bakery.picture(fmt::format("lightspeed_{:02}.png", frame), image, source.where());
    });
    // The format here has to match the picture names above, two digits counted from 0, or the
    // animation would name frames that were never baked.
    const Plist animation = Plist::dict({{"name", "lightspeed"},
                                         {"format", "lightspeed_%02d.png"},
                                         {"frames", fmt::format("{}", fmt::join(numbers, ","))}});
    bakery.sharedEntry("animations.plist", "animations", "lightspeed", animation, source.where());
}

void bakeTitle(Bakery& bakery, const Globes& globes) {
    const Image logo = paintLogo(bakery.load("logo.yaml"), bakery.palette());
    for (const char* name : {"hv_logo_main.png", "credits_hv_logo.png", "start_title.png"}) bakery.picture(name, logo);
    bakery.picture("hv_logo_main-hd.png", logo.scaled(2));

    // The picture is 675 pixels square, which leaves 37.5 around a globe 600 across.
    Image planet(kIntroPlanetRadius * 9 / 4, kIntroPlanetRadius * 9 / 4);
    // This ties the title to globes.yaml, which has to go on defining a globe named earth.
    globes.at("earth").draw(planet, {Vec2(planet.width(), planet.height()) / 2.f, kIntroPlanetRadius});
    bakery.picture("start_planet.png", planet);

    RenderOptions options;
    options.outline = bakery.palette().color("ink");
    options.shadows = true;
    const Model crate = Model::read(bakery.load("contraband.yaml"), bakery.palette());
    bakery.picture("contraband_comingsoon.png", render(crate, {}, Camera{96, 64, {48, 46}}, options).image);
}

void bakeSpace(Bakery& bakery) {
    const Shipyard shipyard(bakery);
    shipyard.bakePlayerShips();
    shipyard.bakeOtherShips();
    shipyard.bakeShield();

    // The callback borrows shipyard, which is declared first and so outlives the stock. Skies are
    // painted in parallel, so hulk must tolerate being called from several threads at once.
    SkyStock stock{bakery.palette(), {}, [&](const Source& ship, float size) { return shipyard.hulk(ship, size); }};
    const Source globes = bakery.load("globes.yaml")["globes"];
    // The globes are filled in before anything is painted, because bakeSkies and bakeTitle both
    // draw on them.
    for (const auto& [name, globe] : globes.entries()) stock.globes.emplace(name, Globe(globe, bakery.palette()));
    bakeSkies(bakery, stock);
    bakeHyperspeed(bakery);
    bakeTitle(bakery, stock.globes);
}

// bakeSpace is local to this file, so this object, built at start-up, is what makes it reachable
// from outside.
const Family kSpace("space", bakeSpace);

}  // namespace
}  // namespace bake::space
