/*
 * Reads and writes whole files as raw bytes, lists folders in a repeatable order and cuts text
 * into pieces.
 */
#include "tools/bake/core/Files.h"

#include <algorithm>
#include <fstream>

#include "tools/bake/core/Error.h"

namespace bake {

std::string readFile(const Path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Error(path.string() + ": cannot be read");
    // The size on disk matches the bytes read only because the stream is binary. An empty file
    // gives an empty string.
    std::string bytes(std::filesystem::file_size(path), '\0');
    if (!file.read(bytes.data(), std::streamsize(bytes.size()))) throw Error(path.string() + ": cannot be read");
    return bytes;
}

void writeFile(const Path& path, std::string_view bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only here. A failed open leaves the
    // stream failed too, so one test covers every step.
    file.close();
    if (!file) throw Error(path.string() + ": cannot be written");
}

std::vector<Path> filesIn(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(extension)) files.push_back(entry.path());
    }
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t start = 0; start < text.size();) {
        // Without a further separator the end is clamped to the text's size, which ends the loop.
        // "a,,b" gives "a", "" and "b"; empty text gives no pieces.
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace bake
