// Whole-file reading and writing. Both throw when they fail.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

using Path = std::filesystem::path;

std::string readFile(const Path& path);
/// Makes the file's folder if need be.
void writeFile(const Path& path, std::string_view bytes);
/// The files under a folder, at any depth and sorted, that end in `extension` (all when it is empty).
std::vector<Path> filesIn(const Path& folder, std::string_view extension = {});
/// The pieces between separators; a separator at the very end starts no further piece.
std::vector<std::string> split(std::string_view text, char separator);

}  // namespace bake
