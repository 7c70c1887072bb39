// What a baked family hands to the link step besides its finished files.
#pragma once

#include <map>

#include "tools/bake/core/Sheet.h"

namespace bake {

/// Something that exists or is referred to, such as the "sound" "door.ogg".
struct Name {
    std::string kind;
    std::string name;
    Where where;
};

/// One item of an array in a property list that several families fill.
struct SharedEntry {
    std::string file;
    std::string section;  // the top-level key that holds the array
    std::string key;
    std::string element;  // the value, as XML
    Where where;
};

struct Manifest {
    static Manifest load(const Path& file);
    void save(const Path& file) const;

    std::vector<Name> provided;
    std::vector<Name> needed;
    std::vector<SharedEntry> entries;
    std::map<std::string, std::vector<Frame>> sharedFrames;  // by sheet
};

}  // namespace bake
