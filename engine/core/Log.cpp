/*
 * Hands each log line to one process-wide sink, which is empty until a host sets it.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine {
namespace {

LogSink& installedSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void setLogSink(LogSink sink) {
    installedSink() = std::move(sink);
}

void writeLog(LogLevel level, std::string_view tag, std::string_view line) {
    if (installedSink()) {
        installedSink()(level, tag, line);
    } else if (level == LogLevel::Error) {
        // Debug lines are dropped while the sink is empty.
        std::cerr << tag << ": " << line << '\n';
    }
}

}  // namespace engine
