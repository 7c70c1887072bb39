/*
 * Renders a machine's still picture, portrait, animation frames and wreck. All but the wreck go
 * through drawFrame, which picks the pose, tags and lamp colours for an action and a frame number.
 * The camera ties each picture to the anchor tile, so that frames, still and wreck lie exactly
 * over one another. Baking draws the frames of all actions first and only then splits them into a
 * shared still and the overlays that differ from it.
 */
#include "tools/bake/world/Machine.h"

#include <fmt/format.h>

#include "tools/bake/world/Scorch.h"

namespace bake::world {
namespace {

constexpr Pixel kFrameSize{192, 192};
constexpr int kFrames = 8;  ///< The game shows each for 0.13 s.

Camera cameraFor(const Machine& machine) {
    const Box area = machine.footprint;
    const Tile anchor = machine.anchor() - cornerOf(area);
    // From the anchor tile's top corner to the middle of the footprint, in units.
    const int x = area.w * kUnits / 2 - anchor.x * kUnits, y = area.h * kUnits / 2 - anchor.y * kUnits;
    const Pixel offset = Machine::pictureOffset();
    // The anchor tile's top corner is halfway along its bounding box, hence kTileWidth / 2. If the
    // footprint's middle is that very corner, x and y are 0 and the model's origin lands at
    // (kTileWidth / 2 + 96, 96 - kTileHeight) in the picture.
    return Camera::onTiles(kFrameSize.x, kFrameSize.y, {kTileWidth / 2 + x - y - offset.x, (x + y) / 2 - offset.y});
}

/// Lamps and screens change by having their materials replaced from frame to frame.
void applyCycles(RenderOptions& options, const Source& cycles, int frame, const Palette& palette) {
    for (const auto& [material, colors] : cycles.entries()) {
        // Shorter lists repeat, but loop smoothly only if their length divides kFrames: three
        // colours run 0 1 2 0 1 2 0 1 and then start again at 0. A list needs at least one colour.
        options.materials[material] = Material::read(colors.at(size_t(frame) % colors.size()), palette);
    }
}

Image drawFrame(const Machine& machine, const Workshop& workshop, const Camera& camera, const std::string& action,
                int frame) {
    RenderOptions options = workshop.renderOptions(machine.turned);
    // With eight frames each beat comes twice in a loop; frame 5 has "beat1".
    options.tags = {"live", action, fmt::format("beat{}", frame % 4)};
    // The action comes after "idle", so its colours win where both change the same material.
    for (const std::string& name : {std::string("idle"), action}) {
        applyCycles(options, workshop.parts()["cycles"][name], frame, workshop.palette());
    }
    return render(machine.model, machine.model.animations.at(action).frame(frame, kFrames), camera, options).image;
}

Image drawWreck(const Machine& machine, const Workshop& workshop) {
    RenderOptions options = workshop.renderOptions(machine.turned);
    const Material dead = Material::read(workshop.parts()["materials"]["dead"], workshop.palette());
    for (const auto& [name, material] : machine.model.materials) {
        if (material.glow) options.materials[name] = dead;
    }
    Image wreck = render(machine.model, {}, cameraFor(machine), options).image;
    wreck.draw(scorchMarks(wreck, Harm::kMedium, int(machine.baseName.size()), workshop.palette()), 0, 0);
    return wreck;
}

/// Clears the pixels of `image` for which `drop` holds, given the pixel and that of `other` in the same place.
template <typename Test>
void dropPixels(Image& image, const Image& other, Test drop) {
    // Goes through both pixel lists by index, so the images must be of the same size.
    for (size_t i = 0; i < image.pixels().size(); ++i) {
        if (drop(image.pixels()[i], other.pixels()[i])) image.pixels()[i] = kClear;
    }
}

}  // namespace

Tile Machine::depthTile() const {
    const Box area = footprint;
    // The far end of the longer side. A footprint at (2, 3), 2 wide and 4 high, gives (3, 3); one
    // 4 wide and 2 high gives (2, 4). A square counts as the first case.
    return area.w <= area.h ? Tile{area.x + area.w - 1, area.y} : Tile{area.x, area.y + area.h - 1};
}

Pixel Machine::pictureOffset() {
    // The point to centre on is (0, kTileHeight) from the tile's top left corner; half a frame is
    // taken off it both ways.
    return {-kFrameSize.x / 2, kTileHeight - kFrameSize.y / 2};
}

Image Machine::picture(const Workshop& workshop) const {
    return drawFrame(*this, workshop, cameraFor(*this), "idle", 0);
}

Image Machine::portrait(const Workshop& workshop, Pixel size) const {
    const Box full = picture(workshop).visibleBox();
    Camera camera = cameraFor(*this);
    // Shrinks but never enlarges. The spare pixel leaves room for rounding: a machine of 150 by
    // 100 in a portrait of 76 by 76 is scaled by 75 / 150 = 0.5.
    camera.scale *= std::min({1.f, float(size.x - 1) / float(full.w), float(size.y - 1) / float(full.h)});
    const Image drawn = drawFrame(*this, workshop, camera, "idle", 0);
    const Box ink = drawn.visibleBox();
    // Centres on what was really drawn: ink 70 wide in a portrait of 76 starts the crop 3 pixels
    // to its left.
    return drawn.cropped({ink.x - (size.x - ink.w) / 2, ink.y - (size.y - ink.h) / 2, size.x, size.y});
}

void Machine::bake(Bakery& bakery, const Workshop& workshop, const std::string& sheet,
                   const std::vector<Source>& actions) const {
    const Where& where = source.where();
    std::vector<Image> frames;
    for (const Source& action : actions) {
        // Checked here so that the error names the action's place in its source; drawFrame would
        // only throw from at().
        if (!model.animations.contains(action.text())) action.fail("parts.yaml has no such animation");
        std::vector<size_t> numbers;
        for (int frame = 0; frame < kFrames; ++frame) {
            // Numbers run on over all actions, as they share one list of frames: the second action
            // has 8 to 15.
            numbers.push_back(frames.size());
            frames.push_back(drawFrame(*this, workshop, cameraFor(*this), action.text(), frame));
        }
        const std::string name = baseName + "_" + action.text();
        const Plist animation = Plist::dict({{"name", name},
                                             {"format", baseName + "_%02d.png"},
                                             {"frames", fmt::format("{}", fmt::join(numbers, ","))}});
        bakery.sharedEntry("animations.plist", "animations", name, animation, where);
    }

    // A frame is laid over the still picture and cannot rub anything out, so the still keeps only what always shows.
    Image still = frames.at(0);
    // Has to see whole frames, so it must finish before the loop below starts to thin them out.
    for (const Image& frame : frames) dropPixels(still, frame, [](Color, Color shown) { return !shown.visible(); });
    for (size_t i = 0; i < frames.size(); ++i) {
        // Pixels equal to the still are left to it. A pixel of another colour stays in the frame
        // and covers the still.
        dropPixels(frames[i], still, std::equal_to<>());
        bakery.frame(sheet, fmt::format("{}_{:02}.png", baseName, i), frames[i], where);
    }
    bakery.frame("room__base", baseName + ".png", still, where);
    bakery.frame("room__base", baseName + "_dmg.png", drawWreck(*this, workshop), where);
}

}  // namespace bake::world
