/*
 * Checks what a screen gets from its base classes, using a small probe screen: buttons and keys,
 * flash messages, tutorial steps and the binding of layout members. The probe counts its accepts,
 * dismisses itself on decline and plays whatever tutorial steps a test stores in it. The fixture
 * puts it on top of two empty scenes, so the scene count shows how many times it has left.
 */
#include "classes/HVApplication.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/LayoutScreen.h"
#include "tests/support/GameTest.h"

namespace halvane {
namespace {

class ProbeScreen : public LayoutScreen {
public:
    static ProbeScreen* create() { return makeInitialised<ProbeScreen>(); }

    void accept(Node* /*sender*/) override { ++accepts; }
    void decline(Node* /*sender*/) override { dismiss(); }
    Value tutorialSequence() override { return steps; }

    // Members and selectors are bound before the layout is read, because reading it is what looks
    // them up by name.
    void load() {
        bindMembers({{"item", item}, {"mistyped", mistyped}, {"absent", absent}});
        bindSelectors({{"accept:", [this](Node* sender) { accept(sender); }}});
        addCentered(readLayout("ProbeScreen", ScreenLoader<ProbeScreen>::loader()));
    }

    int accepts = 0;
    Value steps;
    Ref<MenuItem> item, mistyped, absent;
};

class HVLayerTest : public GameTest {
protected:
    HVLayerTest() {
        HVApplication::setupScaleFactors({960, 640}, 1);
        SpriteFrameCache::shared().addSpriteFramesWithFile("ui_icons.plist");
        screen = ProbeScreen::create();
        // The probe goes last and so on top. Leaving once brings the three scenes down to two;
        // leaving twice would bring them down to one.
        for (Scene* scene : {Scene::create(), Scene::create(), sceneWithScreen(screen)}) {
            Director::shared().pushScene(scene);
        }
        host.step();
    }

    Ref<ProbeScreen> screen;
};

// One tap and one key make two accepts. Key 42 is reported as not handled, and the tap after the
// button is hidden adds nothing.
TEST_F(HVLayerTest, ButtonsAndKeysReachTheScreenWhichLeavesOnlyOnce) {
    host.tap({950, 10});
    EXPECT_TRUE(host.key(kKeyButtonA));
    EXPECT_FALSE(host.key(42));
    screen->showAccept(false);
    host.tap({950, 10});
    EXPECT_EQ(screen->accepts, 2);

    // Called directly, with no frame between them, so both keys ask to leave before the scene has
    // changed; just one scene may go.
    screen->keypadDown(kKeyBack);
    screen->keypadDown(kKeyButtonB);
    host.step();
    EXPECT_EQ(Director::shared().getSceneCount(), 2u);
}

TEST_F(HVLayerTest, AFlashMessageRemovesItself) {
    const std::size_t children = screen->getChildren().size();
    screen->flashMessage("Chest is full");
    // The message is still there after 3.1 s and gone by 3.6 s, taking its node with it.
    host.wait(3.1f);
    EXPECT_TRUE(host.findText("Chest is full"));
    host.wait(0.5f);
    EXPECT_EQ(screen->getChildren().size(), children);
}

TEST_F(HVLayerTest, ATutorialStepOpensTheGateForOneAction) {
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->setIsEnabled(true);
    tutorial->setIsActive(true);
    const auto highlight = [](const char* text, const char* flag) {
        return Value::dict({{"type", "highlight_ui"}, {"offset", "{480,320}"}, {"text", text}, {"allow_flag", flag}});
    };
    screen->steps = Value::array({highlight("Look here", "menu_touched"), highlight("Pick someone", "crew_select"),
                                  Value::dict({{"type", "unknown"}}), Value::dict({{"type", "disable_tutorial"}})});
    screen->tutorialSetup();
    // The first tap passes the step that allows a touch anywhere. The second changes nothing,
    // because the gate is now open for picking crew only.
    host.tap({480, 100});
    host.tap({480, 100});
    EXPECT_TRUE(tutorial->checkFlagAllowed(kAllowFlagCrewSelect));

    // Moves on to the step of unknown type, which leaves the tutorial active; the next call
    // reaches the step that disables it.
    screen->tutorialNextStep();
    EXPECT_TRUE(tutorial->getIsActive());
    screen->tutorialNextStep();
    EXPECT_FALSE(tutorial->getIsActive());
}

TEST_F(HVLayerTest, ALayoutMemberThatIsMistypedOrAbsentIsLoggedAndStaysNull) {
    // The second node has no type and so is no MenuItem, while "absent" is bound by the probe but
    // named nowhere in the layout.
    const Value children = Value::array({
        Value::dict({{"type", "MenuItem"}, {"member", "item"}, {"selector", "accept:"}}),
        Value::dict({{"member", "mistyped"}}),
    });
    writeAsset("ProbeScreen.ccbi",
               serializePropertyList(Value::dict({{"root", Value::dict({{"children", children}})}})));
    screen->load();

    ASSERT_TRUE(screen->item);
    screen->item->activate();
    EXPECT_EQ(screen->accepts, 1);
    EXPECT_FALSE(screen->mistyped);
    // Picks out the binding errors by the source path at the start and the function name inside,
    // so other logged errors do not count.
    const auto isBindingError = [](const std::string& line) {
        return line.starts_with("classes/") && line.find(" function:assignMember line:") != line.npos;
    };
    EXPECT_EQ(std::count_if(host.errors().begin(), host.errors().end(), isBindingError), 1) << "not for the absent one";
}

}  // namespace
}  // namespace halvane
