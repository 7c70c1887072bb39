/// Turns picture files and TrueType text into pixels, and pixels into a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

inline constexpr int kMaxImageSide = 4096;

/// A PNG's size, without pixels. Nothing when the bytes are no whole PNG of sane size.
std::optional<Bitmap> measurePng(std::string_view bytes);
std::optional<Bitmap> decodePng(std::string_view bytes);
bool savePng(const Bitmap& bitmap, const std::string& path);

struct TextStyle {
    std::string font;  // an asset name
    int size = 0;
    int wrapWidth = 0;  // 0 breaks only at line ends
    int alignment = 0;  // 0 left, 1 centre, 2 right
};

/// White text. Nothing for an empty text or a damaged font.
std::optional<Bitmap> renderText(const std::string& text, const TextStyle& style);

}  // namespace engine
