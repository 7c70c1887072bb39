/*
 * Moves the player's settings between the static fields and the key-value store. One table pairs
 * each stored key with its field and fallback, and load and save both walk it, so a setting added
 * there is read and written alike.
 */
#include "classes/HVGlobals.h"

#include <variant>

namespace halvane {

namespace {

struct Setting {
    const char* key;
    std::variant<bool*, float*> field;
    // Serves both kinds of field: true is held as 1 and false as 0, and the bool overload of read
    // takes anything but 0 as true.
    float fallback;
};

const Setting kSettings[] = {
    {"MusicEnabled", &HVGlobals::MusicEnabled, true},
    {"MusicVolume", &HVGlobals::MusicVolume, HVGlobals::kDefaultMusicVolume},
    {"SfxEnabled", &HVGlobals::SoundEnabled, true},
    {"SfxVolume", &HVGlobals::SoundVolume, HVGlobals::kDefaultSoundVolume},
    {"CloudSavesEnabled", &HVGlobals::CloudSavesOn, true},
    {"CrewSelectPauseGame", &HVGlobals::CrewSelectPauseGame, true},
    {"DoubleTapZoomEnabled", &HVGlobals::DoubleTapZoomEnabled, false},
    {"GoreEnabled", &HVGlobals::GoreEnabled, true},
    {"KeepNameWhenHire", &HVGlobals::KeepNameWhenHire, false},
    {"AutoAssignEnabled", &HVGlobals::AutoAssignEnabled, true},
    {"AutoReturnEnabled", &HVGlobals::AutoReturnEnabled, true},
};

void read(bool& flag, const Value& stored, float fallback) {
    flag = stored.asBool(fallback != 0);
}

void read(float& volume, const Value& stored, float fallback) {
    volume = stored.asFloat(fallback);
}

}  // namespace

void HVGlobals::load() {
    KeyValueStore& store = KeyValueStore::shared();
    DebugMode = false;
    for (const Setting& setting : kSettings) {
        // The variant yields a bool* or a float*, and that type picks the overload of read.
        std::visit([&](auto* field) { read(*field, store.get(setting.key), setting.fallback); }, setting.field);
    }
    // These two stand outside the table: they are read here, but save does not write them.
    AnalyticsStoreName = store.get("AnalyticsStoreName").asString();
    AvailableDeviceMemory = store.get("AvailableDeviceMemory").asInt();
}

void HVGlobals::save() {
    KeyValueStore& store = KeyValueStore::shared();
    store.set("DebugMode", false);
    for (const Setting& setting : kSettings) {
        std::visit([&](const auto* field) { store.set(setting.key, *field); }, setting.field);
    }
    store.flush();
}

}  // namespace halvane
