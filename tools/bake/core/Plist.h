// A property list being built. Dictionaries keep their keys in the order set.
#pragma once

#include "tools/bake/core/Source.h"

namespace bake {

std::string escapeXml(std::string_view text);

class Plist {
public:
    struct Entry;

    Plist(bool flag) : tag_(flag ? "true" : "false") {}
    Plist(int number) : tag_("integer"), text_(std::to_string(number)) {}
    Plist(double number);
    Plist(std::string text) : tag_("string"), text_(std::move(text)) {}
    Plist(const char* text) : Plist(std::string(text)) {}
    static Plist array(std::vector<Plist> items = {});
    static Plist dict();
    static Plist dict(const std::vector<Entry>& entries);
    /// YAML as it stands. Unquoted scalars that read as numbers, true or false become those; the rest is text.
    static Plist from(const Source& source);

    /// Sets a key of a dictionary, in its old place if it has one.
    Plist& set(const std::string& key, Plist value);
    /// Appends to an array.
    Plist& add(Plist item);

    /// The whole file.
    std::string xml() const { return document(element(0)); }
    /// This value alone, indented by `depth` tabs, and the file around such an element.
    std::string element(int depth) const;
    static std::string document(const std::string& element);

private:
    void write(std::string& out, int depth) const;

    std::string tag_;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<Plist> children_;
};

struct Plist::Entry {
    std::string key;
    Plist value;
};

}  // namespace bake
