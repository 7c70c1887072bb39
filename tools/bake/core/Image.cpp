/*
 * Draws on and transforms images of straight-alpha pixels. Fills, shapes, lines and drawn images
 * all pass through blend(), so translucent colours mix with what lies below and clear ones change
 * nothing. The transforms instead build a new image through generate(), which sets each pixel
 * outright from a function of its coordinates.
 */
#include "tools/bake/core/Image.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

template <typename ColorAt>
Image generate(int width, int height, ColorAt colorAt) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.set(x, y, colorAt(x, y));
    }
    return image;
}

}  // namespace

void Image::blend(int x, int y, Color color) {
    if (!color.visible()) return;
    const Color under = get(x, y);
    if (color.a == 255 || !under.visible()) return set(x, y, color);
    // What the lower pixel still contributes through the upper one. Red 200 at alpha 128 over
    // opaque red 100 gives through 127, alpha 255 and red (200*128 + 100*127) / 255 = 150.
    const int through = under.a * (255 - color.a) / 255;
    const int alpha = color.a + through;
    const auto mix = [&](int top, int bottom) { return uint8_t((top * color.a + bottom * through) / alpha); };
    set(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), uint8_t(alpha)});
}

void Image::fill(Box box, const Paint& paint) {
    // Clipped to the image, so `paint` is asked only about pixels inside it, in image coordinates
    // rather than those of the box.
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, height_); ++y) {
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, width_); ++x) blend(x, y, paint(x, y));
    }
}

void Image::erase(Box box) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) set(x, y, kClear);
    }
}

void Image::frame(Box box, const Paint& paint) {
    fill({box.x, box.y, box.w, 1}, paint);
    if (box.h > 1) fill({box.x, box.y + box.h - 1, box.w, 1}, paint);
    // The sides leave out the corners, which the rows have painted already; a translucent paint
    // would otherwise be blended there twice.
    fill({box.x, box.y + 1, 1, box.h - 2}, paint);
    if (box.w > 1) fill({box.x + box.w - 1, box.y + 1, 1, box.h - 2}, paint);
}

void Image::line(Pixel from, Pixel to, const Paint& paint) {
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
    for (int error = dx + dy;;) {
        blend(from.x, from.y, paint(from.x, from.y));
        if (from == to) return;
        // Both tests use the error from before either step, so one round can move diagonally. From
        // (0,0) to (3,1) this paints (0,0), (1,0), (2,1) and (3,1).
        const int twice = 2 * error;
        if (twice >= dy) error += dy, from.x += stepX;
        if (twice <= dx) error += dx, from.y += stepY;
    }
}

void Image::ellipse(Box box, const Paint& paint) {
    fill(box, [&](int x, int y) {
        // Measures from pixel centres, scaled so that the box spans -1 to 1. In a 4 by 4 box the
        // centres lie at -3/4, -1/4, 1/4 and 3/4, so just the four corner pixels fall outside.
        const double u = double(2 * (x - box.x) + 1 - box.w) / box.w;
        const double v = double(2 * (y - box.y) + 1 - box.h) / box.h;
        return u * u + v * v <= 1 ? paint(x, y) : kClear;
    });
}

void Image::polygon(const std::vector<Pixel>& corners, const Paint& paint) {
    std::vector<int> crossings;
    for (int y = 0; y < height_; ++y) {
        crossings.clear();
        for (size_t i = 0; i < corners.size(); ++i) {
            const Pixel a = corners[i], b = corners[(i + 1) % corners.size()];
            // Skips level edges and counts a shared corner for one of its rows only, which keeps
            // the crossings paired and the division below away from zero.
            if ((a.y <= y) == (b.y <= y)) continue;
            // The first pixel whose centre is on or right of the edge. Spans exclude their end, so
            // a square from (0,0) to (4,4) fills columns 0 to 3.
            crossings.push_back(int(std::ceil(a.x + (y + 0.5 - a.y) * (b.x - a.x) / (b.y - a.y) - 0.5)));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            fill({crossings[i], y, crossings[i + 1] - crossings[i], 1}, paint);
        }
    }
}

void Image::draw(const Image& other, int x, int y) {
    for (int row = 0; row < other.height_; ++row) {
        for (int column = 0; column < other.width_; ++column) blend(x + column, y + row, other.get(column, row));
    }
}

// Reads the old pixels while a new image is built, so the outline grows by one pixel and not from
// itself. The size stays the same, and at the borders get() is asked for neighbours outside the
// image.
void Image::outline(Color color, bool diagonals) {
    *this = generate(width_, height_, [&](int x, int y) {
        const auto seen = [&](int dx, int dy) { return get(x + dx, y + dy).visible(); };
        if (seen(0, 0)) return get(x, y);
        const bool beside = seen(-1, 0) || seen(1, 0) || seen(0, -1) || seen(0, 1);
        return beside || (diagonals && (seen(-1, -1) || seen(1, -1) || seen(-1, 1) || seen(1, 1))) ? color : kClear;
    });
}

void Image::recolor(const std::function<Color(Color)>& change) {
    for (Color& pixel : pixels_) {
        if (pixel.visible()) pixel = change(pixel);
    }
}

Box Image::visibleBox() const {
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!get(x, y).visible()) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = y;
        }
    }
    // `right` stays -1 when nothing is visible. Visible pixels at (2,1) and (5,3) give {2, 1, 4,
    // 3}.
    return right < 0 ? Box{} : Box{left, top, right - left + 1, bottom - top + 1};
}

Image Image::cropped(Box box) const {
    return generate(box.w, box.h, [&](int x, int y) { return get(box.x + x, box.y + y); });
}

Image Image::scaled(int factor) const {
    return generate(width_ * factor, height_ * factor, [&](int x, int y) { return get(x / factor, y / factor); });
}

Image Image::flippedX() const {
    return generate(width_, height_, [&](int x, int y) { return get(width_ - 1 - x, y); });
}

Image Image::flippedY() const {
    return generate(width_, height_, [&](int x, int y) { return get(x, height_ - 1 - y); });
}

// A quarter turn clockwise: width and height swap, and the top left pixel moves to the top right.
Image Image::turned() const {
    return generate(height_, width_, [&](int x, int y) { return get(y, height_ - 1 - x); });
}

}  // namespace bake
