// Packs named pictures into one texture and the property list that finds them in it.
#pragma once

#include "tools/bake/core/Image.h"
#include "tools/bake/core/Plist.h"

namespace bake {

/// A picture without its clear margins.
struct Frame {
    Frame() = default;
    Frame(std::string frameName, const Image& picture, Where madeAt);

    std::string name;
    Image image;
    Pixel trim;  // where `image` stood in the whole picture
    Pixel sourceSize;
    Where where;
};

struct Sheet {
    static constexpr int kMaxSide = 4096;

    Image texture;
    Plist index;
};

/// Equal frames are stored once. The result does not depend on the frames' order.
Sheet packSheet(const std::string& name, std::vector<Frame> frames);

}  // namespace bake
