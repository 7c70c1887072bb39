// Hulls, their paint and their wrecks, tried on one small ship.

#include <gtest/gtest.h>

#include "tools/bake/space/ShipView.h"
#include "tools/bake/space/Wreck.h"

namespace bake::space {
namespace {

/// Two prongs on a cross-piece: the outline is not convex, and the keel runs through the gap.
constexpr const char* kFork =
    "slabs: [{outline: [[10, 0], [10, 4], [0, 4], [0, 9], [20, 9], [20, 0]], z: [0, 3], plates: [0, 0]}]\n";

class Space : public testing::Test {
protected:
    static Source content(const char* file) { return Source::load(Path(HALVANE_CONTENT_DIR) / file); }

    /// From straight above, four pixels to a tile, with the bow at the top.
    Image planView(const std::string& livery) const {
        // The outline's first number runs down the picture and its second to either side, so 5
        // along and 6.5 across lands at row 10 + 4 * 5 = 30, columns 50 - 26 = 24 and 76.
        const Design design(Source::parse(kFork, "ship"), kit_);
        const Camera camera{100, 100, {50, 10}, 4, 0, 90};
        return ShipView(design, camera, true)
            .paint(Livery(Source::parse(livery, "livery"), kit_.base, palette_), palette_);
    }

    // Shading picks the step of a ramp, so the tests ask only which ramp a colour comes from.
    bool isOf(const char* ramp, Color color) const {
        const std::vector<Color>& colors = palette_.ramp(ramp).colors;
        return std::find(colors.begin(), colors.end(), color) != colors.end();
    }

    Palette palette_{content("palette.yaml")};
    // Needs the palette, so it must be declared after it.
    Kit kit_{content("space/kit.yaml"), palette_};
};

// The pixels at row 30 are 5 along: the gap on the keel and a bare prong on either side. Those at
// row 70 are 15 along, in the rear half that the red mark covers. On the keel both marks apply and
// the later green one wins.
TEST_F(Space, AHullIsItsOutlineMirroredAndTheLastMarkLiesOnTop) {
    const Image ship = planView("marks: [{paint: red.2, along: [0.5, 2]}, {paint: green.2, across: [0, 2]}]");
    EXPECT_FALSE(ship.get(50, 30).visible());
    EXPECT_TRUE(isOf("green", ship.get(50, 70)));
    for (const int prong : {24, 76}) {
        EXPECT_TRUE(isOf("steel", ship.get(prong, 30)));
        EXPECT_TRUE(isOf("red", ship.get(prong, 70)));
    }
}

TEST_F(Space, TheFivePiecesOfAWreckShareOutTheWholeShip) {
    const Image ship = planView("marks: []");
    const std::array<Image, 5> pieces = broken(damaged(ship, 3, true, palette_), palette_);
    for (const Image& piece : pieces) EXPECT_FALSE(piece.visibleBox().empty());
    // Each visible pixel of the ship must show in exactly one piece, and a clear one in none. The
    // comparison is with the ship before the damage, so the damage must not alter its silhouette
    // either.
    forEachPixel(ship.box(), [&](int x, int y) {
        const auto shows = [&](const Image& piece) { return piece.get(x, y).visible(); };
        ASSERT_EQ(std::count_if(pieces.begin(), pieces.end(), shows), shows(ship) ? 1 : 0) << x << ", " << y;
    });
}

TEST_F(Space, AnUnknownFittingIsReportedWithItsLine) {
    try {
        const Design design(Source::parse(std::string(kFork) + "fit: [{use: anchor, at: [1, 2]}]", "ship"), kit_);
        FAIL() << "a design with an unknown fitting was read";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "ship:2: the kit has no \"anchor\"");
    }
}

}  // namespace
}  // namespace bake::space
