/*
 * Turns ship sources into exterior pictures. Player ships are built over a floor plan, painted
 * once for each paint and checked against that plan. Other ships go through portrait, and their
 * battle damage, loose pieces, shell, scanner image and hulk all derive from it at different
 * sizes. Ships bake in parallel, so the workers share the kit and the ship sources, which the
 * constructor loads once, and only read them.
 */
#include "tools/bake/space/Shipyard.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/bake/core/Parallel.h"
#include "tools/bake/space/ShipView.h"
#include "tools/bake/space/Wreck.h"
#include "tools/bake/world/Outline.h"

namespace bake::space {
namespace {

/// The game shows an exterior at five times its size, and the pieces of a ship from a layout at twenty.
constexpr float kExteriorScale = 5, kShellPieceScale = 20;
constexpr float kFacingThePlayer = 225;  ///< The camera's yaw.
constexpr float kWallHeight = 2.45f;     ///< In tiles.
constexpr float kThrusterHeight = 0.4f;
constexpr int kBattleHoles = 6, kHulkHoles = 7;
constexpr int kScanWidth = 120, kScanHeight = 70;

/// Looks at `target` from the map's angle, with room for the largest ship.
Camera cameraOn(Vec3 target, float size, float yaw = Camera().yaw) {
    // Canvas and scale both follow `size`, so a ship fills the same share of the picture at any
    // size. The cast comes before the doubling, which keeps both sides even: at 0.25 the height is
    // 2 * int(57.5) = 114.
    Camera camera = Camera::onTiles(2 * int(380 * size), 2 * int(230 * size), {});
    camera.scale *= world::kUnits / kExteriorScale * size;
    camera.yaw = yaw;
    // Set last, since the view must have its final scale and yaw when it tells where the target
    // falls.
    camera.origin = Vec2(camera.width, camera.height) / 2.f - Vec2(camera.view() * Vec4(target, 1));
    return camera;
}

/// Trims the picture evenly, so that its middle stays where it is.
Image trimmedAboutMiddle(const Image& image) {
    const Box used = image.visibleBox();
    // The smaller margin is cut from both sides: with 100 free columns on the left and 60 on the
    // right of 760, 60 go from each, and old column 380 is the middle of the new 640.
    const int x = std::min(used.x, image.width() - used.x - used.w);
    const int y = std::min(used.y, image.height() - used.y - used.h);
    return image.cropped({x, y, image.width() - 2 * x, image.height() - 2 * y});
}

/// Fails unless the picture hides every tile of the plan from the floor to the top of a wall.
void checkCovers(const Image& exterior, const Camera& camera, const world::Outline& plan, const Source& source) {
    const Mat4 view = camera.view();
    world::forEachTile(plan.map, [&](world::Tile tile) {
        if (!plan.floor[tile]) return;
        // A hull can hide a floor tile and still leave the top of its wall showing, so both
        // heights are tested.
        for (const float height : {0.f, kWallHeight}) {
            const Vec4 point(float(tile.x - plan.gridCorner.x) + 0.5f, float(tile.y) + 0.5f - plan.keel, height, 1);
            const glm::ivec2 pixel(view * point);
            if (!exterior.get(pixel.x, pixel.y).visible()) source.fail("this exterior does not cover its floor plan");
        }
    });
}

}  // namespace

Shipyard::Shipyard(Bakery& bakery)
    : bakery_(bakery), kit_(bakery.load("kit.yaml"), bakery.palette()), ships_(bakery.load("ships.yaml")["ships"]) {}

void Shipyard::bakePlayerShips() const {
    const Source ships = bakery_.load("exteriors.yaml")["exteriors"], paints = bakery_.load("paints.yaml");
    parallelFor(ships.entries().size(),
                [&](size_t i) { bakePlayerShip(ships.entries()[i].key, ships.entries()[i].value, paints); });
}

void Shipyard::bakePlayerShip(const std::string& name, const Source& source, const Source& paints) const {
    source.allowKeys({"plan", "slabs", "fit", "model", "hatches"});
    const world::Outline plan(Source::load(bakery_.contentRoot() / "world/plans" / (source["plan"].text() + ".yaml")));
    // The design counts x from the grid's corner and y from the keel; checkCovers makes the same
    // shift for its tiles.
    const Vec2 origin(plan.gridCorner.x, plan.keel);
    Polygon hull;
    for (const Vec2 corner : plan.hull) {
        if (corner.y >= plan.keel) hull.push_back(corner - origin);
    }
    Design design(source, kit_, hull);
    for (const world::Outline::Fitting& fitting : plan.fittings) {
        const Vec2 at = fitting.at - origin;
        const float height = fitting.model.text() == "thruster" ? kThrusterHeight : design.deckAt(at);
        design.fit(fitting.model, glm::translate(Mat4(1), Vec3(at, height)));
    }

    // The camera aims at a point of the plan, not at the middle of the drawn ship. That is why the
    // result is trimmed evenly: a tight crop would lose where this point lies.
    const Camera camera = cameraOn(Vec3(Vec2(plan.centre.x, plan.centre.y) + Vec2(0.5f, 1.5f) - origin, 0), 1);
    const ShipView view(design, camera, true);
    // A paint's place in the list becomes its number, so the third is NAME_02.png, and a paint put
    // in between renumbers those after it.
    for (size_t type = 0; type < paints.items().size(); ++type) {
        const Image exterior = view.paint(Livery(paints.at(type), kit_.base, kit_.palette), kit_.palette);
        // Needs the untrimmed picture, because the camera's pixels only fit the full canvas.
        checkCovers(exterior, camera, plan, source);
        bakery_.picture(fmt::format("{}_{:02}.png", name, type), trimmedAboutMiddle(exterior), source.where());
    }
}

void Shipyard::bakeOtherShips() const {
    parallelFor(ships_.entries().size(),
                [&](size_t i) { bakeOtherShip(ships_.entries()[i].key, ships_.entries()[i].value); });
}

void Shipyard::bakeOtherShip(const std::string& id, const Source& source) const {
    source.allowKeys({"slabs", "fit", "model", "hatches", "livery", "abandoned", "also", "scans", "shell"});
    const bool manned = !source["abandoned"].flag(false);
    Image ship = portrait(source, 1, manned);
    // An abandoned ship has cold holes from the start; the burning ones of `hurt` come on top of
    // them.
    if (!manned) ship = damaged(ship, kHulkHoles, false, kit_.palette);
    const Image hurt = damaged(ship, kBattleHoles, true, kit_.palette);

    std::vector<std::string> names = readNames(source["also"]);
    names.push_back("ship_" + id);
    for (const std::string& name : names) {
        bakery_.picture(name + ".png", ship, source.where());
        bakery_.picture(name + "_damaged.png", hurt, source.where());
        bakePieces(name, hurt, source.where());
    }
    if (source.has("shell")) {
        // Drawn at 5 / 20 = 0.25 of the usual size, a shell that the game enlarges twentyfold
        // matches an exterior enlarged five times.
        bakePieces(source["shell"].text(), portrait(source, kExteriorScale / kShellPieceScale, false), source.where());
    }

    const Image scanned = scan(source);
    std::vector<std::string> scans = readNames(source["scans"]);
    scans.push_back("minigame_ship_" + id);
    for (const std::string& name : scans)
        bakery_.sharedFrame("menus_minigames", name + ".png", scanned, source.where());
}

void Shipyard::bakePieces(const std::string& name, const Image& ship, const Where& where) const {
    int number = 0;
    for (const Image& piece : broken(ship, kit_.palette)) {
        bakery_.picture(fmt::format("{}_damaged_p{}.png", name, ++number), piece, where);
    }
}

Image Shipyard::portrait(const Source& source, float size, bool underWay) const {
    const Design design(source, kit_);
    const Camera camera = cameraOn({(design.bow + design.stern) / 2, 0, 0}, size, kFacingThePlayer);
    const Livery livery(source["livery"], kit_.base, kit_.palette);
    const Image image = ShipView(design, camera, underWay).paint(livery, kit_.palette);
    return image.cropped(image.visibleBox());
}

Image Shipyard::hulk(const Source& name, float size) const {
    const Source source = ships_[name.text()];
    if (!source) name.fail("there is no ship \"" + name.text() + "\"");
    return damaged(portrait(source, size, false), kHulkHoles, false, kit_.palette);
}

/// The ship as the gunner's scope shows it: small, and dim enough for the targets to stand out.
Image Shipyard::scan(const Source& source) const {
    constexpr float kTrialSize = 0.25f;
    const Image trial = portrait(source, kTrialSize, false);
    // A trial of 160 x 80 gives min(0.75, 0.875) = 0.75, so the ship is drawn again at 0.25 * 0.75
    // = 0.1875, about 120 x 60.
    const float fit = std::min(float(kScanWidth) / float(trial.width()), float(kScanHeight) / float(trial.height()));
    Image image = portrait(source, kTrialSize * fit, false);
    const Ramp& navy = kit_.palette.ramp("navy");
    image.recolor([&](Color color) { return navy.shade(0.1f + float(color.r + color.g + color.b) / 720); });
    // A portrait is cropped tightly, so without this margin the outline would have no room.
    image = image.padded(1);
    image.outline(kit_.palette.color("teal.1"));
    return image;
}

/// A bubble of six-sided cells that is clear in the middle and bright at the rim, lying along the keel.
void Shipyard::bakeShield() const {
    constexpr Vec2 kRadii{392, 232};
    constexpr float kTilt = 24, kCells = 9;
    const Ramp& plasma = kit_.palette.ramp("plasma");
    Image image(760, 544);
    forEachPixel(image.box(), [&](int x, int y) {
        // Turned back by the tilt and divided by the radii, the rim lies at length 1 in every
        // direction.
        const Vec2 point = rotated(Vec2(x, y) + 0.5f - Vec2(image.width(), image.height()) / 2.f, -kTilt) / kRadii;
        const float out = glm::length(point);
        if (out >= 1) return;
        // Cells crowd towards the rim, as on a sphere.
        const Vec2 onBubble = point * Vec2(1.4f, 1) * (kCells * (out > 0 ? std::asin(out) / out : 1) * 0.7f);
        const Vec2 period(1, std::sqrt(3.f));
        // The centres of a honeycomb form two rectangular grids, half a period apart; the nearer
        // centre owns the pixel.
        const Vec2 one = glm::mod(onBubble, period) - period / 2.f;
        const Vec2 other = glm::mod(onBubble - period / 2.f, period) - period / 2.f;
        const Vec2 cell = glm::abs(glm::length(one) < glm::length(other) ? one : other);
        // A cell's sides lie 0.5 from its centre, so the walls take the outer 0.04.
        const bool wall = std::max(cell.x, glm::dot(cell, glm::normalize(period))) > 0.46f;
        const float glow =
            0.08f + 0.45f * std::pow(out, 5.f) + 0.45f * std::pow(out, 50.f) + (wall ? 0.1f + 0.2f * out : 0);
        // Opacity has sixteen steps, and 15 * 17 = 255. The cap matters at the rim, where a wall's
        // glow nears 1.28 and 1.28 * 14 is already above 17.
        const int opacity = std::min(int(glow * 14 + ditherThreshold(x, y)), 15);
        image.set(x, y, plasma.shade(0.3f + 0.65f * glow).withAlpha(opacity * 17));
    });
    bakery_.picture("ship_shield_overlay.png", image);
}

}  // namespace bake::space
