/*
 * Checks two implementations of the audio engine with the same tracks. The real mixer runs on a
 * clock of its own, so its tests poll until something happens or time runs out. The silent one
 * moves only when advance() is called, so its tests can step to just before and just after a
 * track's end. Both compare positions within one shared tolerance.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "tests/engine/EngineTest.h"

namespace engine {
namespace {

constexpr const char* kTrack = "skyward.mp3";
// 112 beats at 108 a minute make about 62.2 seconds.
constexpr float kTrackSeconds = 28 * 4 * 60.0f / 108;  // its bars, beats and tempo
constexpr float kMp3Slack = 0.1f;                      // a frame of header, and the encoder's padding

/// The real mixer, on a device that plays in real time to nobody.
class MixerAudioTest : public EngineTest {
protected:
    void SetUp() override {
        // SDL reads the driver's name when audio is opened, so it must be set before the mixer is
        // made. The 1 overrides a value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = makeMixerAudio();
        ASSERT_TRUE(audio) << SDL_GetError();
    }

    float position() { return audio->getBackgroundMusicCurrentTimestamp(); }

    /// Gives up only after far longer than the busiest machine needs.
    template <class Condition>
    static bool eventually(Condition condition) {
        // At most 6000 waits of 5 ms, some 30 seconds. The condition is asked once more
        // afterwards, so a change during the last wait still counts.
        for (int tries = 0; tries < 6000 && !condition(); ++tries) SDL_Delay(5);
        return condition();
    }

    std::unique_ptr<AudioEngine> audio;
};

TEST_F(MixerAudioTest, PlaysOggAndMp3EffectsAndLogsOneThatIsNeither) {
    for (const char* file : {"litewave_powerup.ogg", "litewave_powerdown.mp3"}) audio->playEffect(file);
    for (int channel : {0, 1}) {
        ASSERT_TRUE(Mix_GetChunk(channel)) << channel;
        // alen counts bytes: two channels of two bytes make 4 for each sample frame.
        EXPECT_GT(Mix_GetChunk(channel)->alen, 44100u * 4) << "a second of 16-bit stereo";
    }
    EXPECT_TRUE(host.errors().empty());

    writeAsset("broken.ogg", "not a sound");
    audio->playEffect("broken.ogg");
    EXPECT_TRUE(logged("broken.ogg cannot be played"));
}

TEST_F(MixerAudioTest, MusicPausesSeeksAndReportsItsPosition) {
    audio->playBackgroundMusic(kTrack, false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // A target past the end leads back to the start. The music is paused here, so the position
    // holds still while it is compared.
    audio->seekBackgroundMusic(kTrackSeconds + 1);
    EXPECT_NEAR(position(), 0, kMp3Slack);
    audio->seekBackgroundMusic(30);
    EXPECT_NEAR(position(), 30, kMp3Slack);

    audio->resumeBackgroundMusic();
    // Twice the slack past 30 cannot be a seek's inaccuracy; the track must have moved.
    EXPECT_TRUE(eventually([&] { return position() > 30 + 2 * kMp3Slack; }));
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(position(), 0);
}

TEST_F(MixerAudioTest, ATrackEndsOrStartsOver) {
    audio->playBackgroundMusic(kTrack, false);
    audio->seekBackgroundMusic(kTrackSeconds - 0.2f);
    EXPECT_TRUE(eventually([&] { return !audio->isBackgroundMusicPlaying(); }));

    audio->playBackgroundMusic(kTrack, true);
    audio->seekBackgroundMusic(kTrackSeconds - 0.2f);
    // The seek left the position near 62, so a value below half the track can only come from
    // starting over.
    EXPECT_TRUE(eventually([&] { return position() < kTrackSeconds / 2; }));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, ANewTrackPlaysThoughTheLastWasPaused) {
    audio->playBackgroundMusic(kTrack, true);
    audio->pauseBackgroundMusic();
    audio->playBackgroundMusic("hyperspace.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

using SilentAudioTest = EngineTest;

TEST_F(SilentAudioTest, KnowsHowLongATrackIs) {
    SilentAudio audio;
    audio.playBackgroundMusic(kTrack, false);
    // About 62.1 seconds in, the track still plays; 0.2 more take it past its end.
    audio.advance(kTrackSeconds - kMp3Slack);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.advance(2 * kMp3Slack);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic(kTrack, true);
    // A looping track keeps the excess: 5 seconds beyond its length is position 5.
    audio.advance(kTrackSeconds + 5);
    EXPECT_NEAR(audio.getBackgroundMusicCurrentTimestamp(), 5, kMp3Slack);
}

}  // namespace
}  // namespace engine
