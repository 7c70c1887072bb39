/// The back end without a sound device. It keeps the music's time, and remembers what was played.
#pragma once

#include <deque>
#include <set>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudio : public AudioEngine {
public:
    struct PlayedEffect {
        std::string file;
        float volume = 0;
    };

    /// The latest few hundred, oldest first.
    const std::deque<PlayedEffect>& playedEffects() const { return played_; }
    bool hasPlayed(const std::string& file) const;
    void forgetPlayedEffects() { played_.clear(); }
    /// Empty when the music is stopped.
    const std::string& currentMusic() const { return music_; }

    /// Both report a missing file, as the back end with a sound device does.
    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override { paused_ = true; }
    void resumeBackgroundMusic() override { paused_ = false; }
    bool isBackgroundMusicPlaying() override;
    float getBackgroundMusicVolume() override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }
    void seekBackgroundMusic(float position) override;
    float getBackgroundMusicCurrentTimestamp() override { return position_; }
    void advance(float dt) override;

private:
    std::deque<PlayedEffect> played_;
    std::set<std::string, std::less<>> foundEffects_;
    std::string music_;
    float length_ = 0;
    float position_ = 0;
    bool loops_ = false;
    bool paused_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace engine
