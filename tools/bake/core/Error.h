// How a mistake in a source stops the bake.
#pragma once

#include <stdexcept>
#include <string>

namespace bake {

/// A place in a source file. The default is the C++ line that constructs it, for things made by code alone.
struct Where {
    Where(std::string inFile = __builtin_FILE(), int atLine = __builtin_LINE())
        : file(std::move(inFile)), line(atLine) {}
    std::string text() const { return file + ":" + std::to_string(line); }

    std::string file;
    int line;
};

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const Where& where, const std::string& message) : runtime_error(where.text() + ": " + message) {}
};

}  // namespace bake
