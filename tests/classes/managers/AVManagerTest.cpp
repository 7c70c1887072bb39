/*
 * Runs the audio manager against a silent backend that records what it is told to play. The tests
 * cover the volume of effects, the sound and music settings, the order of playing and queued
 * tracks, and the timing of a fade. The manager is a shared object, and a fade moves on only as
 * the host steps frames.
 */
#include "classes/managers/AVManager.h"

#include "tests/support/GameTest.h"

namespace halvane {
namespace {

class AVManagerTest : public GameTest {
protected:
    AVManager* av = AVManager::sharedManager();
    SilentAudio& audio = host.audio();
};

// Of four calls two are heard: an empty name and a call with sound switched off play nothing. A
// name without an extension gets .ogg, one that has an extension keeps it, and a gain of 10 ends
// at full volume, 1.
TEST_F(AVManagerTest, EffectsFollowTheGainAndTheSettings) {
    av->playSoundEffect("menu_ok");
    av->playSoundEffect("ui_revive_target.mp3", "", 10);
    av->playSoundEffect("");
    HVGlobals::SoundEnabled = false;
    av->playSoundEffect("menu_cancel");

    ASSERT_EQ(audio.playedEffects().size(), 2u);
    EXPECT_EQ(audio.playedEffects()[0].file, "menu_ok.ogg");
    EXPECT_EQ(audio.playedEffects()[0].volume, 0.375f);
    EXPECT_EQ(audio.playedEffects()[1].file, "ui_revive_target.mp3");
    EXPECT_EQ(audio.playedEffects()[1].volume, 1);
}

TEST_F(AVManagerTest, ANewTrackReplacesTheOldButGoesBehindWhatIsQueued) {
    av->playMusic("skyward.mp3", kLoopMusic);
    av->playMusic("hire_menu.mp3", kLoopMusic, 5, 0.5f);
    // Asking for the track that is already playing changes nothing: it keeps its position of 5 and
    // its volume, where the 0.5 asked for is heard as 0.4.
    av->playMusic("hire_menu.mp3", kLoopMusic, 9, 1);
    EXPECT_EQ(audio.currentMusic(), "hire_menu.mp3");
    EXPECT_EQ(av->getBackgroundMusicCurrentTimestamp(), 5);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.4f);

    av->queueMusic("skyward.mp3", kLoopMusic);
    // With a track waiting, playMusic ends the current one but starts the waiting one, and its own
    // track joins the back of the queue.
    av->playMusic("later.mp3", 0);
    EXPECT_EQ(audio.currentMusic(), "skyward.mp3");
    EXPECT_EQ(av->getLastPlayingBackgroundMusic(), "hire_menu.mp3");
    ASSERT_EQ(av->getMusicTrackQueue().size(), 1u);
    EXPECT_EQ(av->getMusicTrackQueue().front().musicName, "later.mp3");
}

TEST_F(AVManagerTest, WithMusicOffNoTrackBecomesCurrent) {
    HVGlobals::MusicEnabled = false;
    av->playMusic("skyward.mp3", kLoopMusic);
    EXPECT_FALSE(av->isBackgroundMusicPlaying());
    EXPECT_EQ(av->getCurrentPlayingBackgroundMusic(), "");
}

TEST_F(AVManagerTest, AFadeMovesOnToTheNextQueuedTrackHalfASecondLater) {
    av->playMusic("skyward.mp3", kLoopMusic);
    av->queueMusic("hire_menu.mp3", kLoopMusic);
    av->queueMusic("skyward.mp3", kLoopMusic);
    av->fadeOutCurrentTrack();
    host.wait(0.25f);
    av->fadeOutCurrentTrack();  // one is under way already
    // The wait covered 15 frames and this loop adds 14, so the next step is the 30th, exactly 0.5
    // s after the fade began. The second request neither restarted the fade nor skipped a track.
    for (int frame = 15; frame < 29; ++frame) host.step();
    EXPECT_EQ(audio.currentMusic(), "skyward.mp3") << "after 29 frames of 1/60 s";
    host.step();
    EXPECT_EQ(audio.currentMusic(), "hire_menu.mp3");
    host.wait(1);
    EXPECT_EQ(audio.currentMusic(), "hire_menu.mp3");
    ASSERT_EQ(av->getMusicTrackQueue().size(), 1u);
    EXPECT_FALSE(av->isRunning()) << "the manager is on no stage";

    // Clearing every action between games drops a fade that was under way.
    av->fadeOutCurrentTrack();
    Scheduler::shared().removeAllActions();
    host.wait(1);
    EXPECT_EQ(audio.currentMusic(), "hire_menu.mp3");
    // A new fade must be able to start, so the dropped one may not leave the manager believing
    // that a fade is still under way.
    av->fadeOutCurrentTrack();
    host.wait(0.5f);
    EXPECT_EQ(audio.currentMusic(), "skyward.mp3");
}

}  // namespace
}  // namespace halvane
