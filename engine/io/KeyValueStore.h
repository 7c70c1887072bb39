/// Small values that outlive the process, kept in one file of the writable folder.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& shared();

    /// Null when the key is missing: `get("MusicVolume").asFloat(0.6f)`.
    Value get(std::string_view key);
    /// Changes the value in memory; `flush` makes it last.
    void set(std::string_view key, Value value);
    /// Replaces the file atomically. False when it could not be written.
    bool flush();

private:
    const Value& values();

    Value values_;
    std::string path_;
};

}  // namespace engine
