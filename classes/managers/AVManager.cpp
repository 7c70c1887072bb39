/*
 * Plays effects at once and music one track at a time through the shared AudioEngine. A music
 * request made while a track sounds joins the back of the queue; cdAudioSourceDidFinishPlaying
 * then stops the engine, takes the front entry and hands it back to playMusic, which now finds
 * silence and can start it. When the queue is empty, the delegate is told instead and the engine
 * is left as it is.
 */
#include "classes/managers/AVManager.h"

namespace halvane {

namespace {

// Headroom, so that effects and music together do not clip.
constexpr float kEffectsLevel = 0.75f;
constexpr float kMusicLevel = 0.8f;

constexpr int kFadeOutTag = 1;
constexpr float kFadeOutSeconds = 0.5f;

}  // namespace

AVManager* AVManager::sharedManager() {
    static const Ref<AVManager> manager = make<AVManager>();
    return manager;
}

void AVManager::playSoundEffect(const std::string& name, const std::string& extension, float gain) {
    if (name.empty() || !HVGlobals::SoundEnabled) return;
    AudioEngine& audio = AudioEngine::shared();
    // With SoundVolume at 1, a gain of 1 gives 0.75, and a gain of 2 gives 1.5, which is cut to 1.
    // The level is set anew for each effect, so one gain does not carry over to the next.
    audio.setEffectsVolume(std::min(1.0f, gain * HVGlobals::SoundVolume * kEffectsLevel));
    audio.playEffect(extension.empty() ? name : formatText("%s.%s", name, extension));
}

void AVManager::playMusic(const std::string& name, int loop, float startTime, float volume) {
    if (name.empty() || name == currentMusic_) return;

    AudioEngine& audio = AudioEngine::shared();
    if (audio.isBackgroundMusicPlaying()) {
        // If A is waiting and B is asked for, the queue becomes A, B and A starts. With nothing
        // waiting, B goes in and comes straight out again.
        queueMusic(name, loop, startTime, volume);
        cdAudioSourceDidFinishPlaying();
    } else if (HVGlobals::MusicEnabled) {
        // The name is copied first and the calls below use currentMusic_, because `name` may refer
        // to lastMusic_, which this line overwrites.
        lastMusic_ = std::exchange(currentMusic_, std::string(name));
        // Silent until it stands at its start time.
        audio.setBackgroundMusicVolume(0);
        audio.playBackgroundMusic(currentMusic_, loop != 0);
        audio.seekBackgroundMusic(startTime);
        audio.setBackgroundMusicVolume(volume * kMusicLevel);
    } else {
        // currentMusic_ stays as it was, so the same name is not turned away once music is
        // enabled.
        audio.setBackgroundMusicVolume(volume);
        audio.pauseBackgroundMusic();
    }
}

void AVManager::queueMusic(const std::string& name, int loop, float startTime, float volume) {
    if (!name.empty()) musicTrackQueue_.push_back({name, loop, startTime, volume});
}

void AVManager::cdAudioSourceDidFinishPlaying(Object* /*sender*/) {
    if (musicTrackQueue_.empty()) {
        if (delegate_) delegate_->musicQueueDidRunEmpty(this);
        return;
    }
    // A copy, since pop_front destroys the entry.
    const MusicQueueEntry next = musicTrackQueue_.front();
    musicTrackQueue_.pop_front();
    // This must come before playMusic, which would otherwise find music playing, queue the entry
    // again and call back into this method.
    AudioEngine::shared().stopBackgroundMusic(true);
    playMusic(next.musicName, next.loop, next.startTime, next.volume);
}

void AVManager::resetMusicQueue() {
    musicTrackQueue_.clear();
    currentMusic_.clear();
    lastMusic_.clear();
}

void AVManager::fadeOutCurrentTrack() {
    // The manager is on no stage, so the wait is the scheduler's, not an action of its own.
    Scheduler::shared().callAfter(*this, kFadeOutTag, kFadeOutSeconds, [this] { cdAudioSourceDidFinishPlaying(); });
}

float AVManager::getBackgroundMusicCurrentTimestamp() const {
    return AudioEngine::shared().getBackgroundMusicCurrentTimestamp();
}

void AVManager::muteMusic(bool mute) {
    // The engine's level already includes kMusicLevel, so it is put back later without scaling:
    // 0.4 returns as 0.4.
    if (mute) savedMusicVolume_ = AudioEngine::shared().getBackgroundMusicVolume();
    setBackgroundMusicVolume(mute ? 0 : savedMusicVolume_);
}

void AVManager::enableMusic(bool pause) {
    if (pause) {
        pauseBackgroundMusic();
    } else {
        resumeBackgroundMusic();
    }
}

}  // namespace halvane
