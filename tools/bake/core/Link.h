// The last step of a bake: joins what the families left in the work folder into the flat assets folder.
#pragma once

#include "tools/bake/core/Files.h"

namespace bake {

inline Path manifestPath(const Path& work, const std::string& family) {
    return work / family / "manifest";
}

inline Path filesPath(const Path& work, const std::string& family) {
    return work / family / "files";
}

/// Copies the families' files, packs the shared sheets, merges the shared property lists and removes what an earlier
/// link wrote and this one does not. Then throws, listing them all, if a name is made twice or a reference finds
/// nothing. References are checked only once every family has been baked.
void link(const std::vector<std::string>& families, const Path& work, const Path& assets);

}  // namespace bake
