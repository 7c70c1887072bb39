/// XML property lists. Whatever cannot be read gives null and a log line with the file's name.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

/// A fresh copy of the asset's root dictionary or array.
Value loadPropertyList(std::string_view assetName);
/// A missing file gives null without a log line.
Value readPropertyListFile(const std::string& path);
/// Atomic; false leaves the earlier file whole.
bool writePropertyListFile(const std::string& path, const Value& root);

Value parsePropertyList(std::string_view xml, std::string_view nameForErrors);
/// Nulls and objects have no form in a file and are left out.
std::string serializePropertyList(const Value& root);

}  // namespace engine
