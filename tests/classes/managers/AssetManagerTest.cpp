/*
 * Tests named animations built from frame lists, the one batch node kept for a picture file, and
 * the action that makes a second sprite follow the frames of a first. Each test goes through the
 * shared manager: it registers under a name or file and reads back by the same key. The synced
 * tests put only the body sprite on a scene and move the host's clock to the middle of a frame
 * before they look.
 */
#include "classes/managers/AssetManager.h"

#include "classes/characters/GameObjectBatch.h"
#include "classes/extensions/KVAnimateInSync.h"
#include "classes/layers/HVLayer.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

class AssetManagerTest : public GameTest {
protected:
    AssetManager* assets = AssetManager::sharedManager();
};

TEST_F(AssetManagerTest, TheFirstDescriptionOfANameIsBuiltOnce) {
    assets->addAnimationWithDict(
        Value::dict({{"name", "bars"}, {"format", "loading_%d.png"}, {"frames", "1,99,2"}, {"delay", "0.25"}}));
    // A name already taken keeps its first animation. Had this description replaced it, the count
    // below would be one frame instead of two.
    assets->addAnimationWithName("bars", "loading_%d.png", "3");
    assets->addAnimationWithName("nothing", "absent_%d.png", "1");

    const Animation* bars = assets->animationByName("bars");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->getFrames().size(), 2u);
    EXPECT_EQ(bars->getDelayPerFrame(), 0.25f);
    EXPECT_EQ(assets->animationByName("bars"), bars);
    EXPECT_EQ(assets->animationByName("nothing"), nullptr);
    EXPECT_EQ(assets->animationByName("unknown"), nullptr);
}

TEST_F(AssetManagerTest, AResetTakesTheBatchNodesOffTheirParents) {
    const Ref<Node> parent = Node::create();
    // Holding a reference keeps the old node alive past the reset, so the new node cannot turn up
    // at the same address and pass for it.
    const Ref<GameObjectBatch> batch = assets->batchNodeWithFile("bg.png");
    parent->addChild(batch);
    EXPECT_EQ(assets->batchNodeWithFile("bg.png"), batch);
    assets->resetManager();
    EXPECT_EQ(batch->getParent(), nullptr);
    EXPECT_NE(assets->batchNodeWithFile("bg.png"), batch);
}

TEST_F(AssetManagerTest, ASyncedSpriteKeepsStepWhateverItsOwnDelay) {
    assets->addAnimationWithName("body", "loading_%d.png", "1,2,3", 0.5f);
    assets->addAnimationWithName("head", "loading_%d.png", "4,5", 9);
    const Ref<Sprite> body = Sprite::create();
    const Ref<Sprite> head = Sprite::create();
    Director::shared().pushScene(sceneWithScreen(body));
    body->runAction(
        repeatForever(KVAnimateInSync::create(assets->animationByName("body"), assets->animationByName("head"), head)));

    // Sampling starts mid-frame. The body changes every 0.5 s and starts over after 1.5 s, so the
    // samples at 0.25, 0.75, 1.25 and 1.75 s fall on its frames 1, 2, 3 and 1. The head has no
    // third frame and stays on 5 there; its own delay of 9 plays no part.
    host.wait(0.25f);
    for (const int expected : {4, 5, 5, 4}) {
        EXPECT_EQ(head->getPictureName(), formatText("loading_%d.png", expected));
        host.wait(0.5f);
    }
    EXPECT_EQ(body->getPictureName(), "loading_2.png");
}

TEST_F(AssetManagerTest, ASyncedSpritePastTheEndOfItsAnimationIsLeftAsItIs) {
    assets->addAnimationWithName("body", "loading_%d.png", "1,2,3", 0.5f);
    assets->addAnimationWithName("head", "loading_%d.png", "4,5", 0.5f);
    const Ref<Sprite> body = Sprite::create();
    const Ref<Sprite> head = Sprite::create();
    Director::shared().pushScene(sceneWithScreen(body));
    body->runAction(KVAnimateInSync::create(assets->animationByName("body"), assets->animationByName("head"), head));

    host.wait(0.75f);
    EXPECT_EQ(head->getPictureName(), "loading_5.png");
    // A picture set by hand shows whether the action writes to the head again. At 1.25 s the body
    // is on its third frame, for which the head has none.
    SpriteFrameCache::shared().updateSprite(head, "loading_1.png");
    host.wait(0.5f);
    EXPECT_EQ(body->getPictureName(), "loading_3.png");
    EXPECT_EQ(head->getPictureName(), "loading_1.png");
}

}  // namespace
}  // namespace halvane
