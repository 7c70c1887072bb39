// Every content/tables/NAME.yaml becomes NAME.plist, and every names/NAME.txt the name list of that name.
// The files of shaders/ go out as they are.

#include "tools/bake/core/Family.h"

#include <fmt/format.h>

#include <set>

#include "tools/bake/tables/Table.h"

namespace bake {
namespace {

/// The game splits a list at every line break and takes each piece for a name, so the last line gets none.
void bakeNameList(Bakery& bakery, const Path& path) {
    const std::vector<std::string> names = split(readFile(path), '\n');
    std::set<std::string> seen;
    Where where{path.string(), 0};
    for (const std::string& name : names) {
        ++where.line;
        if (name.size() < 2 || name.find('\r') != name.npos) throw Error(where, "a line must hold one name");
        if (!seen.insert(name).second) throw Error(where, fmt::format("\"{}\" is listed twice", name));
    }
    bakery.file(path.filename(), fmt::format("{}", fmt::join(names, "\n")), where);
}

void bakeTables(Bakery& bakery) {
    for (const Path& path : filesIn(bakery.folder(), ".yaml")) {
        bakeTable(bakery, path.stem().string() + ".plist", Source::load(path));
    }
    for (const Path& path : filesIn(bakery.folder() / "names", ".txt")) bakeNameList(bakery, path);
    for (const Path& path : filesIn(bakery.folder() / "shaders", ".txt")) {
        bakery.file(path.filename(), readFile(path), Where{path.string(), 1});
    }
}

const Family kTables("tables", bakeTables);

}  // namespace
}  // namespace bake
