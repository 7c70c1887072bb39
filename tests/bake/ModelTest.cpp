/*
 * Reads small models from YAML and renders them without any files, then checks the result by its
 * visible box and by single pixels. The tests share one palette of a few flat ramps, so a shaded
 * face can be compared with an exact step of its ramp. Apart from the lit cube, which uses the
 * game's tile view, the rendered shapes are seen through a plain front camera whose pixels equal
 * model units.
 */
#include <gtest/gtest.h>

#include "tools/bake/model/Renderer.h"

namespace bake {
namespace {

const Palette& palette() {
    static const Palette instance(
        Source::parse(R"({ink: ["001"], grey: ["111", "444", "888", "ccc"], red: ["f00"]})", "palette.yaml"));
    return instance;
}

Model parse(const std::string& yaml) {
    return Model::read(Source::parse(yaml, "model.yaml"), palette());
}

/// Looks along -x, so that y runs to the left and z up, from the middle of 40 x 40 pixels.
const Camera kFront{40, 40, {20, 20}, 1, 0, 0};

// The cube stands on the ground, from z 0 to 16. The three pixels lie on its top, left and right
// faces: light from the upper left makes the top one step brighter than the material's grey.2,
// leaves the left as it is and makes the right one step darker.
TEST(Model, ACubeOfOneTileCoversItAndIsLitFromTheUpperLeft) {
    const Model cube = parse("parts: [{box: 16, at: [0, 0, 8], material: grey.2}]");
    const Rendering result = render(cube, {}, Camera::onTiles(64, 64, {32, 48}), {});

    const Box box = result.image.visibleBox();
    EXPECT_EQ(box.x, 16);
    EXPECT_EQ(box.w, 32);
    EXPECT_EQ(box.y + box.h, 56);
    EXPECT_EQ(result.image.get(32, 28), palette().color("grey.3"));
    EXPECT_EQ(result.image.get(24, 44), palette().color("grey.2"));
    EXPECT_EQ(result.image.get(40, 44), palette().color("grey.1"));
    // Depth is stored row by row and grows towards the viewer: column 31 is beside the cube's
    // front edge, column 20 further back on the same face.
    EXPECT_GT(result.depth[44 * 64 + 31], result.depth[44 * 64 + 20]);
}

// A point lands at x = 20 - y and y = 20 - z. The capsule, for instance, has radius 4 at the
// origin and 2 at z 10, so it spans rows 20 - 10 - 2 = 8 up to 24, a height of 16.
TEST(Model, ShapesFillTheirExtents) {
    const std::pair<const char*, Box> cases[] = {
        {"ball: [2, 6, 4]", {14, 16, 12, 8}},
        {"ball: 6, cut: [[0, 0, -1, 0]]", {14, 14, 12, 6}},
        {"box: [4, 10, 6], round: 2, offset: [0, 5, 0]", {10, 17, 10, 6}},
        {"cylinder: 3, to: [0, 10, 0]", {10, 17, 10, 6}},
        {"cone: [5, 2], to: [0, 0, -8]", {15, 20, 10, 8}},
        {"capsule: [4, 2], to: [0, 0, 10]", {16, 8, 8, 16}},
        {"dot: [2, 3], at: [0, 4, 0.5], mirror: y", {15, 18, 10, 3}},
        {"box: 2, repeat: {count: 3, step: [0, 0, 4]}", {19, 11, 2, 10}},
    };
    for (const auto& [shape, expected] : cases) {
        const Model model = parse(std::string("parts: [{material: red, ") + shape + "}]");
        EXPECT_EQ(render(model, {}, kFront, {}).image.visibleBox(), expected) << shape;
    }
}

TEST(Model, AMirroredLimbTakesTheMirrorOfAPoseAndLoopsBack) {
    const Model model = parse(R"(
parts: [{name: arm, at: [0, 4, 0], mirror: y, cylinder: 1, to: [0, 0, -10], material: red}]
animations: {flap: {loop: true, keys: {0: {}, 0.5: {arm*: [90, 0, 0]}}}})");
    const Animation& flap = model.animations.at("flap");

    // Frame 2 of 4 is time 0.5, the key with the arms level. They reach outwards from y 4 to 14
    // and from -4 to -14, hence columns 6 to 33. Without the mirroring both would swing to the
    // same side.
    EXPECT_EQ(render(model, flap.frame(2, 4), kFront, {}).image.visibleBox(), (Box{6, 19, 28, 2}));
    // Frame 3 is time 0.75, halfway from the last key back to the first, so the turn is half of
    // 90. The mirrored joint, "arm~", keeps the sign that the pose gave.
    EXPECT_FLOAT_EQ(flap.frame(3, 4).joints.at("arm~").turn.x, 45);
}

TEST(Model, ASubsetIsOutlinedButNotOverWhatMasksIt) {
    const Model model = parse(R"(
parts:
  - {name: head, box: 10, material: red}
  - {name: hand, box: 4, at: [10, 0, 0], material: grey.2})");
    RenderOptions options;
    options.only = {"head"};
    options.outline = palette().color("ink");
    // The hand is nearer to the camera and would cover this pixel, but it is left out and masks
    // nothing yet.
    EXPECT_EQ(render(model, {}, kFront, options).image.get(18, 18), palette().color("red"));

    options.maskByOthers = true;
    const Image masked = render(model, {}, kFront, options).image;
    // This is the corner of the hole that the hand leaves in the head. An outline drawn around the
    // hole would show here; it belongs only to the outer edge, such as column 14, just left of the
    // head.
    EXPECT_EQ(masked.get(18, 18), kClear);
    EXPECT_EQ(masked.get(14, 18), options.outline);
}

TEST(Model, MistakesNameTheirLine) {
    for (const char* mistake :
         {"parts: [{box: 1}]", "parts: [{box: 1, material: mauve.1}]", "parts: [{bax: 1}]", "parts: [{on: nothing}]",
          "parts: [{cylinder: 1, material: red}]", "poses: {a: {nothing: [0, 0, 0]}}", "poses: {a: {base: a}}"}) {
        try {
            parse(std::string("# a model\n") + mistake);
            ADD_FAILURE() << mistake;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find("model.yaml:2"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace bake
