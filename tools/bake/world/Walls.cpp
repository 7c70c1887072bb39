/*
 * Draws walls and doors by casting a ray through each pixel into a few upright boxes. The
 * constructor paints the flat artwork once, in a lit and a shaded version. wall and door then only
 * choose boxes, which point into that artwork, and draw finds the box and face that each pixel
 * shows. Units on the floor and pixels of height share one scale on the artwork, so a face maps to
 * it column by column and row by row.
 */
#include "tools/bake/world/Walls.h"

#include <fmt/format.h>

#include <algorithm>

namespace bake::world {
namespace {

/// Across a tile, in units: where a wall's two faces lie, and those of the thicker parts.
constexpr int kBack = 5, kFront = 11;
constexpr int kPillarBack = 3, kPillarFront = 13;
constexpr int kPostWidth = 4;
constexpr int kPillarRise = 3;
constexpr int kDoorOpening = 43;

Image artwork(const Source& marks, int height, const Brush& brush) {
    Image image(kUnits, height);
    brush.paint(image, marks);
    return image;
}

/// The tall wall, panel after panel.
Image strip(const Source& library, const Source& names, const Brush& brush) {
    std::vector<Source> panels;
    int tiles = 0;
    for (const Source& name : names.items()) {
        panels.push_back(library["panels"][name.text()]);
        if (!panels.back()) name.fail(fmt::format("there is no wall panel \"{}\"", name.text()));
        tiles += panels.back()["tiles"].integer(1);
    }
    // draw repeats a strip by taking columns modulo its width, which must therefore not be zero.
    if (tiles == 0) names.fail("a wall needs at least one panel");
    Image image(tiles * kUnits, kTallWall);
    for (int tile = 0; tile < tiles; ++tile) brush.paint(image, library["tall"], {tile * kUnits, 0});
    // The marks go on in a second pass, over the plain wall of all tiles, since a panel may be
    // several tiles wide.
    int left = 0;
    for (const Source& panel : panels) {
        brush.paint(image, panel["marks"], {left, 0});
        left += panel["tiles"].integer(1) * kUnits;
    }
    return image;
}

}  // namespace

/// An upright box within a tile: x and y in units, z in pixels.
struct WallStyle::Block {
    int x0, x1, y0, y1, z0, z1;
    const Facing* art;
    Pixel shift{};  ///< Columns of the artwork skipped on the lit and on the shaded face.
    bool openX = false,
         openY = false;  ///< The end on that side is left out, so that it cannot show through a faded wall.
};

WallStyle::WallStyle(const Source& library, const Source& choice, const Palette& palette) {
    const Brush lit{palette, choice["accent"].text(), 0}, shaded{palette, lit.accent, -1};
    palette.ramp(choice["accent"]);
    const auto facing = [&](const char* part, int height) {
        return Facing{artwork(library[part], height, lit), artwork(library[part], height, shaded)};
    };
    tall_ = {strip(library, choice["right"], lit), strip(library, choice["left"], shaded)};
    low_ = facing("low", kLowWall);
    pillar_ = facing("pillar", kTallWall + kPillarRise);
    post_ = facing("post", kDoorFrame);
    leaf_ = facing("leaf", kDoorOpening);
    lintel_ = facing("lintel", kDoorFrame - kDoorOpening);
    top_ = lit.color(library["top"]);
    rim_ = lit.color(library["rim"]);
    line_ = palette.color("ink");
}

Image WallStyle::wall(const Arms& arms, Tile place) const {
    std::vector<Block> blocks;
    const auto matches = [&](Side a, Side b) { return arms[a].height == arms[b].height; };
    // A straight run has equal arms on opposite sides and lies along one axis only. Corners,
    // junctions, crossings, ends and changes of height all fail this test and get a pillar, as
    // does a wall with no arms at all, whose pillar is 11 + 3 = 14 pixels high.
    const bool straight = matches(kNorthWest, kSouthEast) && matches(kNorthEast, kSouthWest) &&
                          (arms[kNorthWest].height == 0) != (arms[kNorthEast].height == 0);
    int highest = kLowWall;
    for (size_t side = 0; side < arms.size(); ++side) {
        const Arm& arm = arms[side];
        if (arm.height == 0) continue;
        highest = std::max(highest, arm.height);
        const bool alongX = kSteps[side].x != 0, forwards = kSteps[side].x + kSteps[side].y > 0;
        const auto add = [&](int from, int to, int margin, int height, const Facing& art) -> Block& {
            // The box is laid out as if along x, and its axes are swapped for an arm along y.
            Block block{from, to, kBack - margin, kFront + margin, 0, height, &art};
            if (!alongX) std::swap(block.x0, block.y0), std::swap(block.x1, block.y1);
            return blocks.emplace_back(block);
        };
        const int from = forwards ? kUnits / 2 : 0;
        // This reference must not be used after the next call of add, which may move the blocks in
        // memory.
        Block& run = add(from, from + kUnits / 2, 0, arm.height, arm.height == kLowWall ? low_ : tall_);
        run.shift = {place.x * kUnits, place.y * kUnits};
        (alongX ? run.openX : run.openY) = forwards && arm.joined && !arm.toDoor;
        const int postFrom = forwards ? kUnits - kPostWidth : 0;
        if (arm.toDoor) add(postFrom, postFrom + kPostWidth, 1, kDoorFrame, post_);
    }
    if (!straight) {
        blocks.push_back({kPillarBack, kPillarFront, kPillarBack, kPillarFront, 0, highest + kPillarRise, &pillar_});
    }
    return draw(blocks);
}

Image WallStyle::door(int frame) const {
    // The leaves slide by 0, 1, 2, 4, 5 and 7 units, so a strip one unit wide stays in view at
    // each side when the door is open. The shifts make the artwork travel with the leaves; the
    // second adds a whole tile to keep its column from going negative.
    const int half = kUnits / 2, slid = frame * (half - 1) / (kDoorFrames - 1);
    const int back = kFront - 2;
    return draw({
        {0, half - slid, back, kFront, 0, kDoorOpening, &leaf_, {slid, 0}},
        {half + slid, kUnits, back, kFront, 0, kDoorOpening, &leaf_, {kUnits - slid, 0}, true},
        {0, kUnits, kBack - 1, kFront + 1, kDoorOpening, kDoorFrame, &lintel_, {}, true},
    });
}

// Each pixel looks along the view's direction, on which x + y falls; the block that it enters first is the one seen.
Image WallStyle::draw(const std::vector<Block>& blocks) const {
    Image image(kTileWidth, kWallTileHeight);
    forEachTile(image.box(), [&](Tile pixel) {
        const float across = float(pixel.x) - kTileWidth / 2.0f + 0.5f;
        const float down = float(pixel.y - (kWallTileHeight - kTileHeight)) + 0.5f;
        float nearest = -1;
        for (const Block& b : blocks) {
            // With t = x + y, a ray has x = (t + across) / 2, y = (t - across) / 2 and z = t / 2 -
            // down. Each line here is the t at which it passes an upper face. Pixel (16, 56) has
            // across 0.5 and down 8.5; a tall wall along x gives 31.5, 22.5 and 109, so the ray
            // enters at 22.5 through the y face, at x 11 and z 2, which is row 43 of the artwork.
            const float byX = float(2 * b.x1) - across, byY = float(2 * b.y1) + across, byZ = 2 * (float(b.z1) + down);
            const float enters = std::min({byX, byY, byZ});
            const float leaves =
                std::max({float(2 * b.x0) - across, float(2 * b.y0) + across, 2 * (float(b.z0) + down)});
            // On a tie the later block wins, so the order in which wall and door list their blocks
            // matters.
            if (enters <= leaves || enters < nearest) continue;
            nearest = enters;
            const int x = std::min(int((enters + across) / 2), b.x1 - 1),
                      y = std::min(int((enters - across) / 2), b.y1 - 1);
            // Rows count from the block's top, so a low pillar shows the upper part of the tall
            // pillar's artwork.
            const int row = b.z1 - 1 - int(enters / 2 - down);
            const auto face = [&](const Image& art, int column) {
                return int(enters / 2 - down) == 0 ? line_ : art.get(column % art.width(), row);
            };
            Color color;
            if (enters == byZ) {
                const bool run = b.art == &tall_ || b.art == &low_ || b.art == &lintel_;
                const bool alongX = b.x1 - b.x0 > b.y1 - b.y0;
                // Long pieces get edge lines only along their sides. Lines across their ends would
                // show as seams where two arms or tiles meet.
                const bool endsX = !run || !alongX, endsY = !run || alongX;
                const bool behind = (endsX && x == b.x0) || (endsY && y == b.y0);
                color = behind ? line_ : (endsX && x == b.x1 - 1) || (endsY && y == b.y1 - 1) ? rim_ : top_;
            } else if (enters == byY) {
                // An open end still counts as the nearest surface: it clears the pixel and hides
                // the blocks behind it.
                color = b.openY ? kClear : face(b.art->lit, b.shift.x + x);
            } else {
                // On this face y falls from left to right on the screen, so the column is
                // mirrored: y = 15 shows column 0 of the tile.
                color = b.openX ? kClear : face(b.art->shaded, b.shift.y + kUnits - 1 - y);
            }
            image.set(pixel.x, pixel.y, color);
        }
    });
    return image;
}

}  // namespace bake::world
