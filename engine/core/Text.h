/// Helpers for byte strings and UTF-8 text. None of them depends on the locale.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// One argument of formatText.
struct FormatArgument {
    template <class T>
    FormatArgument(const T& argument) {
        if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<double>(argument);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            value = static_cast<std::int64_t>(argument);
        } else {
            value = std::string_view(argument);
        }
    }
    std::variant<std::int64_t, double, std::string_view> value;
};

std::string formatArguments(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Formats a printf pattern, which may come from a data file: each argument is converted to what its conversion
/// asks for, widths are bounded, and a conversion that is unknown or has no argument is left as it stands.
template <class... Args>
std::string formatText(std::string_view pattern, const Args&... arguments) {
    return formatArguments(pattern, {FormatArgument(arguments)...});
}

/// Always one piece more than there are separators; empty pieces count.
std::vector<std::string> componentsSeparatedByString(std::string_view text, std::string_view separator);
std::string lowercaseString(std::string_view text);
std::string uppercaseString(std::string_view text);
/// The text with its first byte made a capital letter.
std::string capitalized(std::string_view text);
void appendString(std::string& text, std::string_view suffix);
/// Replaces every occurrence, never searching what a replacement inserted.
void replace(std::string& text, std::string_view find, std::string_view replacement);

/// The number that the text starts with, after blanks; 0 when there is none.
int intValue(std::string_view text);
double doubleValue(std::string_view text);
/// Reads "{x,y}"; any other text gives the zero point.
Point pointValue(std::string_view text);
/// Reads "{{x,y},{w,h}}"; any other text gives the zero rectangle.
Rect rectValue(std::string_view text);
/// "{%f,%f}" and "{{%f,%f},{%f,%f}}".
std::string stringFromPoint(Point point);
std::string stringFromRect(const Rect& rect);

/// Bytes that are no UTF-8 become the replacement character.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
std::size_t characterCount(std::string_view text);
std::string firstCharacters(std::string_view text, std::size_t count);

}  // namespace engine
