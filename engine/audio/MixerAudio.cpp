/*
 * Plays effects and music through SDL_mixer, loading each file at first use and keeping it until
 * the back end is destroyed. Effects go to whichever mixer channel is free, while music has one
 * stream, and `playing_` remembers the track on it. makeMixerAudio opens the device before it
 * creates the object, and the destructor closes it, so an object exists only while the device is
 * open.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
// At 44100 samples a second this is about 23 milliseconds of sound.
constexpr int kBufferSamples = 1024;
constexpr int kEffectChannels = 24;

// Out-of-range volumes are clamped: 0.5 gives 64 of the mixer's 128, and 1.5 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

/// Loads each file once. A file that fails stays null, and is logged the first time.
template <class Sound, class Load>
Sound* cached(std::map<std::string, Sound*>& cache, const std::string& file, Load load) {
    const auto [entry, isNew] = cache.try_emplace(file, nullptr);
    if (!isNew) return entry->second;
    const std::string path = assetPath(file);
    if (path.empty()) {
        reportMissingAsset(file);
        return nullptr;
    }
    entry->second = load(path.c_str());
    if (!entry->second) logError("%s cannot be played: %s", file, Mix_GetError());
    return entry->second;
}

class MixerAudio : public AudioEngine {
public:
    // Playback stops before the sounds are freed, as the mixer would otherwise still be reading
    // them, and the device closes last. Files that failed to load are null here, which both free
    // calls accept.
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (const auto& entry : effects_) Mix_FreeChunk(entry.second);
        for (const auto& entry : tracks_) Mix_FreeMusic(entry.second);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadEffect(const std::string& file) override { effect(file); }
    void playEffect(const std::string& file) override {
        // Played once on the first free channel. With all 24 busy, the effect is dropped.
        if (Mix_Chunk* chunk = effect(file)) Mix_PlayChannel(-1, chunk, 0);
    }
    void setEffectsVolume(float volume) override { Mix_Volume(-1, mixerVolume(volume)); }

    void preloadBackgroundMusic(const std::string& file) override { track(file); }
    void playBackgroundMusic(const std::string& file, bool loop) override {
        // The old track stops even if the new one cannot be loaded; then there is silence and
        // `playing_` is null.
        Mix_HaltMusic();
        playing_ = track(file);
        if (playing_) Mix_PlayMusic(playing_, loop ? -1 : 0);
    }
    // Tracks are streamed from their files, so there is no data worth releasing.
    void stopBackgroundMusic(bool /*releaseData*/) override {
        Mix_HaltMusic();
        playing_ = nullptr;
    }
    void pauseBackgroundMusic() override { Mix_PauseMusic(); }
    void resumeBackgroundMusic() override { Mix_ResumeMusic(); }
    // The mixer counts paused music as playing, so the pause is asked about separately.
    bool isBackgroundMusicPlaying() override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
    float getBackgroundMusicVolume() override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override {
        // Kept as given, so the getter returns the value that was set even where the mixer's
        // volume is clamped.
        musicVolume_ = volume;
        Mix_VolumeMusic(mixerVolume(volume));
    }
    void seekBackgroundMusic(float position) override {
        // A position at or past the end starts the track over. So does an unknown length, which
        // the mixer reports as negative.
        if (playing_) Mix_SetMusicPosition(position < Mix_MusicDuration(playing_) ? position : 0);
    }
    float getBackgroundMusicCurrentTimestamp() override {
        // The mixer answers with a negative number when it cannot tell the position; that becomes
        // 0.
        return playing_ ? static_cast<float>(std::max(Mix_GetMusicPosition(playing_), 0.0)) : 0;
    }

private:
    Mix_Chunk* effect(const std::string& file) { return cached(effects_, file, Mix_LoadWAV); }
    Mix_Music* track(const std::string& file) { return cached(tracks_, file, Mix_LoadMUS); }

    std::map<std::string, Mix_Chunk*> effects_;
    std::map<std::string, Mix_Music*> tracks_;
    // Borrowed from `tracks_`, which owns it.
    Mix_Music* playing_ = nullptr;
    float musicVolume_ = 1;
};

}  // namespace

std::unique_ptr<AudioEngine> makeMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        // Undoes the initialization above, so a failure leaves nothing open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::make_unique<MixerAudio>();
}

}  // namespace engine
