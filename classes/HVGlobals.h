/// The player's settings, mirrored from the key-value store, and the few texts and lists that outlive a game.
#pragma once

#include "classes/Common.h"

namespace halvane {

class HVGlobals {
public:
    HVGlobals() = delete;

    /// Reads the stored settings, dropping changes that were not saved.
    static void load();
    static void save();

    static constexpr float kDefaultMusicVolume = 0.6f;
    static constexpr float kDefaultSoundVolume = 0.5f;

    static inline bool MusicEnabled = true;
    static inline float MusicVolume = kDefaultMusicVolume;
    static inline bool SoundEnabled = true;
    static inline float SoundVolume = kDefaultSoundVolume;
    static inline bool CloudSavesOn = true;
    static inline bool CrewSelectPauseGame = true;
    static inline bool DoubleTapZoomEnabled = false;
    static inline bool GoreEnabled = true;
    static inline bool KeepNameWhenHire = false;
    static inline bool AutoAssignEnabled = true;
    static inline bool AutoReturnEnabled = true;
    /// Lasts only until the next load.
    static inline bool DebugMode = false;

    static inline const std::string VersionString = "1.1.8";
    static inline const std::string BuildVersionString = "11801";
    static inline std::string AnalyticsStoreName = "Undefined";
    static inline int AvailableDeviceMemory = 0;

    // Built at launch. Human names are "First Last".
    static inline std::vector<std::string> humanFemaleNames;
    static inline std::vector<std::string> humanMaleNames;
    static inline std::vector<std::string> midorianFemaleNames;
    static inline std::vector<std::string> midorianMaleNames;
    static inline std::vector<std::string> trilaxNames;
    static inline std::vector<std::string> humanSkinHairFemale;
    static inline std::vector<std::string> humanSkinHairMale;
};

}  // namespace halvane
