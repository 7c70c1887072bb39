/*
 * Keeps account of what would be heard, without making a sound. Effects are only noted down, and
 * music is a name, a length and a position that advance() moves on by the host's time. The length
 * is added up from the file's MP3 frames, so a track that does not loop ends when it should. The
 * installed back end is also held here, and AudioEngine::shared() falls back on a silent one.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/io/Files.h"

namespace engine {
namespace {

// Beyond this the oldest is forgotten, and hasPlayed no longer finds it.
constexpr std::size_t kRememberedEffects = 512;

std::unique_ptr<AudioEngine> installed;

/// Adds up the frames of an MP3 file, skipping whatever lies between them.
float mp3Seconds(std::string_view bytes) {
    constexpr std::array<int, 16> kFullKilobits{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    constexpr std::array<int, 16> kHalfKilobits{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    constexpr std::array<int, 4> kFullRates{44100, 48000, 32000, 0};
    double seconds = 0;
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
        const int version = byte(1) >> 3 & 3;  // 3 at the full sample rate, 2 at half, 0 at a quarter
        const int kilobits = (version == 3 ? kFullKilobits : kHalfKilobits)[byte(2) >> 4];
        const int rate = kFullRates[byte(2) >> 2 & 3] >> (version == 0 ? 2 : 3 - version);
        // Not the start of a usable frame, so the search moves on by one byte. A 0 from the tables
        // rejects the header too, which also keeps the divisions below from dividing by 0.
        if (byte(0) != 0xFF || (byte(1) & 0xE6) != 0xE2 || kilobits == 0 || rate == 0) {
            ++at;
            continue;
        }
        const int samples = version == 3 ? 1152 : 576;
        seconds += static_cast<double>(samples) / rate;
        // Jumps over the whole frame, with its padding byte if it has one. At 128 kilobits and
        // 44100 samples a second: 1152 / 8 * 128 * 1000 / 44100 is 417 bytes, or 418 with padding.
        at += static_cast<std::size_t>(samples / 8 * kilobits * 1000 / rate + (byte(2) >> 1 & 1));
    }
    return static_cast<float>(seconds);
}

float trackSeconds(const std::string& file) {
    static std::map<std::string, float> known;
    float& seconds = known[file];
    // 0 means not measured yet, so a file without a length is read again at each call.
    if (seconds == 0) seconds = mp3Seconds(readAsset(file).value_or(""));
    return seconds;
}

}  // namespace

AudioEngine& AudioEngine::shared() {
    if (!installed) installed = std::make_unique<SilentAudio>();
    return *installed;
}

// The former back end is destroyed, so references from shared() must not be kept across this call.
// After installing null, shared() makes a silent one.
void AudioEngine::install(std::unique_ptr<AudioEngine> backEnd) {
    installed = std::move(backEnd);
}

bool SilentAudio::hasPlayed(const std::string& file) const {
    return std::any_of(played_.begin(), played_.end(), [&](const PlayedEffect& effect) { return effect.file == file; });
}

void SilentAudio::preloadEffect(const std::string& file) {
    // The folders do not change under a back end, so a file once found need not be looked for again.
    if (foundEffects_.contains(file)) return;
    if (assetExists(file)) {
        foundEffects_.insert(file);
    } else {
        reportMissingAsset(file);
    }
}

void SilentAudio::playEffect(const std::string& file) {
    // A missing file is reported, but the effect is still noted as played.
    preloadEffect(file);
    if (played_.size() == kRememberedEffects) played_.pop_front();
    played_.push_back({file, effectsVolume_});
}

void SilentAudio::preloadBackgroundMusic(const std::string& file) {
    if (!assetExists(file)) reportMissingAsset(file);
}

void SilentAudio::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    length_ = trackSeconds(file);
    position_ = 0;
    loops_ = loop;
    paused_ = false;
}

void SilentAudio::stopBackgroundMusic(bool /*releaseData*/) {
    music_.clear();
    length_ = position_ = 0;
}

bool SilentAudio::isBackgroundMusicPlaying() {
    // A stopped or unmeasurable track has length 0, so it does not count as playing.
    return !paused_ && position_ < length_;
}

void SilentAudio::seekBackgroundMusic(float position) {
    position_ = position > 0 && position < length_ ? position : 0;
}

void SilentAudio::advance(float dt) {
    if (!isBackgroundMusicPlaying()) return;
    // With 59.5 of 60 seconds played, a step of 1 takes a looping track to 0.5 and leaves any
    // other at 60, where it has ended. The check above ensures that the length is not 0 here.
    position_ = loops_ ? std::fmod(position_ + dt, length_) : std::min(position_ + dt, length_);
}

}  // namespace engine
