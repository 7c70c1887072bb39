/*
 * Reads YAML into a tree that remembers the file and line of each value, so that errors can point
 * there. Reader converts the parsed document once, resolving merge keys on the way. A Source is a
 * light handle on a shared node, and the accessors check the node's kind before giving out its
 * content. Absent values are nodes too: they read as empty lists or maps, but fail when a scalar
 * is demanded. Templates are filled by copying the tree, never by changing it.
 */
#include "tools/bake/core/Source.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <set>

namespace bake {

struct Source::Node {
    enum Kind { kAbsent, kScalar, kList, kMap };

    Kind kind = kAbsent;
    Where where;
    std::string text;  // of an absent node: the key that was asked for
    bool quoted = false;
    std::vector<Source> items;
    std::vector<Entry> entries;
};

struct Source::Reader {
    Source read(const YAML::Node& yaml, int parentLine) const {
        auto node = std::make_shared<Node>();
        // Marks count lines from 0. A null takes the line of its key or enclosing list. It matches
        // no kind below, so it stays absent.
        node->where = {file, yaml.IsNull() ? parentLine : yaml.Mark().line + 1};
        if (yaml.IsScalar()) {
            node->kind = Node::kScalar;
            node->text = yaml.Scalar();
            // yaml-cpp gives quoted scalars the tag "!".
            node->quoted = yaml.Tag() == "!";
        } else if (yaml.IsSequence()) {
            node->kind = Node::kList;
            for (const YAML::Node& item : yaml) node->items.push_back(read(item, node->where.line));
        } else if (yaml.IsMap()) {
            node->kind = Node::kMap;
            readEntries(yaml, node->entries);
        }
        return Source(node);
    }

    // A map's own keys win over merged ones, whichever comes first: merging {a: 1, b: 2} and
    // writing a: 3 gives a = 3, b = 2. Among several merged maps the earliest wins.
    void readEntries(const YAML::Node& yaml, std::vector<Entry>& entries) const {
        const auto find = [&](const std::string& key) {
            return std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.key == key; });
        };
        // Holds only the keys written in this map, so overriding a merged key does not count as
        // giving it twice.
        std::set<std::string> written;
        for (const auto& pair : yaml) {
            const std::string key = pair.first.Scalar();
            const int line = pair.first.Mark().line + 1;
            const Source value = read(pair.second, line);
            if (!written.insert(key).second) throw Error({file, line}, fmt::format("\"{}\" is given twice", key));
            if (key == "<<") {
                for (const Source& merged : value.isList() ? value.items() : std::vector{value}) {
                    for (const Entry& entry : merged.entries()) {
                        if (find(entry.key) == entries.end()) entries.push_back(entry);
                    }
                }
            } else if (const auto merged = find(key); merged != entries.end()) {
                merged->value = value;
            } else {
                entries.push_back({key, value});
            }
        }
    }

    std::string file;
};

namespace {

template <typename Number>
bool parseNumber(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // The whole text must be used up: "12px" fails, and so does "1.5" for an int.
    return result.ec == std::errc() && result.ptr == end;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // Stepping past the inserted text keeps a replacement that contains `from` from being replaced
    // again. `from` must not be empty, as it would match forever.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// Even an empty Source owns a node, so the accessors need no null check.
Source::Source() : node_(std::make_shared<Node>()) {}

Source Source::load(const Path& file) {
    return parse(readFile(file), file.string());
}

Source Source::parse(const std::string& yaml, const std::string& fileName) {
    try {
        return Reader{fileName}.read(YAML::Load(yaml), 1);
    } catch (const YAML::Exception& error) {
        throw Error({fileName, error.mark.line + 1}, error.msg);
    }
}

Source::operator bool() const {
    return node_->kind != Node::kAbsent;
}

bool Source::isScalar() const {
    return node_->kind == Node::kScalar;
}

bool Source::isList() const {
    return node_->kind == Node::kList;
}

bool Source::isMap() const {
    return node_->kind == Node::kMap;
}

bool Source::isQuoted() const {
    return node_->quoted;
}

const Where& Source::where() const {
    return node_->where;
}

Source Source::operator[](std::string_view key) const {
    for (const Entry& entry : entries()) {
        if (entry.key == key) return entry.value;
    }
    // The absent node carries the key and the map's place, for a later "is missing" error. Asking
    // it for a further key gives another absent node, so optional settings can be read in a chain.
    auto absent = std::make_shared<Node>();
    absent->where = where();
    absent->text = key;
    return Source(absent);
}

Source Source::at(size_t index) const {
    if (index >= items().size()) failExpecting(fmt::format("a list of at least {}", index + 1).c_str());
    return items()[index];
}

size_t Source::size() const {
    return node_->items.size() + node_->entries.size();
}

const std::vector<Source>& Source::items() const {
    // Absent passes as an empty list; another kind is an error.
    if (*this && !isList()) failExpecting("a list");
    return node_->items;
}

const std::vector<Source::Entry>& Source::entries() const {
    if (*this && !isMap()) failExpecting("a map");
    return node_->entries;
}

const std::string& Source::text() const {
    if (!isScalar()) failExpecting("a text");
    return node_->text;
}

int Source::integer() const {
    int number = 0;
    if (!isScalar() || !parseNumber(node_->text, number)) failExpecting("a whole number");
    return number;
}

double Source::real() const {
    double number = 0;
    if (!isScalar() || !parseNumber(node_->text, number)) failExpecting("a number");
    return number;
}

bool Source::flag() const {
    if (!isScalar() || (node_->text != "true" && node_->text != "false")) failExpecting("true or false");
    return node_->text == "true";
}

void Source::allowKeys(const std::vector<std::string_view>& keys) const {
    // Merged keys are checked as well, and an absent map passes.
    for (const Entry& entry : entries()) {
        if (std::find(keys.begin(), keys.end(), entry.key) == keys.end()) {
            entry.value.fail(fmt::format("unknown key \"{}\" (known: {})", entry.key, fmt::join(keys, ", ")));
        }
    }
}

Source Source::replaced(const std::string& from, const std::string& to) const {
    // The copy's children are still shared with the original, so each handle is replaced and no
    // child is edited. Lines and quoting are kept, so errors in a filled copy point at the
    // template.
    auto copy = std::make_shared<Node>(*node_);
    copy->text = replaceAll(copy->text, from, to);
    for (Source& item : copy->items) item = item.replaced(from, to);
    for (Entry& entry : copy->entries) entry = {replaceAll(entry.key, from, to), entry.value.replaced(from, to)};
    return Source(copy);
}

Source Source::filledIn(const Source& values) const {
    Source filled = *this;
    // With side: left, "door_<side>" becomes "door_left". Names are filled in turn, so a value may
    // itself hold a placeholder for a later name.
    for (const auto& [name, value] : values.entries()) filled = filled.replaced("<" + name + ">", value.text());
    return filled;
}

// Without a "for" list the source stands for itself; with an empty one it yields nothing. The
// copies keep their "for" key, so a check with allowKeys has to list it.
std::vector<Source> Source::instances() const {
    if (!has("for")) return {*this};
    std::vector<Source> copies;
    for (const Source& values : (*this)["for"].items()) copies.push_back(filledIn(values));
    return copies;
}

// Relies on fail not returning. A scalar is quoted, as in: expected a number, found "abc". Text on
// any other node is the key that was asked for, so that value is reported as missing.
void Source::failExpecting(const char* what) const {
    if (isScalar()) fail(fmt::format("expected {}, found \"{}\"", what, node_->text));
    if (!node_->text.empty()) fail(fmt::format("\"{}\" is missing ({})", node_->text, what));
    fail(fmt::format("expected {}", what));
}

}  // namespace bake
