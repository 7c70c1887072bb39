// A picture in memory and the strokes that draw on it. The origin is the top left corner and y points down.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/bake/core/Color.h"

namespace bake {

struct Pixel {
    int x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};

struct Box {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    Box inset(int by) const { return {x + by, y + by, w - 2 * by, h - 2 * by}; }
    bool operator==(const Box&) const = default;
};

/// One colour, or a function that gives the colour of each pixel (a dithered gradient, a pattern).
class Paint {
public:
    Paint(Color color) : color_(color) {}
    template <std::invocable<int, int> Shader>
    Paint(Shader shader) : shader_(std::move(shader)) {}
    Color operator()(int x, int y) const { return shader_ ? shader_(x, y) : color_; }

private:
    Color color_;
    std::function<Color(int, int)> shader_;
};

/// Everything is clipped to the picture, and reading outside it gives a clear pixel. Strokes blend by their alpha.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = kClear)
        : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Box box() const { return {0, 0, width_, height_}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    const std::vector<Color>& pixels() const { return pixels_; }
    std::vector<Color>& pixels() { return pixels_; }
    bool operator==(const Image&) const = default;

    Color get(int x, int y) const { return contains(x, y) ? pixels_[size_t(y) * width_ + x] : kClear; }
    /// Replaces a pixel, alpha and all.
    void set(int x, int y, Color color) {
        if (contains(x, y)) pixels_[size_t(y) * width_ + x] = color;
    }
    void blend(int x, int y, Color color);

    void fill(Box box, const Paint& paint);
    void erase(Box box);
    /// The one-pixel border just inside the box.
    void frame(Box box, const Paint& paint);
    void line(Pixel from, Pixel to, const Paint& paint);
    void ellipse(Box box, const Paint& paint);
    /// Corners lie on the grid between pixels; a pixel is painted when its centre is inside.
    void polygon(const std::vector<Pixel>& corners, const Paint& paint);
    void draw(const Image& other, int x, int y);
    /// Paints the clear pixels that touch a visible one: sideways, and with `diagonals` at corners too.
    void outline(Color color, bool diagonals = false);
    /// Passes every visible pixel through `change`.
    void recolor(const std::function<Color(Color)>& change);

    /// The smallest box around the visible pixels; empty when there are none.
    Box visibleBox() const;
    Image cropped(Box box) const;
    Image padded(int margin) const { return cropped(box().inset(-margin)); }
    Image scaled(int factor) const;
    Image flippedX() const;
    Image flippedY() const;
    /// A quarter turn clockwise.
    Image turned() const;

    /// The bytes of a PNG file.
    std::string png() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace bake
