// The property-list reader on any bytes: it gives a value or null, and what it gives survives a round trip.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const engine::Value root = engine::parsePropertyList(xml, "input");
    if (root.isNull()) return 0;

    // What was read can be written, and reads back as the same text again.
    const std::string written = engine::serializePropertyList(root);
    const engine::Value again = engine::parsePropertyList(written, "written");
    if (again.isNull() || engine::serializePropertyList(again) != written) std::abort();
    return 0;
}
