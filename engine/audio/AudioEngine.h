/// Sound effects and one stream of music. A missing file is logged and plays nothing.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    /// The installed back end; a silent one when there is none.
    static AudioEngine& shared();
    static void install(std::unique_ptr<AudioEngine> backEnd);

    virtual ~AudioEngine() = default;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void playEffect(const std::string& file) = 0;
    /// 0 to 1; it also changes the effects that are playing.
    virtual void setEffectsVolume(float volume) = 0;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    /// False while paused, and once a track that does not loop has ended.
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual float getBackgroundMusicVolume() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    /// Positions are in seconds.
    virtual void seekBackgroundMusic(float position) = 0;
    virtual float getBackgroundMusicCurrentTimestamp() = 0;

    /// The host's time, for a back end without a clock of its own.
    virtual void advance(float /*dt*/) {}
};

}  // namespace engine
