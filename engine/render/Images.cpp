/*
 * Moves pictures between PNG bytes, SDL surfaces and Bitmaps, and draws text through SDL_ttf.
 * Decoded pictures and text both end in toBitmap, which frees the surface and gives tightly packed
 * RGBA rows with straight alpha. Decoding goes through measurePng first, so a picture's stated
 * size is checked before memory is spent on its pixels.
 */
#include "engine/render/Images.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kBytesPerPixel = 4;

// Takes the surface over and frees it on every path. Null is accepted, so a failed SDL call can be
// passed straight in.
std::optional<Bitmap> toBitmap(SDL_Surface* taken) {
    Surface surface(taken, SDL_FreeSurface);
    if (!surface || surface->w > kMaxImageSide || surface->h > kMaxImageSide) return std::nullopt;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) return std::nullopt;
    }
    Bitmap bitmap{surface->w, surface->h, {}};
    const auto rowBytes = static_cast<std::size_t>(bitmap.width) * kBytesPerPixel;
    bitmap.pixels.reserve(rowBytes * static_cast<std::size_t>(bitmap.height));
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels);
    // SDL may pad its rows, so the source advances by the pitch while only the pixels are copied.
    for (int y = 0; y < bitmap.height; ++y, row += surface->pitch) {
        bitmap.pixels.insert(bitmap.pixels.end(), row, row + rowBytes);
    }
    return bitmap;
}

std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t number = 0;
    // The cast stops bytes from 0x80 up from being sign-extended. 00 00 01 02 gives 258.
    for (const char byte : bytes) number = number << 8 | static_cast<std::uint8_t>(byte);
    return number;
}

/// Fonts stay open for the life of the process: there are only a few sizes.
TTF_Font* openFont(const std::string& name, int size) {
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    const std::string path = assetPath(name);
    if (path.empty()) {
        reportMissingAsset(name);
        return nullptr;
    }
    // A font that fails to open stays in the map as null, so it is tried and logged once per path
    // and size.
    const auto [entry, isNew] = fonts.try_emplace({path, size}, nullptr);
    if (isNew) {
        if (TTF_WasInit() || TTF_Init() == 0) entry->second = TTF_OpenFont(path.c_str(), size);
        if (!entry->second) logError("%s is no font: %s", name, TTF_GetError());
    }
    return entry->second;
}

}  // namespace

std::optional<Bitmap> measurePng(std::string_view bytes) {
    constexpr std::size_t kSmallestPng = 57;
    if (bytes.size() < kSmallestPng || !bytes.starts_with("\x89PNG\r\n\x1a\n")) return std::nullopt;
    // The last chunk's name stands eight bytes before the end, ahead of its checksum, so a file
    // that was cut short is refused.
    if (bytes.substr(12, 4) != "IHDR" || bytes.substr(bytes.size() - 8, 4) != "IEND") return std::nullopt;
    const std::uint32_t width = bigEndian(bytes.substr(16, 4));
    const std::uint32_t height = bigEndian(bytes.substr(20, 4));
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return std::nullopt;
    return Bitmap{static_cast<int>(width), static_cast<int>(height), {}};
}

std::optional<Bitmap> decodePng(std::string_view bytes) {
    if (!measurePng(bytes)) return std::nullopt;
    // The 1 has SDL_image close the stream. The bytes are not copied into it and must last through
    // the call.
    return toBitmap(IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG"));
}

bool savePng(const Bitmap& bitmap, const std::string& path) {
    // SDL wants writable memory and the surface borrows it, so this copy has to outlive the
    // surface.
    std::vector<std::uint8_t> pixels = bitmap.pixels;
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), bitmap.width, bitmap.height, 32,
                                                             bitmap.width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    // A Bitmap that was only measured has no pixels and gives false.
    return !pixels.empty() && surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

std::optional<Bitmap> renderText(const std::string& text, const TextStyle& style) {
    TTF_Font* font = text.empty() ? nullptr : openFont(style.font, style.size);
    if (!font) return std::nullopt;
    // The font is shared between calls, so its alignment is set each time.
    TTF_SetFontWrappedAlign(font, style.alignment);
    const SDL_Color white{255, 255, 255, 255};
    return toBitmap(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(style.wrapWidth)));
}

}  // namespace engine
