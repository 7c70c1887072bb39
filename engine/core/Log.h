/// The log. Lines go to the sink that the host installs; without one, errors go to standard error.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Text.h"

namespace engine {

enum class LogLevel { Debug, Error };

using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view line)>;

void setLogSink(LogSink sink);
void writeLog(LogLevel level, std::string_view tag, std::string_view line);

inline constexpr std::string_view kEngineLogTag = "engine";

/// Both take a printf pattern, as formatText does.
template <class... Args>
void logDebug(std::string_view pattern, const Args&... arguments) {
    writeLog(LogLevel::Debug, kEngineLogTag, formatText(pattern, arguments...));
}

template <class... Args>
void logError(std::string_view pattern, const Args&... arguments) {
    writeLog(LogLevel::Error, kEngineLogTag, formatText(pattern, arguments...));
}

}  // namespace engine
