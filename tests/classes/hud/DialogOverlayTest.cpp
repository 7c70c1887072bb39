#include "classes/hud/DialogOverlay.h"

#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

class DialogOverlayTest : public ScriptTest, public DialogOverlayDelegate {
protected:
    void dialogAccepted(DialogOverlay* /*dialog*/) override { told += "accepted "; }
    void dialogDeclined(DialogOverlay* /*dialog*/) override { told += "declined "; }
    void dialogDidClose(DialogOverlay* /*dialog*/) override { told += "closed "; }

    Ref<DialogOverlay> open(const std::vector<std::string>& pages, const Value& choices = {}) {
        DialogOverlay* dialog = DialogOverlay::create(this, pages, choices, "", "", true, 10, TextAlignment::Left);
        dialog->setAnimateLetters(true);
        layer->addChild(dialog, 920);
        return dialog;
    }

    std::string told;
};

TEST_F(DialogOverlayTest, ATapFinishesTheTypingAndTheNextTurnsThePage) {
    const auto dialog = open({std::string(80, 'a'), "b"}, Value::array());
    tapScreen();
    EXPECT_FALSE(dialog->isTyping());
    EXPECT_EQ(dialog->getPageIndex(), 0);
    tapScreen();

    Director::shared().pushScene(Scene::create());
    host.wait(0.1f);
    Director::shared().popScene();
    host.wait(0.1f);
    EXPECT_EQ(dialog->getPageIndex(), 1) << "uncovering the dialog keeps its page";
    EXPECT_EQ(told, "");
    tapScreen();
    EXPECT_EQ(told, "closed accepted ");
    EXPECT_FALSE(dialog->getParent());
}

TEST_F(DialogOverlayTest, DeclineObeysTheTutorialGate) {
    const auto dialog = open({"Sure?"});
    tutorial->setIsEnabled(true);
    tutorial->setIsActive(true);
    tutorial->setAllowedAction(kAllowFlagAccept);
    host.tap(dialog->getDeclineButton());
    EXPECT_EQ(told, "");
    tutorial->setIsActive(false);
    host.tap(dialog->getDeclineButton());
    EXPECT_EQ(told, "closed declined ");
}

TEST_F(DialogOverlayTest, AChoiceSteersTheScriptAndChainsIntoTheNextDialog) {
    const Value question =
        event("dialog", {{"msg", "?"}, {"choices", list({choice("Parley", "talk"), choice("Flee", "run")})}});
    const auto choose = [&](const char* title) {
        run({question, label("talk"), event("dialog", {{"msg", "They listen"}}), stopAt("talked"), label("run"),
             stopAt("fled")});
        host.wait(0.2f);
        tapScreen();
        host.tap(Point(900, 320));
        EXPECT_TRUE(game->getIsGamePaused()) << "only a choice closes it";
        tapText(title);
    };
    choose("Flee");
    EXPECT_TRUE(reaches("fled"));

    choose("Parley");
    EXPECT_FALSE(reaches("talked"));
    EXPECT_TRUE(shows("They listen"));
    tapScreen();
    EXPECT_TRUE(reaches("talked"));
}

}  // namespace
}  // namespace halvane
