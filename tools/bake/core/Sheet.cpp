/*
 * Trims pictures to frames and packs them into one texture with an index. packSheet sorts the
 * frames, gives each distinct image one rectangle, lets place find positions, then draws the
 * images and writes an entry per frame. Frames with equal pixels point to the same spot but keep
 * their own trim and source size.
 */
#include "tools/bake/core/Sheet.h"

#include <fmt/format.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace bake {
namespace {

constexpr int kPadding = 1;
constexpr int kMinSide = 64;

/// Places the rectangles in the narrowest power-of-two width that takes them no higher than wide; gives the size.
std::optional<Pixel> place(std::vector<stbrp_rect>& rects) {
    long area = 0;
    for (const stbrp_rect& rect : rects) area += long(rect.w) * rect.h;
    for (int side = kMinSide; side <= Sheet::kMaxSide; side *= 2) {
        // Skips sides whose square is smaller than the total area, before the costlier packing.
        if (long(side) * side < area) continue;
        std::vector<stbrp_node> nodes(side);
        stbrp_context context;
        // The target is one short of the side, to leave room for the closing border. As many nodes
        // as the width let the packer work to the exact pixel.
        stbrp_init_target(&context, side - kPadding, side - kPadding, nodes.data(), side);
        if (!stbrp_pack_rects(&context, rects.data(), int(rects.size()))) continue;
        Pixel size{1, 1};
        for (const stbrp_rect& rect : rects) {
            // The texture shrinks to what is used. A 10 x 10 image has an 11 x 11 rectangle;
            // placed at 0 it covers pixels 1 to 10, and a size of 12 leaves pixel 11 clear.
            size = {std::max(size.x, rect.x + rect.w + kPadding), std::max(size.y, rect.y + rect.h + kPadding)};
        }
        return size;
    }
    return std::nullopt;
}

std::string contentKey(const Image& image) {
    const auto* bytes = reinterpret_cast<const char*>(image.pixels().data());
    // The width is part of the key because a 2 x 3 and a 3 x 2 image can have the same bytes. The
    // height follows from the length.
    return std::to_string(image.width()) + ':' + std::string(bytes, image.pixels().size() * sizeof(Color));
}

}  // namespace

Frame::Frame(std::string frameName, const Image& picture, Where madeAt)
    : name(std::move(frameName)), sourceSize{picture.width(), picture.height()}, where(std::move(madeAt)) {
    Box box = picture.visibleBox();
    // A wholly clear picture still becomes a frame, of one clear pixel.
    if (box.empty()) box = {0, 0, 1, 1};
    image = picture.cropped(box);
    trim = {box.x, box.y};
}

Sheet packSheet(const std::string& name, std::vector<Frame> frames) {
    // Sorting by name makes the packing independent of the order in which families were added.
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.name < b.name; });

    std::unordered_map<std::string, size_t> rectByContent;
    std::vector<stbrp_rect> rects;
    std::vector<size_t> rectOfFrame;
    for (const Frame& frame : frames) {
        // rects.size() is the index a new rectangle is about to get; for known content the stored
        // index comes back.
        const auto [found, isNew] = rectByContent.try_emplace(contentKey(frame.image), rects.size());
        const int firstFrame = int(rectOfFrame.size());
        if (isNew)
            rects.push_back({firstFrame, frame.image.width() + kPadding, frame.image.height() + kPadding, 0, 0, 0});
        rectOfFrame.push_back(found->second);
    }
    const std::optional<Pixel> size = place(rects);
    // An empty list always fits, so there is a first frame to blame here.
    if (!size) throw Error(frames[0].where, fmt::format("the sheet \"{0}\" outgrows {1} x {1}", name, Sheet::kMaxSide));

    Image texture(size->x, size->y);
    for (const stbrp_rect& rect : rects) texture.draw(frames[rect.id].image, rect.x + kPadding, rect.y + kPadding);

    Plist entries = Plist::dict();
    // Doubled braces stand for literal ones: pair(3, 4) gives {3,4}.
    const auto pair = [](int a, int b) { return fmt::format("{{{},{}}}", a, b); };
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        const stbrp_rect& rect = rects[rectOfFrame[i]];
        const std::string origin = pair(rect.x + kPadding, rect.y + kPadding);
        entries.set(frame.name,
                    Plist::dict({{"frame", "{" + origin + "," + pair(frame.image.width(), frame.image.height()) + "}"},
                                 {"trim", pair(frame.trim.x, frame.trim.y)},
                                 {"sourceSize", pair(frame.sourceSize.x, frame.sourceSize.y)}}));
    }
    Plist index = Plist::dict();
    index.set("frames", std::move(entries)).set("metadata", Plist::dict().set("textureFileName", name + ".png"));
    return {std::move(texture), std::move(index)};
}

}  // namespace bake
