/*
 * Plays hails, the full-screen conversations, from scripts and checks how they greet, close and
 * give way to one another. Most tests first make a speaker out of small files, whose greeting
 * lasts one second, then run a script and wait 1.5 seconds to be past it. A hail runs in a scene
 * of its own on top of the battle, so the tests look for it in the running scene. The last fixture
 * leaves scripts out and measures backgrounds in a wide window.
 */
#include "classes/hud/HailOverlay.h"

#include "classes/ScreenMetrics.h"
#include "classes/managers/AssetManager.h"
#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

class HailOverlayTest : public ScriptTest {
protected:
    // Setting spawn_tab to false opens the hail at once; without that key it waits behind a side
    // tab.
    static Value hail(const std::string& speaker, const char* page, const Value& choices = {}) {
        return event("hail", {{"speaker", speaker},
                              {"background", speaker + "_bg.png"},
                              {"msgs", texts({page})},
                              {"choices", choices},
                              {"spawn_tab", false}});
    }
    // Looks in the scene on top, so it gives null once the battle is back there.
    static HailOverlay* overlay() { return screenOf<HailOverlay>(Director::shared().getRunningScene()); }

    /// A sheet of one frame, a background, and a greeting of one second.
    void makeSpeaker(const std::string& speaker) {
        const std::string picture = readAsset("bg.png").value();
        // Each speaker gets files under names of its own, though the contents are alike, so its
        // textures are loaded anew and not shared with an earlier speaker's.
        for (const char* format : {"hails_%s.png", "%s_bg.png", "%s_bg_480.png"}) {
            writeAsset(formatText(format, speaker), picture);
        }
        const Value frame = Value::dict({{"frame", "{{0,0},{8,8}}"}, {"trim", "{0,0}"}, {"sourceSize", "{8,8}"}});
        const Value sheet = Value::dict({{"frames", Value::dict({{speaker + "_0.png", frame}})}});
        writeAsset("hails_" + speaker + ".plist", serializePropertyList(sheet));
        // All three animations use the sheet's single frame, 0, for one second.
        for (const char* action : {"_hail_greeting", "_hail_idle", "_hail_talking"}) {
            AssetManager::sharedManager()->addAnimationWithName(speaker + action, speaker + "_%d.png", "0", 1);
        }
    }
};

TEST_F(HailOverlayTest, GreetsOnceAndChainsThroughAChoice) {
    makeSpeaker("envoy");
    run({hail("envoy", "Hello", list({choice("Leave", "leave"), choice("Listen", "listen")})), label("leave"),
         stopAt("left"), label("listen"), hail("envoy", "Good"), stopAt("listened")});
    host.step();
    // A weak reference does not keep the overlay alive. The comparison further down can therefore
    // hold only if the same screen went on living through both hails.
    const Weak<HailOverlay> first = overlay();
    ASSERT_TRUE(first);
    tapScreen();
    // The index is -1 until the greeting is over and the first page comes up.
    EXPECT_EQ(first->getPageIndex(), -1) << "a tap does not cut the greeting short";

    host.wait(1.5f);
    tapScreen();
    tapText("Listen");
    // Shorter than the one second greeting, so the new page can be on show only if the speaker
    // does not greet again.
    host.wait(0.3f);
    EXPECT_EQ(overlay(), first.get());
    EXPECT_TRUE(shows("Good"));
    tapScreen();
    EXPECT_TRUE(reaches("listened"));
    EXPECT_FALSE(overlay());
}

TEST_F(HailOverlayTest, AZombieIgnoresTapsAndClosesByItselfEvenWithoutItsAction) {
    AssetManager* assets = AssetManager::sharedManager();
    // Works on a copy and puts it back without the zombie's action, so the hail has to close
    // without that animation to time it.
    auto configs = assets->getAnimationConfigs();
    configs.erase("zombie_hail_action");
    assets->setAnimationConfigs(configs);

    run({hail("zombie", "Unheard"), stopAt("end")});
    host.step();
    tapScreen();
    // The hail is still open after 0.7 seconds in spite of the tap, and is gone within the next
    // 0.5.
    EXPECT_FALSE(reaches("end", 0.7f));
    EXPECT_FALSE(shows("Unheard"));
    EXPECT_TRUE(reaches("end", 0.5f));
}

TEST_F(HailOverlayTest, FifteenHailsLeaveNoTexturesBehind) {
    const auto play = [&](const std::string& speaker) {
        makeSpeaker(speaker);
        run({hail(speaker, "Hi"), stopAt("end")});
        host.wait(1.5f);
        EXPECT_TRUE(host.findPicture(speaker + "_0.png")) << speaker;
        tapScreen();
        EXPECT_TRUE(reaches("end")) << speaker;
        host.wait(0.1f);
    };
    play("first");  // loads the font, which stays
    // Taken after one whole hail, so that what stays loaded for good is counted already.
    const std::size_t before = Texture::totalBytes();
    for (int number = 0; number < 15; ++number) play(formatText("speaker%d", number));
    // Ends on the same speaker as the baseline, so anything the latest hail still holds is the
    // same in both totals.
    play("first");
    EXPECT_EQ(Texture::totalBytes(), before);
}

TEST_F(HailOverlayTest, OnlyAHailWithoutASideTabGoesOnInTheSameScreen) {
    makeSpeaker("envoy");
    const Value tabbed = hail("envoy", "Later");
    tabbed.erase("spawn_tab");
    run({hail("envoy", "Now"), label("between"), tabbed, stopAt("end")});
    host.wait(1.5f);
    // A strong reference, since the overlay is closed a second time after its screen has gone.
    const Ref<HailOverlay> first = overlay();
    ASSERT_TRUE(first);
    tapScreen();
    host.wait(0.1f);
    EXPECT_FALSE(overlay()) << "the next hail waits behind its side tab";
    EXPECT_EQ(stop(), "hail");
    EXPECT_FALSE(shows("Later"));

    // Clears what the first close reported, so anything found afterwards must come from the
    // second.
    missions->clearOutCondition("hail_closed");
    first->closeDialog();
    host.step();
    EXPECT_TRUE(missions->getMissionConditions().empty()) << "a second close tells nobody";
}

TEST_F(HailOverlayTest, AHailThatTheClosingOneStartsIsTheOneLeftOnScreen) {
    makeSpeaker("envoy");
    // Opened by a side tab, say, while the script waits for it to close; the jump keeps the next hail from chaining.
    run({waitFor("hail_closed"), event("goto", {{"label", "next"}}), label("next"), hail("envoy", "Second"),
         stopAt("end")});
    // Opened past the script, which is still waiting. Closing it meets the condition, and the
    // script opens the second hail while the first is on its way out.
    layer->showHailWithDict(hail("envoy", "First"));
    host.wait(1.5f);
    ASSERT_TRUE(shows("First"));
    tapScreen();
    host.wait(1.5f);
    // If the first hail took away whatever scene was on top, it would remove the second one
    // instead of itself.
    ASSERT_TRUE(overlay());
    EXPECT_TRUE(shows("Second"));
    tapScreen();
    EXPECT_TRUE(reaches("end"));
    host.step();
    // The battle's own scene is back on top, so neither hail has left its scene behind.
    EXPECT_EQ(Director::shared().getRunningScene(), static_cast<Node*>(layer->getParent()));
}

/// Hails on a window wider than the pictures.
class HailBackgroundTest : public GameTest {
protected:
    static constexpr int kTagSpeaker = 153;  // the node that runs the speaker, which is not the background

    HailBackgroundTest() : GameTest(wideWindow()) { startTitle(); }
    // Static because it is called to make the base class's argument, before there is an object to
    // call it on.
    static HeadlessHost::Options wideWindow() {
        HeadlessHost::Options options;
        options.width = 1280;
        options.height = 720;
        return options;
    }
    // Puts up a hail without a script and returns the size of its background as drawn. The details
    // are set before the scene is pushed, so they are in place when it starts. If no background
    // turns up, the size is empty, which the check for a width above 0 catches.
    Size backgroundOf(const std::string& speaker) {
        Scene* scene = HailOverlay::scene();
        auto* hail = screenOf<HailOverlay>(scene);
        hail->setInfoDict(Value::dict({{"speaker", speaker},
                                       {"background", formatText("hail_%s_bg.png", speaker)},
                                       {"msgs", Value::arrayOfStrings({"Hello"})}}));
        Director::shared().pushScene(scene);
        host.step();
        for (Node* child : hail->getChildren()) {
            const auto* picture = dynamic_cast<Sprite*>(child);
            if (picture && picture->getTexture() && child->getTag() != kTagSpeaker) return child->boundingBox().size;
        }
        return {};
    }
};

TEST_F(HailBackgroundTest, OnlyTheVocarIsSeenWholeWhereOthersCoverTheWindow) {
    const Size window = winSize();
    const Size vocar = backgroundOf("vocar");
    EXPECT_GT(vocar.width, 0);
    // Fitting the whole picture leaves bars at the sides of this 16:9 window. Covering it needs
    // both width and height to reach the window's, as checked for the other speaker.
    EXPECT_LT(vocar.width, window.width) << "the picture is fitted, not cut";
    const Size antorian = backgroundOf("antorian");
    EXPECT_GE(antorian.width, window.width);
    EXPECT_GE(antorian.height, window.height);
}

}  // namespace
}  // namespace halvane
