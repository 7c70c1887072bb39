/*
 * Writes a table as a property list, then tells the bakery which names it provides and which it
 * needs. Needs come from a walk through the whole table and from its top-level keys, and both end
 * in `need`.
 */
#include "tools/bake/tables/Table.h"

namespace bake {
namespace {

// The rule "picture <>.png" and the name "laser" make "picture laser.png", a kind and a name. A
// name with a space makes three words and fails.
void need(Bakery& bakery, const Source& rule, const std::string& name, const Where& where) {
    const std::vector<std::string> words = split(rule.replaced("<>", name).text(), ' ');
    if (words.size() != 2) throw Error(where, "\"" + name + "\" does not fit the rule at " + rule.where().text());
    bakery.need(words[0], words[1], where);
}

/// `rule` is that of the nearest key above `node`; it reaches into lists, but not into maps.
void declareNeeds(Bakery& bakery, const Source& rules, const Source& node, const Source& rule) {
    // A key without a rule of its own clears the one from above.
    if (node.isMap()) {
        for (const auto& [key, value] : node.entries()) declareNeeds(bakery, rules, value, rules[key]);
    } else if (node.isList()) {
        for (const Source& item : node.items()) declareNeeds(bakery, rules, item, rule);
    } else if (rule && !node.text().empty()) {
        need(bakery, rule, node.text(), node.where());
    }
}

}  // namespace

void bakeTable(Bakery& bakery, const std::string& fileName, const Source& source) {
    source.allowKeys({"table", "provides", "keysNeed", "needs", "anchors"});
    const Source table = source["table"];
    bakery.plist(fileName, Plist::from(table), table.where());
    declareNeeds(bakery, source["needs"], table, {});
    // Leaves before the loop, which needs a table with keys.
    if (!source.has("provides") && !source.has("keysNeed")) return;
    for (const auto& [key, value] : table.entries()) {
        if (source.has("provides")) bakery.provide(source["provides"].text(), key, value.where());
        for (const Source& rule : source["keysNeed"].items()) need(bakery, rule, key, value.where());
    }
}

}  // namespace bake
