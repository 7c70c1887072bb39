/// Sprites of any class from a picture's name.
#pragma once

#include "classes/Common.h"

namespace halvane {

/// From the cached frame of that name, else from the image file. Null for an empty name or a missing picture.
template <class T = Sprite>
T* CreateWithSpriteFrameNameOrFile(const std::string& name) {
    if (name.empty()) return nullptr;
    T* sprite = make<T>();
    return static_cast<Sprite*>(sprite)->initWithFile(name) ? sprite : nullptr;
}

}  // namespace halvane
