// A node of a YAML source that knows its file and line, so that every misreading can say where.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tools/bake/core/Error.h"
#include "tools/bake/core/Files.h"

namespace bake {

/// Immutable, cheap to copy and safe to read from several threads. Anchors and "<<" merge keys are resolved.
/// A key that a map lacks gives an absent node: reading that fails, unless the read names a fallback.
class Source {
public:
    struct Entry;

    Source();
    static Source load(const Path& file);
    static Source parse(const std::string& yaml, const std::string& fileName);

    /// False for an absent or null node.
    explicit operator bool() const;
    bool isScalar() const;
    bool isList() const;
    bool isMap() const;
    /// Whether a scalar was written in quotes or as a block, and so is text whatever it looks like.
    bool isQuoted() const;

    bool has(std::string_view key) const { return bool((*this)[key]); }
    Source operator[](std::string_view key) const;
    Source at(size_t index) const;
    size_t size() const;
    /// The items of a list; none when absent.
    const std::vector<Source>& items() const;
    /// The entries of a map in the order written; none when absent.
    const std::vector<Entry>& entries() const;

    const std::string& text() const;
    int integer() const;
    double real() const;
    bool flag() const;
    std::string text(const std::string& fallback) const { return *this ? text() : fallback; }
    int integer(int fallback) const { return *this ? integer() : fallback; }
    double real(double fallback) const { return *this ? real() : fallback; }
    bool flag(bool fallback) const { return *this ? flag() : fallback; }
    /// The lines of a block of text.
    std::vector<std::string> lines() const { return split(text(), '\n'); }

    /// Fails on any other key, which is how a misspelt one is caught.
    void allowKeys(const std::vector<std::string_view>& keys) const;

    const Where& where() const;
    /// The place of one line of a "|" block.
    Where whereLine(size_t index) const { return {where().file, where().line + 1 + int(index)}; }
    [[noreturn]] void fail(const std::string& message) const { throw Error(where(), message); }

    /// A copy in which every scalar and key has each `from` replaced by `to`: the way templates are filled in.
    Source replaced(const std::string& from, const std::string& to) const;
    /// A copy with each <name> replaced by that name's value in the map `values`.
    Source filledIn(const Source& values) const;
    /// One copy filled in from each item of this map's "for" list; without such a list, the map alone.
    std::vector<Source> instances() const;

private:
    struct Node;
    struct Reader;
    explicit Source(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    [[noreturn]] void failExpecting(const char* what) const;

    std::shared_ptr<const Node> node_;
};

struct Source::Entry {
    std::string key;
    Source value;
};

}  // namespace bake
