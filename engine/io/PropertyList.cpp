/*
 * Converts between property list XML and Value trees. Reading lets pugixml build a document and
 * walks it recursively; a malformed part throws, and parsePropertyList turns that into a log line
 * and a null value, so callers get the whole tree or nothing. Writing walks a tree the other way
 * and leaves out what the format cannot express. Both directions share one depth limit, and the
 * file functions add only the loading and the atomic replacement.
 */
#include "engine/io/PropertyList.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

// Bounds the recursion in both directions. The reader refuses an element at depth 65; the writer
// leaves a container at depth 64 empty, so its nesting stays readable.
constexpr int kMaxDepth = 64;

// Skips comments and text between elements. A null node comes back null, which ends the callers'
// loops.
pugi::xml_node elementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

pugi::xml_node firstElement(pugi::xml_node parent) {
    return elementFrom(parent.first_child());
}
pugi::xml_node nextElement(pugi::xml_node node) {
    return elementFrom(node.next_sibling());
}

Value readValue(pugi::xml_node node, int depth);

Value readDictionary(pugi::xml_node node, int depth) {
    Value dict = Value::dict();
    // Advances by two elements, from one key over its value to the next key. A repeated key ends
    // with the last value, since set replaces.
    for (auto key = firstElement(node); key; key = nextElement(nextElement(key))) {
        if (std::string_view(key.name()) != "key" || !nextElement(key)) throw std::runtime_error("unpaired key");
        dict.set(key.child_value(), readValue(nextElement(key), depth + 1));
    }
    return dict;
}

Value readValue(pugi::xml_node node, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("nested too deeply");
    const std::string_view kind = node.name();
    // Dates and data stay as the text in the file; data is not decoded. An empty element gives an
    // empty text, not null.
    if (kind == "string" || kind == "date" || kind == "data") return node.child_value();
    if (kind == "dict") return readDictionary(node, depth);
    // Goes through a text Value to use its rules for integers, so "12px" reads as 12.
    if (kind == "integer") return Value(node.child_value()).asInt64();
    if (kind == "real") return doubleValue(node.child_value());
    if (kind == "true" || kind == "false") return kind == "true";
    // A null node has an empty name, so a document with no plist element or an empty one fails
    // here as well.
    if (kind != "array") throw std::runtime_error("unknown element");

    Value array = Value::array();
    for (auto item = firstElement(node); item; item = nextElement(item)) array.push(readValue(item, depth + 1));
    return array;
}

/// XML cannot hold most control characters, nor bytes that are no UTF-8.
bool fitsXml(char32_t c) {
    return (c >= ' ' || c == '\t' || c == '\n' || c == '\r') && c != 0xFFFE && c != 0xFFFF;
}

std::string escaped(const std::string& text) {
    std::u32string characters = decodeUtf8(text);
    std::erase_if(characters, [](char32_t c) { return !fitsXml(c); });
    std::string result = encodeUtf8(characters);
    // The ampersand must come first. Otherwise "<" would become "&lt;" and then "&amp;lt;", and
    // read back as the text "&lt;".
    replace(result, "&", "&amp;");
    replace(result, "<", "&lt;");
    replace(result, ">", "&gt;");
    // An XML parser turns a bare carriage return into a line feed; as a character reference it
    // survives.
    replace(result, "\r", "&#13;");
    return result;
}

bool hasFileForm(const Value& value) {
    return value.isScalar() || value.isArray() || value.isDict();
}

// Writes nothing for a null or an object. In an array the later items therefore move up: [1, null,
// 2] reads back as [1, 2].
void writeValue(std::string& out, const Value& value, int depth) {
    const auto line = [&out](int indent, const std::string& text) {
        out.append(static_cast<std::size_t>(indent), '\t').append(text).push_back('\n');
    };
    if (value.isBool()) line(depth, value.asBool() ? "<true/>" : "<false/>");
    if (value.isInt()) line(depth, fmt::format("<integer>{}</integer>", value.asInt64()));
    if (value.isReal()) line(depth, fmt::format("<real>{}</real>", value.asDouble()));
    if (value.isString()) line(depth, "<string>" + escaped(value.asString()) + "</string>");
    if (!value.isArray() && !value.isDict()) return;

    line(depth, value.isArray() ? "<array>" : "<dict>");
    if (depth < kMaxDepth) {
        // For a dictionary items() is empty, and for an array entries() is, so only one of the two
        // loops has work.
        for (const Value& item : value.items()) writeValue(out, item, depth + 1);
        // Two keys that differ only in characters XML cannot hold would be one key in the file; the first stays.
        std::set<std::string> written;
        for (const auto& [key, item] : value.entries()) {
            const std::string fileKey = escaped(key);
            // A key without a value would make the reader reject the whole file, so both are
            // skipped together. The kind is tested first so that a skipped entry does not use up
            // its key for a later one.
            if (!hasFileForm(item) || !written.insert(fileKey).second) continue;
            line(depth + 1, "<key>" + fileKey + "</key>");
            writeValue(out, item, depth + 1);
        }
    }
    line(depth, value.isArray() ? "</array>" : "</dict>");
}

}  // namespace

Value parsePropertyList(std::string_view xml, std::string_view nameForErrors) {
    try {
        pugi::xml_document document;
        const auto parsed = document.load_buffer(
            xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        if (!parsed) throw std::runtime_error(parsed.description());
        // The result is a scalar, an array or a dictionary, so refusing scalars leaves just the
        // containers.
        Value root = readValue(firstElement(document.child("plist")), 0);
        if (root.isScalar()) throw std::runtime_error("no dictionary or array at the root");
        return root;
    } catch (const std::runtime_error& error) {
        logError("%s is no property list: %s", nameForErrors, error.what());
        return {};
    }
}

std::string serializePropertyList(const Value& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    return out + "</plist>\n";
}

Value loadPropertyList(std::string_view assetName) {
    const auto xml = readAsset(assetName);
    return xml ? parsePropertyList(*xml, assetName) : Value();
}

Value readPropertyListFile(const std::string& path) {
    // Unlike loadPropertyList, this logs nothing when the file cannot be read, so a settings file
    // that does not exist yet stays silent.
    const auto xml = readFile(path);
    return xml ? parsePropertyList(*xml, path) : Value();
}

bool writePropertyListFile(const std::string& path, const Value& root) {
    // Any other root is turned down before the disk is touched, which leaves an existing file as
    // it was.
    return (root.isDict() || root.isArray()) && writeFileAtomically(path, serializePropertyList(root));
}

}  // namespace engine
