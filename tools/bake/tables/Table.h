// The road from a YAML table to a property list. A table's source has these keys:
//
//     table: ...                            the list or map that becomes the file, as it stands
//     provides: weapon                      each top-level key is a name of this kind
//     keysNeed: ["picture <>.png"]          each top-level key refers to these; <> stands for the key
//     needs: {tokenCost: "token <>"}        at any depth, each text under such a key refers to this
//     anchors: ...                          ignored: a place for YAML anchors
#pragma once

#include "tools/bake/core/Family.h"

namespace bake {

void bakeTable(Bakery& bakery, const std::string& fileName, const Source& source);

}  // namespace bake
