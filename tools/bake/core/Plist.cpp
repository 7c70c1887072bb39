/*
 * Builds a property list as a tree and writes it out as XML. A node is a tag with either text or
 * children; a dictionary also has keys, each matching the child at the same index. from converts a
 * YAML tree recursively, set and add grow a node by hand, and write walks the result.
 */
#include "tools/bake/core/Plist.h"

#include <fmt/format.h>

#include <algorithm>

namespace bake {
namespace {

/// Digits with an optional sign and at most `points` decimal points. "007" is a name, not a number.
bool looksNumeric(std::string_view text, int points) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    if (text.size() > 1 && text[0] == '0' && text[1] != '.') return false;
    return text.find_first_not_of("0123456789.") == text.npos && std::count(text.begin(), text.end(), '.') <= points;
}

// Quoting is checked first, so "12" in quotes stays text. Whole numbers are tried before decimals,
// because they would pass as those too. An integer too large for int is an error, not text.
Plist fromScalar(const Source& source) {
    const std::string& text = source.text();
    if (source.isQuoted()) return text;
    if (text == "true" || text == "false") return source.flag();
    if (looksNumeric(text, 0)) return source.integer();
    if (looksNumeric(text, 1)) return source.real();
    return text;
}

}  // namespace

std::string escapeXml(std::string_view text) {
    std::string escaped;
    // A single pass over the input keeps the ampersands of the new entities from being escaped
    // again.
    for (const char letter : text) {
        switch (letter) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += letter;
        }
    }
    return escaped;
}

// Seven significant digits hide rounding noise: 0.30000000000000004 is written as 0.3.
Plist::Plist(double number) : tag_("real"), text_(fmt::format("{:.7g}", number)) {}

Plist Plist::array(std::vector<Plist> items) {
    // Starting from an empty string leaves text_ empty, which lets write emit a short tag when
    // there are no items.
    Plist list("");
    list.tag_ = "array";
    list.children_ = std::move(items);
    return list;
}

Plist Plist::dict() {
    Plist map("");
    map.tag_ = "dict";
    return map;
}

Plist Plist::dict(const std::vector<Entry>& entries) {
    Plist map = dict();
    for (const Entry& entry : entries) map.set(entry.key, entry.value);
    return map;
}

Plist Plist::from(const Source& source) {
    if (source.isMap()) {
        Plist map = dict();
        for (const auto& [key, value] : source.entries()) map.set(key, from(value));
        return map;
    }
    if (source.isList()) {
        Plist list = array();
        for (const Source& item : source.items()) list.add(from(item));
        return list;
    }
    return fromScalar(source);
}

// keys_ and children_ must grow together. Calling add directly on a dictionary would pair later
// keys with the wrong values.
Plist& Plist::set(const std::string& key, Plist value) {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found != keys_.end()) {
        children_[found - keys_.begin()] = std::move(value);
        return *this;
    }
    keys_.push_back(key);
    return add(std::move(value));
}

Plist& Plist::add(Plist item) {
    children_.push_back(std::move(item));
    return *this;
}

std::string Plist::element(int depth) const {
    std::string out;
    write(out, depth);
    return out;
}

std::string Plist::document(const std::string& element) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + element + "</plist>\n";
}

void Plist::write(std::string& out, int depth) const {
    const std::string indent(depth, '\t');
    // Covers scalars as well as empty containers. Without text the tag closes itself, as in
    // <true/> or <array/>.
    if (children_.empty()) {
        out +=
            indent + (text_.empty() ? "<" + tag_ + "/>\n" : "<" + tag_ + ">" + escapeXml(text_) + "</" + tag_ + ">\n");
        return;
    }
    out += indent + "<" + tag_ + ">\n";
    for (size_t i = 0; i < children_.size(); ++i) {
        // An array has no keys, so this is skipped for its items.
        if (i < keys_.size()) out += indent + "\t<key>" + escapeXml(keys_[i]) + "</key>\n";
        children_[i].write(out, depth + 1);
    }
    out += indent + "</" + tag_ + ">\n";
}

}  // namespace bake
