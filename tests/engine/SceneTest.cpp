/*
 * Runs scenes in a host where the test decides how much time passes and which touches and keys
 * arrive. It covers actions, scene changes, the order in which input is handed out, animations,
 * labels, menus and text entry. Where order matters, callbacks or listeners append a letter to a
 * shared text, and the test compares the whole text. Fixed sizes and durations make the expected
 * counts and positions exact.
 */
#include "tests/engine/EngineTest.h"

namespace engine {
namespace {

using SceneTest = EngineTest;

/// Notes what it hears in a shared text.
struct Listener : Layer {
    // The text is held by reference and must outlive the listener. Without a priority the listener
    // registers as layers do by default and notes the end of a touch; with one it is targeted and
    // notes the beginning.
    Listener(std::string& into, char ownName, std::optional<int> targetedAt, bool claiming = false)
        : heard(into), name(ownName), priority(targetedAt), claims(claiming) {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    void registerWithTouchDispatcher() override {
        // This asks whether there is a priority, not whether it differs from zero, so 0 is
        // targeted too.
        priority ? registerTargeted(*priority) : Layer::registerWithTouchDispatcher();
    }
    bool note() {
        heard += name;
        return claims;
    }
    bool touchBegan(Touch*) override { return note(); }
    void touchesEnded(const Touches&) override { note(); }
    bool keypadDown(int) override { return note(); }

    std::string& heard;
    char name;
    std::optional<int> priority;
    bool claims;
};

TEST_F(SceneTest, ASequenceCarriesSpareTimeAndWaitsWhileItsNodeIsPausedOrCovered) {
    Node* node = add(Node::create());
    int rounds = 0;
    node->runAction(repeatForever(sequence(moveBy(0.025f, {1, 0}), call([&] { ++rounds; }))));
    host.wait(1);
    // One second holds 40 moves of 0.025 seconds. The count comes out only if time left over from
    // one move goes into the next instead of being lost at the end of a frame.
    EXPECT_EQ(rounds, 40);
    EXPECT_NEAR(node->getPosition().x, 40, 0.01);

    node->pauseSchedulerAndActions();
    host.wait(1);
    node->resumeSchedulerAndActions();
    Director::shared().pushScene(Scene::create());
    host.wait(1);
    EXPECT_EQ(rounds, 40);

    Director::shared().popScene();
    Scheduler::shared().setTimeScale(0.5f);
    host.wait(1);
    // At half speed the second is worth 20 rounds; the seconds spent paused and covered added
    // none.
    EXPECT_EQ(rounds, 60);
}

TEST_F(SceneTest, ACallbackMayRemoveItsNodeStopItselfOrReplaceTheScene) {
    std::string order;
    const auto note = [&order](char c) { return call([&order, c] { order += c; }); };
    const Weak<Node> leaving = add(Node::create());
    // The step right after removeSelf() still runs, so 'a' is heard, but the delay never ends on a
    // removed node.
    leaving->runAction(sequence(removeSelf(), note('a'), delay(0.1f), note('x')));
    Node* stopping = add(Node::create());
    // Here the callback itself removes the node, which ends the sequence at once, without 'y'.
    stopping->runAction(sequence(note('b'), callWithNode([](Node* n) { n->removeFromParent(); }), note('y')));
    const Weak<Scene> old = scene;
    add(Node::create())->runAction(sequence(call([] { Director::shared().replaceScene(Scene::create()); }), note('c')));
    // The fixture's own reference would keep the old scene alive.
    scene.reset();
    host.wait(1);
    EXPECT_EQ(order, "abc");
    EXPECT_FALSE(leaving);
    EXPECT_FALSE(old);
}

TEST_F(SceneTest, SwitchingScenesDropsTheStackAndTakesNoInputWhileFading) {
    std::string heard;
    const Weak<Scene> covering = Scene::create();
    Director::shared().pushScene(covering);
    host.step();
    Scene* next = Scene::create();
    next->addChild(make<Listener>(heard, 'n', 0));
    Director::shared().switchToScene(next, 1);
    host.wait(0.4f);
    // A change lasting one second swaps the scenes halfway: at 0.4 the old one still runs, at 0.6
    // the new one does. Input stays off until the second half is over as well.
    EXPECT_EQ(Director::shared().getRunningScene(), covering.get());
    host.wait(0.2f);
    EXPECT_EQ(Director::shared().getRunningScene(), next);
    host.tap({5, 5});
    host.key(kKeyBack);
    EXPECT_EQ(heard, "");
    host.wait(0.5f);
    host.tap({5, 5});
    EXPECT_EQ(heard, "n");
    EXPECT_FALSE(covering);
    // Two scenes were stacked before, and both have given way to the new one.
    EXPECT_EQ(Director::shared().getSceneCount(), 1u);
}

TEST_F(SceneTest, TouchesGoByPriorityAndKeysByRegistration) {
    std::string heard;
    add(make<Listener>(heard, 'm', std::nullopt));
    add(make<Listener>(heard, 'a', 0));
    add(make<Listener>(heard, 'b', 0));
    add(make<Listener>(heard, 'c', -5));
    host.tap({5, 5});
    // Lower priorities come first, so 'c' leads. Of two equal ones the later added goes first,
    // hence 'b' before 'a'. 'm' hears only the touch's end and so comes last.
    EXPECT_EQ(std::exchange(heard, ""), "cbam");
    EXPECT_FALSE(host.key(kKeyBack));
    // Keys ignore priority and follow the order in which the listeners were added.
    EXPECT_EQ(std::exchange(heard, ""), "mabc");

    // What was swallowed stays so, even when the swallower leaves before the finger does.
    Listener* greedy = add(make<Listener>(heard, 'g', -1, true));
    host.touch(TouchPhase::Began, {5, 5});
    greedy->removeFromParent();
    host.touch(TouchPhase::Ended, {5, 5});
    // 'c' stands before the swallower and still hears the touch. The others are left out, even
    // 'm', whose turn comes after the swallower has gone.
    EXPECT_EQ(heard, "cg");
}

TEST_F(SceneTest, ThePointerIsMappedThroughTheLetterbox) {
    Director::shared().setFrameSize({1024, 512});
    // The square picture fills the height of 512 and is centered, from x = 256 to 768. Pointer
    // positions count y downwards, so the bottom left corner is (256, 512).
    EXPECT_EQ(Director::shared().convertToWindow({256, 512}), Point(0, 0));
    EXPECT_EQ(Director::shared().convertToWindow({768, 0}), Point(kSide, kSide));
}

TEST_F(SceneTest, AnimationsSkipMissingFramesAndKeepTheirFirstRegistration) {
    writePicture("f_01.png", 1, {kWhite});
    writePicture("f_03.png", 1, {kWhite});
    AnimationCache& cache = AnimationCache::shared();
    cache.addAnimWithName("walk", "f_%02d.png", "3,2, 1", 0.5f);
    cache.addAnimWithName("walk", "f_%02d.png", "1");
    cache.addAnimWithName("none", "f_%s%n.png", "1");
    EXPECT_EQ(cache.animationByName("none"), nullptr);

    Sprite* sprite = add(Sprite::create());
    sprite->runAction(animate(cache.animationByName("walk")));
    host.wait(0.4f);
    // Frame 2 has no file, so 3 and 1 remain, half a second each. Had the second registration
    // replaced the first, this would already show frame 1.
    EXPECT_EQ(sprite->getPictureName(), "f_03.png");
    host.wait(0.2f);
    SpriteFrameCache::shared().updateSprite(sprite, "absent.png");
    // An unknown picture leaves the sprite as it was.
    EXPECT_EQ(sprite->getPictureName(), "f_01.png");
    SpriteFrameCache::shared().updateSprite(sprite, "f_03.png");
    EXPECT_EQ(sprite->getDisplayFrame(), SpriteFrameCache::shared().spriteFrameByName("f_03.png"));
}

TEST_F(SceneTest, ACachedFrameWithoutATextureGivesWayToTheImageFile) {
    writePicture("f_05.png", 1, {kWhite});
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    frames.addSpriteFrame(make<SpriteFrame>("f_05.png", nullptr, Rect(), Point(), Size()), "f_05.png");
    Sprite* sprite = add(Sprite::create());
    frames.updateSprite(sprite, "f_05.png");
    ASSERT_NE(sprite->getDisplayFrame(), nullptr);
    EXPECT_NE(sprite->getDisplayFrame()->getTexture(), nullptr);
    // The image loaded from the file also replaces the empty entry in the cache, so later lookups
    // find it.
    EXPECT_EQ(frames.spriteFrameByName("f_05.png"), sprite->getDisplayFrame());
}

TEST_F(SceneTest, ALabelWrapsInItsParentsSpaceAndAgainWhenScaled) {
    writePicture("face.png", 1, {kWhite});
    writeAsset("face.fnt",
               "common lineHeight=10\npage id=0 file=\"face.png\"\n"
               "char id=32 xadvance=5\nchar id=63 width=1 height=1 xadvance=5\n");
    BitmapLabel* label = BitmapLabel::create("\u00C5bc def\ng", "face.fnt", 35);
    // The count includes the space and the line break.
    EXPECT_EQ(label->getLetterCount(), 9u);
    EXPECT_EQ(label->getContentSize(), Size(35, 20));
    label->setScale(2);
    EXPECT_EQ(label->getContentSize(), Size(15, 30));
    EXPECT_EQ(label->getLetter(4)->getPosition().x, label->getLetter(0)->getPosition().x);
    label->setScale(3);
    // 35 / 3 leaves room for two letters, which makes five lines.
    EXPECT_EQ(label->getContentSize(), Size(10, 50));  // words too long for a line are split

    writeAsset("broken.fnt", "common lineHeight=");
    EXPECT_EQ(BitmapLabel::create("a", "broken.fnt")->getLetterCount(), 0u);
    EXPECT_TRUE(logged("broken.fnt"));
}

TEST_F(SceneTest, AMenuTakesOnlyATapThatEndsOnAShownEnabledItem) {
    int taps = 0;
    const auto picture = [] { return LayerColor::create(kWhite, {20, 20}); };
    auto* toggle = MenuItemToggle::create(
        {MenuItemSprite::create(picture(), nullptr, nullptr), MenuItemSprite::create(picture(), nullptr, nullptr)},
        [&] { ++taps; });
    add(Menu::create({toggle}));
    host.tap(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // The drag begins on the item but ends well outside its 20 points, so it does not count as a
    // tap.
    host.drag({128, 128}, {200, 128});
    scene->setVisible(false);
    host.tap(toggle);
    scene->setVisible(true);
    toggle->setEnabled(false);
    host.tap(toggle);
    EXPECT_EQ(taps, 1);
}

TEST_F(SceneTest, ASlidingMenuSlidesInsteadOfTappingAndStaysInItsRectangle) {
    std::vector<int> tapped;
    SlidingMenu* list = add(SlidingMenu::create());
    for (int i = 0; i < 10; ++i) {
        list->addChild(
            MenuItemSprite::create(LayerColor::create(kWhite, {40, 20}), nullptr, [&, i] { tapped.push_back(i); }));
    }
    list->alignItemsVertically(0, true);
    list->setBoundaryRect({0, 0, 40, 100});
    list->setMinimumTouchLengthToSlide(15);
    list->fixPosition();
    // Item 9 is on top, and the rectangle shows five of the ten.
    host.tap({20, 90});
    // The finger moves far more than 15, so the item under it is not tapped. The list is 200 high
    // in a window of 100 and stops after 100, with item 0 at the bottom.
    host.drag({20, 5}, {20, 250});
    host.tap({20, 10});
    // Item 7 now lies here, but above the rectangle, so the tap does not reach it.
    host.tap({20, 150});
    EXPECT_EQ(tapped, (std::vector{9, 0}));
}

TEST_F(SceneTest, ATextBoxCountsCharactersNotBytes) {
    TrueTypeLabel::setFallbackFont("visitor1.ttf");
    TextBox* box = add(TextBox::create({100, 20}));
    box->setPosition({100, 100});
    box->setFont("Helvetica", 20);
    box->setMaxLength(3);
    host.tap(box);
    ASSERT_TRUE(box->isOpen());
    // Four characters arrive and three are kept. Deleting then takes the last one whole, although
    // it is two bytes long.
    box->insertText("a\u00E9\u00E8\u00EA");
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "a\u00E9");
    EXPECT_GT(host.findText("a\u00E9").value().box.size.width, 0);
    // A tap outside the box ends the entry.
    host.tap({5, 5});
    EXPECT_FALSE(box->isOpen());
}

}  // namespace
}  // namespace engine
