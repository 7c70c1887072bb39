/*
 * Formats, parses and converts text without the locale. The parsers share small helpers that
 * consume a string_view from the front, so each step continues where the previous one stopped.
 * Formatting reads one conversion at a time, coerces the next argument to the type it asks for,
 * and leaves the number layout to fmt. The character functions decode UTF-8 to code points, work
 * on those, and encode again.
 */
#include "engine/core/Text.h"

#include <fmt/printf.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kBlanks = " \t\n\r\f\v";
constexpr std::string_view kDigits = "0123456789";
constexpr std::size_t kMaxWidthDigits = 2;

// ASCII only: the bytes of multi-byte UTF-8 characters pass through unchanged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Drops the leading characters that are in the set, and counts them.
std::size_t skip(std::string_view& text, std::string_view set) {
    // When the whole text is in the set the search yields npos, which the minimum turns into the
    // text's length.
    const std::size_t count = std::min(text.find_first_not_of(set), text.size());
    text.remove_prefix(count);
    return count;
}

// Leading blanks are consumed even when the expected character is missing.
bool take(std::string_view& text, char expected) {
    skip(text, kBlanks);
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(1);
    return true;
}

std::optional<double> takeNumber(std::string_view& text) {
    // from_chars accepts neither blanks nor a plus sign, so both are removed first; the result
    // does not matter, as the sign is optional.
    take(text, '+');
    double number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars also reads "inf" and "nan", which are refused here.
    if (result.ec != std::errc() || !std::isfinite(number)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
    return number;
}

std::optional<Point> takePoint(std::string_view& text) {
    if (!take(text, '{')) return std::nullopt;
    const auto x = takeNumber(text);
    if (!x || !take(text, ',')) return std::nullopt;
    const auto y = takeNumber(text);
    if (!y || !take(text, '}')) return std::nullopt;
    // Far beyond any map or screen, yet safe to turn into a whole number.
    constexpr double kLimit = 1e9;
    if (std::abs(*x) > kLimit || std::abs(*y) > kLimit) return std::nullopt;
    return Point(*x, *y);
}

double asReal(const FormatArgument& argument) {
    if (const auto* text = std::get_if<std::string_view>(&argument.value)) return doubleValue(*text);
    if (const auto* real = std::get_if<double>(&argument.value)) return *real;
    return static_cast<double>(std::get<std::int64_t>(argument.value));
}

std::int64_t asInteger(const FormatArgument& argument) {
    if (const auto* number = std::get_if<std::int64_t>(&argument.value)) return *number;
    const double real = asReal(argument);
    // The bounds lie just inside the 64-bit range, since converting a double beyond it is
    // undefined. Text goes the same way: "7.9" for a %d becomes 7.
    return std::isfinite(real) ? static_cast<std::int64_t>(std::clamp(real, -9e18, 9e18)) : 0;
}

std::string asText(const FormatArgument& argument) {
    return std::visit([](const auto& value) { return fmt::format("{}", value); }, argument.value);
}

/// One conversion of a pattern, such as "%03d".
struct Conversion {
    std::string_view options;  // "%03"
    char kind = 0;             // 'd'; 0 when it is none that we know
    std::size_t length = 1;
};

// The pattern must start with '%'. A kind of 0 tells the caller to treat that mark as plain text;
// this covers "%%", unknown letters and numbers of more than two digits.
Conversion readConversion(std::string_view pattern) {
    std::string_view rest = pattern.substr(1);
    skip(rest, "-+ #0");
    if (skip(rest, kDigits) > kMaxWidthDigits) return {};
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        if (skip(rest, kDigits) > kMaxWidthDigits) return {};
    }
    // Taken before the length modifiers, which are left out because arguments are already widened
    // to 64 bits or double. "%03ld" gives options "%03", kind 'd' and length 5.
    const std::string_view options = pattern.substr(0, pattern.size() - rest.size());
    skip(rest, "hlzjt");
    if (rest.empty() || std::string_view("diuxXfFeEgGsc").find(rest.front()) == std::string_view::npos) return {};
    return {options, rest.front(), pattern.size() - rest.size() + 1};
}

std::string convert(const Conversion& conversion, const FormatArgument& argument) {
    if (conversion.kind == 'c') return std::string(1, static_cast<char>(asInteger(argument)));
    std::string pattern = std::string(conversion.options) + conversion.kind;
    if (pattern == "%s") return asText(argument);
    try {
        if (conversion.kind == 's') return fmt::sprintf(pattern, asText(argument));
        if (std::string_view("diuxX").find(conversion.kind) != std::string_view::npos) {
            return fmt::sprintf(pattern, asInteger(argument));
        }
        return fmt::sprintf(pattern, asReal(argument));
    } catch (const fmt::format_error&) {
        return pattern;  // flags that do not go with the conversion
    }
}

}  // namespace

// Converted arguments go straight to the result and are not scanned again, so a '%' inside one
// stays literal. "%d of %d%%" with 3 and 5 gives "3 of 5%". Surplus arguments are ignored.
std::string formatArguments(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    const FormatArgument* next = arguments.begin();
    for (std::size_t mark = pattern.find('%'); mark != std::string_view::npos; mark = pattern.find('%')) {
        result += pattern.substr(0, mark);
        pattern.remove_prefix(mark);
        const Conversion conversion = readConversion(pattern);
        if (conversion.kind && next != arguments.end()) {
            result += convert(conversion, *next++);
            pattern.remove_prefix(conversion.length);
        } else {
            result += '%';
            // Only the mark is consumed for an unknown conversion; its remaining characters follow
            // as ordinary text. A doubled mark is consumed whole and prints one.
            pattern.remove_prefix(pattern.starts_with("%%") ? 2 : 1);
        }
    }
    return result += pattern;
}

std::vector<std::string> componentsSeparatedByString(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at 0 forever, so it yields the whole text as one piece.
    // "a,,b" split at "," gives "a", "" and "b".
    for (auto at = text.find(separator); !separator.empty() && at != std::string_view::npos;
         at = text.find(separator)) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string lowercaseString(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = lower(c);
    return result;
}

std::string uppercaseString(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upper(c);
    return result;
}

std::string capitalized(std::string_view text) {
    std::string result(text);
    if (!result.empty()) result.front() = upper(result.front());
    return result;
}

void appendString(std::string& text, std::string_view suffix) {
    text += suffix;
}

void replace(std::string& text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return;
    // The search resumes behind the inserted text, so replacing "a" with "aa" ends: "aba" becomes
    // "aabaa".
    for (auto at = text.find(find); at != std::string::npos; at = text.find(find, at + replacement.size())) {
        text.replace(at, find.size(), replacement);
    }
}

int intValue(std::string_view text) {
    take(text, '+');
    int number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // Without a number from_chars leaves the 0 in place, and trailing text is ignored: "12px"
    // gives 12.
    if (result.ec != std::errc::result_out_of_range) return number;
    // Too large a number saturates. Blanks are already gone, so a minus sign is the first
    // character here.
    return text.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

double doubleValue(std::string_view text) {
    return takeNumber(text).value_or(0);
}

Point pointValue(std::string_view text) {
    return takePoint(text).value_or(Point());
}

Rect rectValue(std::string_view text) {
    // The nested braces are read strictly in order, and the first mismatch abandons the whole
    // rectangle rather than returning half of it.
    if (!take(text, '{')) return {};
    const auto origin = takePoint(text);
    if (!origin || !take(text, ',')) return {};
    const auto size = takePoint(text);
    if (!size || !take(text, '}')) return {};
    return {*origin, {size->x, size->y}};
}

std::string stringFromPoint(Point point) {
    // Doubled braces print one brace, and {:f} writes six decimals: (1, 2.5) becomes
    // "{1.000000,2.500000}", which pointValue can read back.
    return fmt::format("{{{:f},{:f}}}", point.x, point.y);
}

std::string stringFromRect(const Rect& rect) {
    return "{" + stringFromPoint(rect.origin) + "," + stringFromPoint({rect.size.width, rect.size.height}) + "}";
}

std::u32string decodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string characters;
    for (auto at = text.begin(); at != text.end();) {
        // The stretch before the first bad byte has been checked, which is what the unchecked
        // decoder needs.
        const auto invalid = utf8::find_invalid(at, text.end());
        utf8::unchecked::utf8to32(at, invalid, std::back_inserter(characters));
        if (invalid == text.end()) break;
        characters += kReplacement;
        // Skips a single byte and tries again, so a broken sequence may yield several replacement
        // characters, but the valid text after it is kept.
        at = invalid + 1;
    }
    return characters;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string bytes;
    // Nothing is checked here: the input must hold valid code points, as decodeUtf8 produces.
    utf8::unchecked::utf32to8(text.begin(), text.end(), std::back_inserter(bytes));
    return bytes;
}

std::size_t characterCount(std::string_view text) {
    return decodeUtf8(text).size();
}

// Counts code points, not bytes, so a multi-byte character is not cut in half. A count beyond the
// end returns the whole text.
std::string firstCharacters(std::string_view text, std::size_t count) {
    return encodeUtf8(decodeUtf8(text).substr(0, count));
}

}  // namespace engine
