/*
 * Opens dialogs, both by hand and from scripts, and works them with taps and the back key. The
 * fixture is the delegate and strings its callbacks together in told, so one comparison checks
 * which came and in what order. Dialogs opened by hand go into the layer under the tag that
 * scripted ones are found by. The rest concerns scripts, which pause at a dialog and go on where
 * its closing or a choice sends them, and layout: alignment, portraits and the room a page has.
 */
#include "classes/hud/DialogOverlay.h"

#include "classes/ScreenMetrics.h"
#include "classes/characters/CrewMember.h"

#include "tests/support/ScriptTest.h"

namespace halvane {
namespace {

class DialogOverlayTest : public ScriptTest, public DialogOverlayDelegate {
protected:
    void dialogAccepted(DialogOverlay* /*dialog*/) override { told += "accepted "; }
    void dialogDeclined(DialogOverlay* /*dialog*/) override { told += "declined "; }
    void dialogDidClose(DialogOverlay* /*dialog*/) override { told += "closed "; }

    // Leaving choices out gives a dialog with a decline button, while an empty array gives one
    // that a tap on its last page closes. The returned reference keeps the dialog alive after it
    // leaves the layer, so tests can still question it.
    Ref<DialogOverlay> open(const std::vector<std::string>& pages, const Value& choices = {},
                            const std::optional<std::string>& speaker = {}) {
        DialogOverlay* dialog = DialogOverlay::create(this, pages, choices, speaker, {}, true, 10, TextAlignment::Left);
        dialog->setAnimateLetters(true);
        layer->addChild(dialog, 920, kTagDialog);  // as the battle view adds its own
        return dialog;
    }

    std::string told;
};

TEST_F(DialogOverlayTest, ATapFinishesTheTypingAndTheNextTurnsThePage) {
    // Eighty letters are enough for the first tap to arrive while the page is still being typed.
    const auto dialog = open({std::string(80, 'a'), "b"}, Value::array());
    tapScreen();
    EXPECT_FALSE(dialog->isTyping());
    EXPECT_EQ(dialog->getPageIndex(), 0);
    tapScreen();

    // Covering the dialog with another scene and uncovering it makes it leave and enter the stage
    // again, which must not start it over from the first page.
    Director::shared().pushScene(Scene::create());
    host.wait(0.1f);
    Director::shared().popScene();
    host.wait(0.1f);
    EXPECT_EQ(dialog->getPageIndex(), 1) << "uncovering the dialog keeps its page";
    EXPECT_EQ(told, "");
    tapScreen();
    // The close is told before the acceptance, so a delegate hears of the answer when the dialog
    // is already closed.
    EXPECT_EQ(told, "closed accepted ");
    EXPECT_FALSE(dialog->getParent());
}

TEST_F(DialogOverlayTest, OnlyAlignmentZeroSetsThePageFromTheLeft) {
    // -1 and 7 stand for values from outside that match no known alignment. They are centred like
    // 1 and 2, which gives an anchor of 0.5.
    for (const int alignment : {0, 1, 2, -1, 7}) {
        // Each round has its own text, so the search below cannot find the label of an earlier
        // round.
        const std::string page = formatText("Aligned %d", alignment);
        const Ref<DialogOverlay> dialog =
            DialogOverlay::create(this, {page}, {}, {}, {}, false, 10, static_cast<TextAlignment>(alignment));
        layer->addChild(dialog, 920, kTagDialog);
        host.step();
        const auto label = host.findText(page);
        ASSERT_TRUE(label) << alignment;
        EXPECT_EQ(label->node->getAnchorPoint().x, alignment == 0 ? 0 : 0.5f) << alignment;
        dialog->removeFromParent();
        host.step();
    }
}

TEST_F(DialogOverlayTest, DeclineObeysTheTutorialGate) {
    const auto dialog = open({"Sure?"});
    tutorial->setIsEnabled(true);
    tutorial->setIsActive(true);
    // With accept as the allowed action, a tap on decline must tell the delegate nothing. Once the
    // tutorial is no longer active, the same tap goes through.
    tutorial->setAllowedAction(kAllowFlagAccept);
    host.tap(dialog->getDeclineButton());
    EXPECT_EQ(told, "");
    tutorial->setIsActive(false);
    host.tap(dialog->getDeclineButton());
    EXPECT_EQ(told, "closed declined ");
}

TEST_F(DialogOverlayTest, AChoiceSteersTheScriptAndChainsIntoTheNextDialog) {
    // The titles are what the player taps; the second strings name the labels the script jumps to.
    const Value question =
        event("dialog", {{"msg", "?"}, {"choices", list({choice("Parley", "talk"), choice("Flee", "run")})}});
    // Runs the script from the start each time and picks one answer. The tap at (900, 320) hits no
    // choice, so the game has to stay paused after it.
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
    // The script is held up by the second dialog, so its stop comes only after the tap that closes
    // that one.
    EXPECT_FALSE(reaches("talked"));
    EXPECT_TRUE(shows("They listen"));
    tapScreen();
    EXPECT_TRUE(reaches("talked"));
}

/// The widest line of the page on show, in window points.
float pageWidth(const DialogOverlay* dialog) {
    float widest = 0;
    for (Node* child : dialog->getChildren()) {
        if (auto* label = dynamic_cast<BitmapLabel*>(child)) widest = std::max(widest, label->boundingBox().size.width);
    }
    return widest;
}

TEST_F(DialogOverlayTest, AScriptsDialogWithAnEmptySpeakerShowsSomeoneWhoIsNeitherTheCaptainNorAGift) {
    // Long enough to fill its lines, so the widest one shows how much room the layout allows.
    const std::string page(300, 'w');
    // Plays one scripted dialog to its end and returns the body picture it showed. The first tap
    // finishes the typing and the second closes the dialog, so the script is free for the next
    // round.
    const auto speakerOfNextDialog = [&] {
        run({event("dialog", {{"msg", page}, {"speaker", ""}}), stopAt("end")});
        const auto* dialog = layer->getChildByTag<DialogOverlay>(kTagDialog);
        EXPECT_TRUE(dialog);
        std::string speaker = dialog ? dialog->getSpeakerBodyFrameName() : "";
        EXPECT_LE(pageWidth(dialog), 0.7f * winSize().width) << "beside a portrait";
        tapScreen();
        tapScreen();
        EXPECT_TRUE(reaches("end"));
        return speaker;
    };
    // With nobody suitable aboard yet, the stock speaker stands in.
    EXPECT_EQ(speakerOfNextDialog(), DialogOverlay::kAnyCrewSpeaker);

    for (const char* id : {"gift", "plain"}) {
        run({event("crew_spawn", {{"character_id", id}, {"lastname", id}, {"skin", "white_long_red"}})});
    }
    host.step();
    auto* plain = dynamic_cast<CrewMember*>(game->characterById("plain"));
    ASSERT_TRUE(plain);
    // Leaves this one as the only member who is neither the captain nor a gift, so there is just
    // one right answer.
    plain->setIsGift(false);
    // A single match could be luck if others were in the draw; six rounds make a wrong candidate
    // likely to show.
    for (int round = 0; round < 6; ++round) EXPECT_EQ(speakerOfNextDialog(), plain->bodyStandFrameName());

    // Made by hand, an empty body name asks for some member of the crew too; no name at all gives no portrait.
    const auto anyone = open({page}, {}, "");
    host.step();
    // The key tells the two cases apart: it is there for an empty name, which asks for a speaker,
    // and absent when no name was given.
    EXPECT_TRUE(anyone->getInfoDict().has("speaker"));
    EXPECT_EQ(anyone->getSpeakerBodyFrameName(), plain->bodyStandFrameName());
    EXPECT_EQ(anyone->getSpeakerHeadFrameName(), plain->headStandFrameName());
    anyone->removeFromParent();

    const auto bare = open({page});
    host.step();
    EXPECT_FALSE(bare->getInfoDict().has("speaker"));
    EXPECT_EQ(bare->getSpeakerBodyFrameName(), "");
    // With no portrait the lines may run past 0.7 of the window's width, the limit beside a
    // portrait, up to 0.9.
    EXPECT_GT(pageWidth(bare), 0.7f * winSize().width);
    EXPECT_LE(pageWidth(bare), 0.9f * winSize().width);
}

TEST_F(DialogOverlayTest, TheBackKeyAdvancesTheDialogUntilTheChoicesAreUp) {
    const auto dialog = open({"One"}, list({choice("Yes", "yes")}));
    tapScreen();
    // The first press is the dialog's and brings up the choices. The second is left to others, and
    // the dialog stays open without telling its delegate anything.
    EXPECT_TRUE(host.key(4));
    EXPECT_EQ(dialog->getChoiceItems().size(), 1u);
    EXPECT_FALSE(host.key(4)) << "the key is not the dialog's while the choices are up";
    EXPECT_TRUE(dialog->getParent());
    EXPECT_EQ(told, "");
}

TEST_F(DialogOverlayTest, EveryPageOfTheTutorialFitsTheBoxBesideAPortrait) {
    // A copy, so that the battle's steps can be joined on and both sequences go through the same
    // loop.
    std::vector<Value> events = tutorial->tutorialSequence().items();
    const std::vector<Value> battle = tutorial->tutorialSequenceBattle().items();
    events.insert(events.end(), battle.begin(), battle.end());
    int pages = 0;
    for (const Value& step : events) {
        if (step["type"].asString() != "dialog") continue;
        // The pages come from the same event the script would use, and each gets a dialog of its
        // own, so one that is too long is reported with its text.
        for (const std::string& page : DialogOverlay::pagesOfEvent(step)) {
            ++pages;
            const Ref<DialogOverlay> dialog = DialogOverlay::create(this, {page}, {}, DialogOverlay::kAnyCrewSpeaker,
                                                                    "", false, 10, TextAlignment::Left);
            layer->addChild(dialog, 920, kTagDialog);
            host.step();
            const Node* box = nullptr;
            for (Node* child : dialog->getChildren()) {
                // The box has no accessor here, so it is picked out among the children by its
                // picture.
                if (auto* sprite = dynamic_cast<Sprite*>(child);
                    sprite && sprite->getPictureName() == "overlay_confirm.png") {
                    box = sprite;
                }
            }
            ASSERT_TRUE(box);
            EXPECT_FALSE(dialog->getSpeakerBodyFrameName().empty());
            float tallest = 0;
            for (Node* child : dialog->getChildren()) {
                if (auto* label = dynamic_cast<BitmapLabel*>(child)) tallest = label->boundingBox().size.height;
            }
            // The text may take up 0.8 of the box's height; the rest is margin.
            EXPECT_LE(tallest, 0.8f * box->boundingBox().size.height) << page;
            dialog->removeFromParent();
        }
    }
    // Guards the loop itself: if no dialog steps were found, the checks above would pass without
    // having looked at anything.
    EXPECT_GT(pages, 10);
}

}  // namespace
}  // namespace halvane
