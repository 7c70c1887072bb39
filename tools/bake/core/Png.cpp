// Rows go unfiltered through zlib: for flat pixel art that is both smaller and much faster than a general writer.

#include <zlib.h>

#include "tools/bake/core/Error.h"
#include "tools/bake/core/Image.h"

namespace bake {
namespace {

constexpr int kCompressionLevel = 5;

std::string bigEndian(uint32_t value) {
    // Most significant byte first, whatever the machine's own order: 320 becomes 0, 0, 1, 64.
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string chunk(const std::string& type, const std::string& data) {
    // The checksum covers the type and the data, while the length counts the data alone.
    const std::string body = type + data;
    const uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian(uint32_t(data.size())) + body + bigEndian(uint32_t(checksum));
}

}  // namespace

std::string Image::png() const {
    std::string rows;
    for (int y = 0; y < height_; ++y) {
        // Each row starts with its filter type, and 0 means unfiltered. The pixels follow as they
        // lie in memory, so Color must consist of exactly the bytes r, g, b, a.
        rows += '\0';
        rows.append(reinterpret_cast<const char*>(pixels_.data() + size_t(y) * width_), width_ * sizeof(Color));
    }
    uLongf size = compressBound(rows.size());
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                  rows.size(), kCompressionLevel) != Z_OK) {
        throw Error("a picture could not be compressed");
    }
    // compress2 has replaced the upper bound in size with the real length.
    packed.resize(size);

    const std::string eightBitRgba{8, 6, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", bigEndian(width_) + bigEndian(height_) + eightBitRgba) +
           chunk("IDAT", packed) + chunk("IEND", "");
}

}  // namespace bake
