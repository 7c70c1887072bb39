// Every kind of request that finds nothing reaches the host's list of errors, which the drive tool's and the campaign
// player's strict modes read: a picture that never shows or a sound that never plays must not pass unseen.
#include "classes/characters/GameObject.h"
#include "classes/managers/AssetManager.h"
#include "classes/menus/LayoutScreen.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

// A layout that binds one member to a node of another type. The last row of the table runs it
// through load() and expects the logged line to name assignMember.
class BindingProbe : public LayoutScreen {
public:
    static BindingProbe* create() { return makeInitialised<BindingProbe>(); }
    void load() {
        bindMembers({{"menuNode", mistyped}});  // the title's layout has a menu there, not an item
        readLayout("MainMenu", [] { return Node::create(); });
    }
    Ref<MenuItem> mistyped;
};

struct Request {
    const char* kind;
    const char* named;  // what the logged line names
    // A plain function pointer, so the lambdas in the table can capture nothing and each sets up
    // all that its request needs.
    void (*ask)();
};

// A kind also becomes part of a test name, so it has to be unique and hold only letters, digits
// and spaces.
const Request kRequests[] = {
    {"picture file", "no_such_picture.png", [] { Sprite::create("no_such_picture.png"); }},
    {"sprite frame", "no_such_frame.png", [] { Sprite::createWithSpriteFrameName("no_such_frame.png"); }},
    {"sprite frame of a game object", "no_such_object.png",
     [] { GameObject::createWithSpriteFrameName("no_such_object.png"); }},
    {"frame shown on a sprite", "no_such_state.png",
     [] { SpriteFrameCache::shared().updateSprite(Sprite::create(), "no_such_state.png"); }},
    {"animation name", "no_such_animation",
     [] { AssetManager::sharedManager()->animationByName("no_such_animation"); }},
    {"frame of an animation", "no_such_walk_01.png",
     [] {
         // The animation itself is registered, so its name is found and only its frames are
         // missing. The pattern filled with 1 gives no_such_walk_01.png, the name that this row
         // looks for.
         AssetManager::sharedManager()->addAnimationWithName("no_such_walk", "no_such_walk_%02d.png", "1,2");
         AssetManager::sharedManager()->animationByName("no_such_walk");
     }},
    {"bitmap font", "no-such-font.fnt", [] { BitmapLabel::create("text", "no-such-font.fnt"); }},
    {"true type font", "no-such-font.ttf",
     [] { TrueTypeLabel::create("text", "no-such-font.ttf", 12)->getContentSize(); }},
    {"sound effect played", "no_such_effect.ogg", [] { AudioEngine::shared().playEffect("no_such_effect.ogg"); }},
    {"sound effect loaded", "no_such_preload.ogg", [] { AudioEngine::shared().preloadEffect("no_such_preload.ogg"); }},
    {"music track played", "no_such_track.mp3",
     [] { AudioEngine::shared().playBackgroundMusic("no_such_track.mp3", true); }},
    {"music track loaded", "no_such_loaded.mp3",
     [] { AudioEngine::shared().preloadBackgroundMusic("no_such_loaded.mp3"); }},
    {"layout binding", "assignMember", [] { BindingProbe::create()->load(); }},
};

class FailedRequestTest : public GameTest, public ::testing::WithParamInterface<Request> {};

TEST_P(FailedRequestTest, IsLoggedAsAnError) {
    startTitle();
    // An assertion that ends the test here, because an error logged before the request could be
    // taken for its answer.
    ASSERT_EQ(host.errors(), std::vector<std::string>{}) << "the title asks for nothing that is missing";
    const Request& request = GetParam();
    request.ask();
    const auto& errors = host.errors();
    // The name may stand anywhere in a line and other errors may come with it, so the wording of
    // the message can change without breaking this.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& line) { return line.find(request.named) != line.npos; }))
        << "nothing logged for a missing " << request.kind;
}

// GoogleTest takes only letters, digits and underscores in these names, so "sprite frame" becomes
// "sprite_frame".
INSTANTIATE_TEST_SUITE_P(EachKind, FailedRequestTest, ::testing::ValuesIn(kRequests), [](const auto& info) {
    std::string name = info.param.kind;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

}  // namespace
}  // namespace halvane
