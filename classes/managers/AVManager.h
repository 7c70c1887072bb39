/// The one way the game makes sound: effects and music under the player's settings.
#pragma once

#include <deque>

#include "classes/Common.h"
#include "classes/HVGlobals.h"

namespace halvane {

class AVManager;

class AVManagerDelegate {
public:
    virtual ~AVManagerDelegate() = default;
    virtual void musicQueueDidRunEmpty(AVManager* manager) = 0;
};

/// The `loop` of a track that repeats without end; 0 plays it once.
inline constexpr int kLoopMusic = -1;

struct MusicQueueEntry {
    std::string musicName;
    int loop = 0;
    float startTime = 0;  // seconds
    float volume = 0;
};

class AVManager : public Node {
public:
    static AVManager* sharedManager();

    /// With an empty extension, `name` is the whole file name.
    void playSoundEffect(const std::string& name, const std::string& extension = "ogg", float gain = 1);
    void preloadSoundEffect(const std::string& file) { AudioEngine::shared().preloadEffect(file); }

    /// The current track is never restarted. While music plays, the request goes behind any that are queued, and the
    /// oldest of them starts.
    void playMusic(const std::string& name, int loop, float startTime = 0, float volume = HVGlobals::MusicVolume);
    void queueMusic(const std::string& name, int loop, float startTime = 0, float volume = HVGlobals::MusicVolume);
    /// Starts the oldest queued request.
    void cdAudioSourceDidFinishPlaying(Object* sender = nullptr);
    /// Afterwards no track counts as current.
    void resetMusicQueue();
    /// Moves on to the next queued request half a second from now.
    void fadeOutCurrentTrack();

    void preloadMusic(const std::string& file) { AudioEngine::shared().preloadBackgroundMusic(file); }
    void stopMusic() { AudioEngine::shared().stopBackgroundMusic(false); }
    /// Effects play to their end.
    void stopAllAudio() { stopMusic(); }
    void pauseBackgroundMusic() { AudioEngine::shared().pauseBackgroundMusic(); }
    void resumeBackgroundMusic() { AudioEngine::shared().resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const { return AudioEngine::shared().isBackgroundMusicPlaying(); }
    float getBackgroundMusicCurrentTimestamp() const;
    void setBackgroundMusicVolume(float volume) { AudioEngine::shared().setBackgroundMusicVolume(volume); }
    void muteMusic(bool mute);
    /// True pauses the music, false resumes it.
    void enableMusic(bool pause);

    AVManagerDelegate* getDelegate() const { return delegate_; }
    void setDelegate(AVManagerDelegate* delegate) { delegate_ = delegate; }
    const std::deque<MusicQueueEntry>& getMusicTrackQueue() const { return musicTrackQueue_; }
    void setMusicTrackQueue(std::deque<MusicQueueEntry> queue) { musicTrackQueue_ = std::move(queue); }
    const std::string& getCurrentPlayingBackgroundMusic() const { return currentMusic_; }
    void setCurrentPlayingBackgroundMusic(std::string name) { currentMusic_ = std::move(name); }
    const std::string& getLastPlayingBackgroundMusic() const { return lastMusic_; }
    void setLastPlayingBackgroundMusic(std::string name) { lastMusic_ = std::move(name); }

private:
    Weak<AVManagerDelegate> delegate_;
    std::deque<MusicQueueEntry> musicTrackQueue_;
    std::string currentMusic_;
    std::string lastMusic_;
    float savedMusicVolume_ = 0.5f;
};

inline void playSound(const std::string& name) {
    AVManager::sharedManager()->playSoundEffect(name);
}

}  // namespace halvane
