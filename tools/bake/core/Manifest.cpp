/*
 * Stores a family's manifest as raw bytes and reads it back. Transfer walks the fields in one
 * fixed order, and its stream decides the direction: a Writer appends each value, a Reader
 * overwrites it. Saving and loading therefore cannot drift apart, but a change to the field order
 * makes manifests already on disk unreadable.
 */
#include "tools/bake/core/Manifest.h"

#include <cstring>

namespace bake {
namespace {

// The file never leaves the build folder, so numbers are stored as this machine holds them.
struct Writer {
    void raw(const void* data, size_t size) { bytes.append(static_cast<const char*>(data), size); }
    std::string bytes;
};

// The view shrinks from the front as values are taken, so the string behind it must outlive the
// Reader.
struct Reader {
    void raw(void* data, size_t size) {
        if (size > bytes.size()) throw Error("a family's manifest is cut short; bake it again");
        std::memcpy(data, bytes.data(), size);
        bytes.remove_prefix(size);
    }
    std::string_view bytes;
};

/// Carries a manifest's values to a Writer or from a Reader, so that the layout is described once.
template <typename Stream>
struct Transfer {
    template <typename... Values>
    void all(Values&... values) {
        (one(values), ...);
    }
    // When writing, the count is the list's own and the resize changes nothing. When reading, the
    // count is replaced first and the list grows to fit.
    template <typename List>
    void resize(List& list) {
        int count = int(list.size());
        one(count);
        list.resize(count);
    }
    template <typename Item>
    void one(std::vector<Item>& list) {
        resize(list);
        for (Item& item : list) one(item);
    }
    void one(int& number) { stream.raw(&number, sizeof number); }
    void one(std::string& text) {
        resize(text);
        stream.raw(text.data(), text.size());
    }
    void one(Image& image) {
        Pixel size{image.width(), image.height()};
        one(size);
        // An image being read starts without pixels and gets its room here, once the size is
        // known. One being written already has them.
        if (image.pixels().empty()) image = Image(size.x, size.y);
        stream.raw(image.pixels().data(), image.pixels().size() * sizeof(Color));
    }
    void one(Pixel& pixel) { all(pixel.x, pixel.y); }
    void one(Where& where) { all(where.file, where.line); }
    void one(Name& name) { all(name.kind, name.name, name.where); }
    void one(SharedEntry& entry) { all(entry.file, entry.section, entry.key, entry.element, entry.where); }
    void one(Frame& frame) { all(frame.name, frame.image, frame.trim, frame.sourceSize, frame.where); }
    // Map keys cannot be filled in place, so the sheet names travel as a list. On reading, that
    // list arrives first and indexing creates each sheet.
    void one(Manifest& manifest) {
        std::vector<std::string> sheets;
        for (const auto& sheet : manifest.sharedFrames) sheets.push_back(sheet.first);
        all(manifest.provided, manifest.needed, manifest.entries, sheets);
        for (const std::string& sheet : sheets) one(manifest.sharedFrames[sheet]);
    }

    Stream stream;
};

}  // namespace

Manifest Manifest::load(const Path& file) {
    const std::string bytes = readFile(file);
    Manifest manifest;
    Transfer<Reader>{{bytes}}.one(manifest);
    return manifest;
}

void Manifest::save(const Path& file) const {
    // Transfer takes its values by mutable reference for the sake of reading, so a const manifest
    // has to be copied.
    Manifest copy = *this;
    Transfer<Writer> transfer;
    transfer.one(copy);
    writeFile(file, transfer.stream.bytes);
}

}  // namespace bake
