/*
 * Reads a text asset and keeps each trimmed line that is long enough, in file order and with its
 * duplicates.
 */
#include "classes/helpers/NameList.h"

namespace halvane {

std::vector<std::string> readNameList(const std::string& file, std::size_t minimumLength) {
    // The carriage return counts as a blank, so lines ending in CR LF lose it too.
    constexpr const char* kBlanks = " \t\r";
    std::vector<std::string> names;
    if (!assetExists(file)) return names;

    for (const std::string& line : componentsSeparatedByString(readAsset(file).value_or(""), "\n")) {
        const std::size_t first = line.find_first_not_of(kBlanks);
        if (first == std::string::npos) continue;
        std::string name = line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
        if (characterCount(name) >= minimumLength) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace halvane
