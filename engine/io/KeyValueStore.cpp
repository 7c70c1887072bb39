/*
 * Keeps the settings file as one dictionary in memory, loaded on first use, and writes it back
 * whole on flush.
 */
#include "engine/io/KeyValueStore.h"

#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"

namespace engine {

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store;
    return store;
}

const Value& KeyValueStore::values() {
    const std::string path = writablePath() + "settings.plist";
    // A changed writable folder triggers a fresh load, so flush first to keep pending changes.
    if (path != path_) {
        path_ = path;
        values_ = readPropertyListFile(path_);
        // Value::set ignores a null value, so a missing or unreadable file has to become an empty
        // dictionary.
        if (!values_.isDict()) values_ = Value::dict();
    }
    return values_;
}

Value KeyValueStore::get(std::string_view key) {
    return values()[key];
}

void KeyValueStore::set(std::string_view key, Value value) {
    values().set(key, std::move(value));
}

bool KeyValueStore::flush() {
    const Value& all = values();
    return writePropertyListFile(path_, all);
}

}  // namespace engine
