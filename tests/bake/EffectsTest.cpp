// The layers that effects are painted from.

#include <gtest/gtest.h>

#include "tools/bake/effects/Layers.h"

namespace bake {
namespace {

class EffectsTest : public testing::Test {
protected:
    Image paint(const std::string& layer, float time, bool loops = false) const {
        Image canvas(40, 40);
        // The effect's origin is the middle of the canvas, so a box's offset from 20 is the
        // distance travelled.
        paintLayer(canvas, Source::parse(layer, "e.yaml"), {palette_, recipes_, {20, 20}, time, loops});
        return canvas;
    }

    const Palette palette_{Source::parse("ink: ['112']\nwhite: ['fff']\nred: ['412', 'c23']\n", "palette.yaml")};
    const Typeface typeface_{Source::parse("glyphs: [{letters: A, grid: '#'}]\n", "glyphs.yaml")};
    // Built from the palette and the typeface, so it must be declared after both.
    const RecipeBook recipes_{palette_, typeface_, {}};
};

// The track runs over the layer's own span, not the whole effect. Time 0.625 is a quarter of the
// way from 0.5 to 1, which is halfway from 0 to 8, so x is 20 + 4. Time 0.875 is three quarters,
// halfway from 8 to 10, so x is 29. The lift of 3 puts y at 17.
TEST_F(EffectsTest, AParticleFollowsItsTracksWhileItsLayerLasts) {
    const std::string spark = "{sparks: red, heading: 0, reach: [0, 8, 10], vary: 0, lift: 3, during: [0.5, 1]}";
    EXPECT_TRUE(paint(spark, 0.25f).visibleBox().empty());
    EXPECT_EQ(paint(spark, 0.625f).visibleBox(), (Box{24, 17, 1, 1}));
    EXPECT_EQ(paint(spark, 0.875f).visibleBox(), (Box{29, 17, 1, 1}));
}

TEST_F(EffectsTest, ALoopStartsInFullFlowAndEndsWhereItBegan) {
    const std::string smoke = "{puffs: red, count: 8, spread: 4, reach: [0, 14], size: 3}";
    EXPECT_GT(paint(smoke, 0, true).visibleBox().h, paint(smoke, 0, false).visibleBox().h);
    EXPECT_NE(paint(smoke, 0, true), paint(smoke, 0.5f, true));
    EXPECT_EQ(paint(smoke, 0, true), paint(smoke, 1, true));
}

// The back half ends just above the centre row, 20. Laying the front over it must give every pixel
// of the undivided ring, with no gap or seam.
TEST_F(EffectsTest, TheHalvesOfAMarkMakeTheWhole) {
    const std::string ring = "{ring: red, radius: 16, squash: 0.5, width: 3";
    Image joined = paint(ring + ", half: back}", 0);
    EXPECT_EQ(joined.visibleBox().y + joined.visibleBox().h, 20);
    joined.draw(paint(ring + ", half: front}", 0), 0, 0);
    EXPECT_EQ(joined, paint(ring + "}", 0));
}

TEST_F(EffectsTest, AMistakeNamesItsLine) {
    // Each fault sits on the second line of its layer, if need be behind an empty first line, so
    // an error that merely named the start of the layer would not pass.
    const std::pair<const char*, const char*> cases[] = {
        {"\nsmoke: red", "e.yaml:2: there is no layer of the kind"}, {"ring: red\ncount: 3", "e.yaml:2: "},
        {"ring: red\nradius: []", "e.yaml:2: a track needs"},        {"ring: red\nhalf: top", "e.yaml:2: a half is"},
        {"ring: red\nduring: [1, 1]", "e.yaml:2: a layer must end"}, {"\npuffs: []", "e.yaml:2: a ramp needs"},
    };
    for (const auto& [layer, error] : cases) {
        try {
            paint(layer, 0);
            ADD_FAILURE() << layer;
        } catch (const Error& thrown) {
            EXPECT_PRED_FORMAT2(testing::IsSubstring, error, thrown.what());
        }
    }
}

}  // namespace
}  // namespace bake
