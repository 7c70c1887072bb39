/*
 * Fills rows with pictures from left to right, and writes a page once the next picture would reach
 * too low. An empty list writes no page.
 */
#include "tools/bake/core/ContactSheet.h"

#include <algorithm>

namespace bake {
namespace {

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 560;
constexpr int kGap = 4;
constexpr int kZoom = 2;
constexpr Color kPaper{72, 76, 92, 255};

}  // namespace

void writeContactSheets(const Path& stem, std::vector<Frame> frames) {
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.name < b.name; });
    int pageNumber = 0;
    for (size_t next = 0; next < frames.size();) {
        std::vector<std::pair<const Image*, Pixel>> placed;
        Pixel pen{kGap, kGap}, size;
        for (; next < frames.size(); ++next) {
            const Image& image = frames[next].image;
            if (pen.x > kGap && pen.x + image.width() > kPageWidth) pen = {kGap, size.y};
            // The picture that does not fit stays at `next` and opens the following page. An empty
            // page takes a picture of any height, or the outer loop would never advance.
            if (!placed.empty() && pen.y + image.height() > kPageHeight) break;
            placed.emplace_back(&image, pen);
            pen.x += image.width() + kGap;
            size = {std::max(size.x, pen.x), std::max(size.y, pen.y + image.height() + kGap)};
        }
        Image page(size.x, size.y, kPaper);
        for (const auto& [image, at] : placed) page.draw(*image, at.x, at.y);
        // Others wrap first, so only a picture wider than 800 can pass 808; its page is not
        // enlarged.
        const int zoom = size.x > kPageWidth + 2 * kGap ? 1 : kZoom;
        writeFile(stem.string() + "-" + std::to_string(++pageNumber) + ".png", page.scaled(zoom).png());
    }
}

}  // namespace bake
