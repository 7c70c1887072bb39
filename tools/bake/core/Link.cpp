/*
 * Joins the output of separately baked families into one assets folder. link feeds each family
 * that has a manifest to a Linker, which copies its finished files at once but only collects its
 * shared frames and list entries. Those are written after the last family, because one sheet or
 * list may draw on several of them. Names made and names needed gather along the way, and problems
 * pile up in a set instead of stopping the run. Cleaning up and checking references come last, as
 * they need the complete sets of written and provided names.
 */
#include "tools/bake/core/Link.h"

#include <fmt/format.h>

#include <set>

#include "tools/bake/core/Manifest.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

class Linker {
public:
    Linker(Path work, Path assets) : work_(std::move(work)), assets_(std::move(assets)) {}

    // Families may come in turn, but each must be added before the shared outputs are written. A
    // clash of names is noted by provide and does not stop the copying.
    void addFamily(const std::string& family) {
        Manifest manifest = Manifest::load(manifestPath(work_, family));
        for (const Name& name : manifest.provided) provide(name);
        needed_.insert(needed_.end(), manifest.needed.begin(), manifest.needed.end());
        // One entry is kept per file, section and key, so a later family's entry replaces an
        // earlier one.
        for (const SharedEntry& entry : manifest.entries) entries_[entry.file][entry.section][entry.key] = entry;
        for (auto& [sheet, frames] : manifest.sharedFrames) {
            std::move(frames.begin(), frames.end(), std::back_inserter(frames_[sheet]));
        }
        // Folders are dropped here: only the file name counts in the flat assets folder. Going
        // straight to write registers no name, so clashes between copied files show only through
        // the manifests' provided names.
        for (const Path& file : filesIn(filesPath(work_, family))) write(file.filename(), readFile(file));
    }

    void writeSharedSheets() {
        for (const auto& [name, frames] : frames_) {
            const Sheet sheet = packSheet(name, frames);
            writeShared(name + ".png", sheet.texture.png(), frames[0].where);
            writeShared(name + ".plist", sheet.index.xml(), frames[0].where);
        }
    }

    // The elements are already XML and are joined as they stand. The key is not written; it only
    // sorts the items within their section.
    void writeSharedLists() {
        for (const auto& [file, sections] : entries_) {
            std::string body;
            for (const auto& [section, entries] : sections) {
                body += "\t<key>" + escapeXml(section) + "</key>\n\t<array>\n";
                for (const auto& [key, entry] : entries) body += entry.element;
                body += "\t</array>\n";
            }
            // Neither map can be empty, since addFamily creates them together with an entry.
            const Where& where = sections.begin()->second.begin()->second.where;
            writeShared(file, Plist::document("<dict>\n" + body + "</dict>\n"), where);
        }
    }

    // Must follow the last write, since whatever is missing from written_ is deleted. If the last
    // run listed a.png and b.png and this one wrote only a.png, b.png goes. Files that were never
    // listed are left alone.
    void removeStaleFiles() const {
        const Path list = work_ / "linked.txt";
        if (fs::exists(list)) {
            for (const std::string& name : split(readFile(list), '\n')) {
                if (!written_.contains(name)) fs::remove(assets_ / name);
            }
        }
        writeFile(list, fmt::format("{}", fmt::join(written_, "\n")));
    }

    void checkReferences() {
        for (const Name& name : needed_) {
            if (!exists(name)) complain(name.where, fmt::format("there is no {} \"{}\"", name.kind, name.name));
        }
    }

    void throwProblems() const {
        if (!problems_.empty()) throw Error(fmt::format("{}", fmt::join(problems_, "\n")));
    }

private:
    // The first maker keeps the name; each later one is reported at its own place, with a pointer
    // to the first.
    void provide(const Name& name) {
        const auto [first, isNew] = provided_.try_emplace({name.kind, name.name}, name.where);
        if (isNew) return;
        complain(name.where,
                 fmt::format("the {} \"{}\" is also made at {}", name.kind, name.name, first->second.text()));
    }

    // A picture may be a frame in a sheet or a PNG file of its own, and a sound may be a plain
    // audio file. Other kinds must match exactly.
    bool exists(const Name& name) const {
        const auto has = [&](const std::string& kind) { return provided_.contains({kind, name.name}); };
        if (name.kind == "picture") return has("frame") || (has("file") && name.name.ends_with(".png"));
        if (name.kind == "sound" && has("file")) return name.name.ends_with(".ogg") || name.name.ends_with(".mp3");
        return has(name.kind);
    }

    void complain(const Where& where, const std::string& message) { problems_.insert(where.text() + ": " + message); }

    void writeShared(const std::string& name, const std::string& bytes, const Where& where) {
        provide({"file", name, where});
        write(name, bytes);
    }

    // An unchanged file is left alone, so that a running game never reads half of one.
    void write(const std::string& name, const std::string& bytes) {
        const Path path = assets_ / name;
        if (!fs::exists(path) || readFile(path) != bytes) writeFile(path, bytes);
        written_.insert(name);
    }

    Path work_;
    Path assets_;
    std::map<std::pair<std::string, std::string>, Where> provided_;  // by kind and name
    std::vector<Name> needed_;
    std::map<std::string, std::vector<Frame>> frames_;                                          // by sheet
    std::map<std::string, std::map<std::string, std::map<std::string, SharedEntry>>> entries_;  // by file, section, key
    std::set<std::string> written_;
    std::set<std::string> problems_;
};

}  // namespace

void link(const std::vector<std::string>& families, const Path& work, const Path& assets) {
    Linker linker(work, assets);
    std::vector<std::string> unbaked;
    for (const std::string& family : families) {
        if (fs::exists(manifestPath(work, family))) {
            linker.addFamily(family);
        } else {
            unbaked.push_back(family);
        }
    }
    linker.writeSharedSheets();
    linker.writeSharedLists();
    linker.removeStaleFiles();
    // Names from an unbaked family would look like broken references, so the check waits. Names
    // made twice are still reported.
    if (unbaked.empty()) {
        linker.checkReferences();
    } else {
        fmt::print("References were not checked: not baked yet are {}.\n", fmt::join(unbaked, ", "));
    }
    linker.throwProblems();
}

}  // namespace bake
