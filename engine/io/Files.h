/// The two folders that the game knows, its assets and its writable data, and whole-file reads and writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Earlier folders hide files of the same name in later ones.
void setAssetDirectories(std::vector<std::string> directories);
void setWritablePath(const std::string& directory);
/// Ends with a separator.
const std::string& writablePath();

/// Where the asset lies; empty when it is missing or its name would leave the assets folder.
std::string assetPath(std::string_view name);
bool assetExists(std::string_view name);
/// The asset's bytes, or nothing. A missing asset is logged.
std::optional<std::string> readAsset(std::string_view name);
/// Logs, once for each name, that something asked for an asset, frame or sound which does not exist.
void reportMissingAsset(std::string_view name);

/// The bytes of a regular file of sane size, or nothing.
std::optional<std::string> readFile(const std::string& path);
/// Writes a temporary file, flushes it to disk and renames it, so the path holds the old bytes or the new, whole.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace engine
