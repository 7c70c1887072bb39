/*
 * Draws small scenes with OpenGL and checks single pixels of the result. Each call of pixel()
 * captures a new frame, so a change to a node shows in the next check without further steps.
 * Shapes are a few points in size and checked near their middles or right at their borders, where
 * an error of one pixel would show. Several expected colors follow from blending over the black
 * background.
 */
#include "engine/render/Renderer.h"
#include "tests/engine/EngineTest.h"

namespace engine {
namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};

/// Reads pixels back from the real OpenGL back end.
class RendererTest : public EngineTest {
protected:
    RendererTest() : EngineTest(true) {}

    Color pixel(int x, int y) {
        const Bitmap frame = host.capture();
        // A bitmap's rows run from the top while y counts from the bottom, so y = 0 is row 255.
        // Each pixel takes four bytes, of which alpha is dropped.
        const std::uint8_t* p = &frame.pixels[static_cast<std::size_t>((kSide - 1 - y) * kSide + x) * 4];
        return {p[0], p[1], p[2]};
    }

    /// Each texel ten points square, from the window's lower left corner.
    Sprite* addPicture(const std::string& name, int width, const std::vector<Color>& texels) {
        writePicture(name, width, texels);
        Sprite* sprite = add(Sprite::create(name));
        sprite->setAnchorPoint({});
        sprite->setScale(10);
        return sprite;
    }
};

TEST_F(RendererTest, NodesAreDrawnByZOrderUnlessDepthSaysOtherwise) {
    LayerColor* parent = add(LayerColor::create(kRed, {20, 10}));
    parent->addChild(LayerColor::create(kBlue, {10, 10}), 1);
    LayerColor* behind = LayerColor::create(kGreen, {30, 10});
    parent->addChild(behind, -1);
    // The three layers are 10, 20 and 30 wide, so each one shows where those drawn over it end.
    EXPECT_EQ(pixel(5, 5), kBlue);
    EXPECT_EQ(pixel(15, 5), kRed);
    EXPECT_EQ(pixel(25, 5), kGreen);

    // Depth adds up through parents and is not scaled.
    parent->setVertexZ(-500);
    // Green ends up at -500 + 1 = -499, level with white, and at equal depth the one drawn later
    // wins. Were the scale applied, green would stand at -498.999 and cover white.
    parent->setScaleY(1.001f);
    behind->setVertexZ(1);
    add(LayerColor::create(kWhite, {10, 10}), 5)->setVertexZ(-499);
    EXPECT_EQ(pixel(5, 5), kWhite);
    EXPECT_EQ(pixel(15, 5), kGreen);
}

TEST_F(RendererTest, TheAlphaTestLooksAtTheTexelAndClearTexelsWriteNoDepth) {
    Sprite* front = addPicture("front.png", 3, {kRed.withAlpha(0), kRed.withAlpha(102), kRed});
    front->setVertexZ(10);
    add(LayerColor::create(kBlue));
    // Blue is drawn later but lies further back. It shows only where the front picture left no
    // depth, which is its clear texel.
    EXPECT_EQ(pixel(5, 5), kBlue);
    // Alpha 102 of 255 over black gives 102, and blue is kept out by the depth the texel wrote.
    EXPECT_EQ(pixel(15, 5), Color(102, 0, 0));
    front->setAlphaTest(0.5f);
    front->setOpacity(51);
    // The middle texel's alpha is 0.4 and fails the test at 0.5. The right one passes with 1,
    // although its opacity of 51 brings it down to 0.2 on screen.
    EXPECT_EQ(pixel(15, 5), kBlue);
    EXPECT_EQ(pixel(25, 5), Color(51, 0, 0));
}

TEST_F(RendererTest, ClippingNests) {
    ClippingNode* outer = add(ClippingNode::create({20, 20}));
    ClippingNode* inner = ClippingNode::create({50, 50});
    inner->setPosition({10, 0});
    inner->addChild(LayerColor::create(kGreen));
    // Green now reaches well beyond both clips to the left, so its edge at x = 10 comes from the
    // inner clip alone. The edges at 20 come from the outer one.
    inner->getChildren()[0]->setPosition({-50, 0});
    outer->addChild(inner);
    EXPECT_EQ(pixel(9, 5), kBlack);
    EXPECT_EQ(pixel(10, 19), kGreen);
    EXPECT_EQ(pixel(20, 5), kBlack);
    EXPECT_EQ(pixel(15, 20), kBlack);
}

TEST_F(RendererTest, TrimmedFramesFlipWithinTheirSourceAndShareOneDrawCall) {
    writePicture("sheet.png", 2, {kRed, kGreen});
    // The picture fills the upper left 2 by 1 of a 4 by 2 source. Flipped, it moves to the other
    // side: red and green at 0 and 1 become green and red at 2 and 3. The lower row stays empty.
    const Value frame = Value::dict({{"frame", "{{0,0},{2,1}}"}, {"trim", "{0,0}"}, {"sourceSize", "{4,2}"}});
    writeAsset("sheet.plist", serializePropertyList(Value::dict({{"frames", Value::dict({{"a.png", frame}})}})));
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist",
                                                                   TextureCache::shared().addImage("sheet.png")));
    for (const bool flipped : {false, true}) {
        Sprite* sprite = add(Sprite::create("a.png"));
        sprite->setAnchorPoint({});
        sprite->setFlipX(flipped);
    }
    EXPECT_EQ((std::vector{pixel(0, 1), pixel(1, 1), pixel(2, 1), pixel(3, 1), pixel(0, 0)}),
              (std::vector{kRed, kGreen, kGreen, kRed, kBlack}));
    EXPECT_EQ(Director::shared().getDrawList().batches().size(), 1u);
}

TEST_F(RendererTest, BarsAndNineSlicesShowTheRightParts) {
    writePicture("bar.png", 3, {kRed, kRed, kRed, kRed, kGreen, kRed, kRed, kRed, kRed});
    NineSliceSprite* panel = add(NineSliceSprite::create("bar.png"));
    panel->setAnchorPoint({});
    panel->setContentSize({20, 20});
    // The border keeps its width of one pixel while the green middle stretches from 1 to 18.
    EXPECT_EQ((std::vector{pixel(0, 9), pixel(1, 1), pixel(18, 18), pixel(9, 19)}),
              (std::vector{kRed, kGreen, kGreen, kRed}));
    ProgressBar* bar = add(ProgressBar::create(Sprite::create("bar.png")));
    bar->setPosition({115, 115});
    bar->setScale(10);
    bar->setPercentage(50);
    // The bar spans 100 to 130 and half of it is shown, so it breaks off at 115 in the middle of
    // its green part.
    EXPECT_EQ((std::vector{pixel(105, 115), pixel(114, 115), pixel(116, 115)}), (std::vector{kRed, kGreen, kBlack}));
}

TEST_F(RendererTest, EveryFormatAndACustomShaderComeBackAfterALostContext) {
    int row = 0;
    for (const PixelFormat format : {PixelFormat::RGBA8888, PixelFormat::RGBA4444, PixelFormat::RGB565}) {
        Texture::setDefaultPixelFormat(format);
        addPicture(formatText("row%d.png", row), 1, {{255, 20, 0}})->setPositionY(10.0f * static_cast<float>(row));
        ++row;
    }
    Sprite* shaded = addPicture("shaded.png", 1, {kRed});
    shaded->setPositionY(30);
    shaded->setShaderProgram(ShaderProgram::create(ShaderProgram::defaultVertexSource(),
                                                   "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }"));
    EXPECT_EQ(ShaderProgram::create(ShaderProgram::defaultVertexSource(), "nonsense"), nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        // With four bits a channel, 20 is rounded to step 1 of 15, which reads back as 17. Six
        // bits of green are fine enough to return 20.
        EXPECT_EQ((std::vector{pixel(5, 5), pixel(5, 15), pixel(5, 25), pixel(5, 35)}),
                  (std::vector<Color>{{255, 20, 0}, {255, 17, 0}, {255, 20, 0}, kBlue}));
        // The second pass repeats the checks after everything held by the graphics context is
        // gone.
        host.loseContext();
    }
}

TEST_F(RendererTest, DamagedPicturesGiveNullAndNameTheFile) {
    writePicture("good.png", 2, {kRed, kGreen});
    const std::string good = readAsset("good.png").value();
    const std::map<std::string, std::string> damaged{{"empty.png", ""},
                                                     {"cut.png", good.substr(0, good.size() - 14)},
                                                     {"huge.png", std::string(good).replace(16, 1, "\x7F")},
                                                     {"garbled.png", std::string(good).replace(42, 6, "broken")}};
    for (const auto& [name, bytes] : damaged) {
        writeAsset(name, bytes);
        EXPECT_EQ(Sprite::create(name), nullptr) << name;
        EXPECT_TRUE(logged(name));
    }
}

}  // namespace
}  // namespace engine
