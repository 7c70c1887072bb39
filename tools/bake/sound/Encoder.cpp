/*
 * Encodes channels of samples as Ogg Vorbis or MP3 through libsndfile, which writes into memory by
 * way of callbacks instead of to a file on disk. The channels are interleaved and written in
 * blocks, so no interleaved copy of the whole sound is made. The library holds a pointer to the
 * buffer for as long as the handle is open, and the bytes are complete once the handle is closed.
 */
#include "tools/bake/sound/Encoder.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace bake::sound {
namespace {

// From 0, the largest file, to 1, the smallest.
constexpr double kOggCompression = 0.5;
constexpr double kMp3Compression = 0.4;
constexpr size_t kFramesAtOnce = 4096;

/// A file in memory. The MP3 encoder goes back to its start to write the length.
struct Buffer {
    std::string bytes;
    size_t at = 0;

    static Buffer& of(void* self) { return *static_cast<Buffer*>(self); }
    static sf_count_t length(void* self) { return sf_count_t(of(self).bytes.size()); }
    static sf_count_t tell(void* self) { return sf_count_t(of(self).at); }
    // An offset from the end is added to the length, so moving back from there takes a negative
    // one.
    static sf_count_t seek(sf_count_t offset, int from, void* self) {
        of(self).at = size_t(offset + (from == SEEK_SET ? 0 : from == SEEK_CUR ? tell(self) : length(self)));
        return tell(self);
    }
    static sf_count_t write(const void* data, sf_count_t count, void* self) {
        Buffer& buffer = of(self);
        // Grows just for what passes the end, so writing after a seek back replaces bytes in
        // place: 4 bytes at 10 in a buffer of 100 leave it at 100.
        buffer.bytes.resize(std::max(buffer.bytes.size(), buffer.at + size_t(count)));
        std::copy_n(static_cast<const char*>(data), count, buffer.bytes.data() + buffer.at);
        buffer.at += size_t(count);
        return count;
    }
};

using File = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

File open(Buffer& buffer, const std::string& format, size_t channels, const Where& where) {
    if (format != "ogg" && format != "mp3") throw Error(where, "the formats are ogg and mp3");
    const bool isMp3 = format == "mp3";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = int(channels);
    info.format = isMp3 ? SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III : SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    // The empty slot is the read callback, which a file opened for writing does without.
    SF_VIRTUAL_IO io{Buffer::length, Buffer::seek, nullptr, Buffer::write, Buffer::tell};

    // The library keeps the outcome of opening in a global.
    static std::mutex mutex;
    // Held until the function returns, so that the error text read below belongs to this opening
    // and not to one on another thread.
    const std::lock_guard lock(mutex);
    File file(sf_open_virtual(&io, SFM_WRITE, &info, &buffer), sf_close);
    if (!file) throw Error(where, "libsndfile cannot write " + format + ": " + sf_strerror(nullptr));
    double compression = isMp3 ? kMp3Compression : kOggCompression;
    sf_command(file.get(), SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    return file;
}

}  // namespace

// Needs at least one channel; the first sets the number of frames, and the others are read up to
// it.
std::string encode(const std::string& format, const std::vector<Samples>& channels, const Where& where) {
    // Declared before the file so that it is destroyed after it: when an error is thrown, closing
    // the file can still write here.
    Buffer buffer;
    File file = open(buffer, format, channels.size(), where);
    const size_t frames = channels.front().size();
    Samples woven;
    for (size_t start = 0; start < frames; start += kFramesAtOnce) {
        woven.clear();
        for (size_t i = start; i < std::min(start + kFramesAtOnce, frames); ++i) {
            // One sample of each channel in turn: left 1, 2 and right 3, 4 become 1, 3, 2, 4.
            for (const Samples& channel : channels) woven.push_back(channel[i]);
        }
        const auto count = sf_count_t(woven.size());
        // This call counts samples, not frames, so a full stereo block is 8192.
        if (sf_write_float(file.get(), woven.data(), count) != count) throw Error(where, sf_strerror(file.get()));
    }
    // Closing writes out what the encoder still holds, so it must come before the bytes are taken.
    file.reset();
    return std::move(buffer.bytes);
}

}  // namespace bake::sound
