/// Finding what is on screen by its kind.
#pragma once

#include "classes/extensions/KVTMXTiledMap.h"
#include "engine/Engine.h"

namespace halvane {

/// The frontmost node of that kind that is on stage and shown, with all of its parents; null when there is none.
/// The ship map's own nodes (tiles, people, their marks) are never a screen, so its inside is not searched.
template <class T>
T* topmost(engine::Node* root) {
    if (!root || !root->isVisible() || !root->isRunning()) return nullptr;
    if (dynamic_cast<KVTMXTiledMap*>(root)) return nullptr;
    T* found = nullptr;
    for (engine::Node* child : root->getChildrenInDrawOrder()) {
        if (T* inside = topmost<T>(child)) found = inside;
    }
    if (found) return found;
    return dynamic_cast<T*>(root);
}

}  // namespace halvane
