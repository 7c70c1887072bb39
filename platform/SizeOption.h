/// The `--size WxH` option that the hosts' command lines share.
#pragma once

#include <CLI/CLI.hpp>

#include "engine/core/Text.h"

namespace halvane {

// The parser keeps references to width and height, so both must outlive the parsing. They are
// written before the check, so a refused size leaves its numbers there.
inline CLI::Option* addSizeOption(CLI::App& app, int& width, int& height) {
    constexpr int kSmallest = 240;
    constexpr int kLargest = 8192;
    const auto read = [&](const std::string& text) {
        const auto sides = engine::componentsSeparatedByString(text, "x");
        width = engine::intValue(sides.front());
        height = engine::intValue(sides.back());
        // "960" alone gives 960 for both sides, so only the count of parts refuses it.
        if (sides.size() != 2 || std::min(width, height) < kSmallest || std::max(width, height) > kLargest) {
            throw CLI::ValidationError("--size", "expected WxH, each side from 240 to 8192");
        }
    };
    return app.add_option_function<std::string>("--size", read, "The window's size (default 960x640)")
        ->type_name("WxH");
}

}  // namespace halvane
