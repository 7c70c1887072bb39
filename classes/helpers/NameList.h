/// Lists of names, packaged as plain text with one to a line.
#pragma once

#include "classes/Common.h"

namespace halvane {

/// The file's lines without surrounding blanks, leaving out those of fewer than `minimumLength` characters.
/// Empty when the file is missing.
std::vector<std::string> readNameList(const std::string& file, std::size_t minimumLength = 1);

}  // namespace halvane
