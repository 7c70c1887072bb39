/*
 * Registers bake functions by name and runs one with a Bakery that collects what it delivers.
 * Files go to the work folder at once, while frames, shared entries and declared names gather in
 * memory until finish() packs the family's own sheets and saves the manifest. Deliveries may come
 * from several threads, so a mutex guards the collected lists.
 */
#include "tools/bake/core/Family.h"

#include <fmt/format.h>

#include "tools/bake/core/ContactSheet.h"
#include "tools/bake/core/Link.h"
#include "tools/bake/core/Parallel.h"

namespace bake {
namespace {

// Family objects at namespace scope may register in any order across source files. A static inside
// the function is constructed on the first call, whichever object makes it.
std::map<std::string, Family::Bake>& registry() {
    static std::map<std::string, Family::Bake> families;
    return families;
}

}  // namespace

// Clears what an earlier run left, so a bake that throws before finish() leaves no old manifest
// behind. The palette loads first, so a failure there removes nothing.
Bakery::Bakery(const std::string& family, const Folders& folders)
    : family_(family), folders_(folders), palette_(Source::load(folders.content / "palette.yaml")) {
    std::filesystem::remove(manifestPath(folders_.work, family_));
    std::filesystem::remove_all(filesPath(folders_.work, family_));
}

std::vector<Source> Bakery::loadAll(const Path& subfolder) const {
    std::vector<Source> sources;
    for (const Path& path : filesIn(folder() / subfolder, ".yaml")) sources.push_back(Source::load(path));
    return sources;
}

void Bakery::file(const std::string& name, std::string_view bytes, const Where& where) {
    // Refusing a leading dot also rules out "..", which contains no slash.
    if (name.empty() || name.starts_with('.') || name.find_first_of("/\\") != name.npos) {
        throw Error(where, fmt::format("\"{}\" is not a plain file name", name));
    }
    writeFile(filesPath(folders_.work, family_) / name, bytes);
    provide("file", name, where);
}

void Bakery::picture(const std::string& name, const Image& image, const Where& where) {
    if (image.box().empty()) throw Error(where, fmt::format("\"{}\" has no size", name));
    file(name, image.png(), where);
    if (!wantsContactSheets()) return;
    // Locked only now because file() ends in provide(), which takes the same non-recursive mutex.
    const std::lock_guard lock(mutex_);
    loosePictures_.emplace_back(name, image, where);
}

void Bakery::frame(const std::string& sheet, const std::string& name, const Image& image, const Where& where) {
    // Built before the lock is taken, so threads wait for each other only while the lists grow.
    Frame trimmed(name, image, where);
    provide("frame", name, where);
    const std::lock_guard lock(mutex_);
    ownFrames_[sheet].push_back(std::move(trimmed));
}

void Bakery::sharedFrame(const std::string& sheet, const std::string& name, const Image& image, const Where& where) {
    Frame trimmed(name, image, where);
    provide("frame", name, where);
    const std::lock_guard lock(mutex_);
    manifest_.sharedFrames[sheet].push_back(std::move(trimmed));
}

void Bakery::sharedEntry(const std::string& file, const std::string& section, const std::string& key,
                         const Plist& value, const Where& where) {
    provide(section, key, where);
    const std::lock_guard lock(mutex_);
    manifest_.entries.push_back({file, section, key, value.element(2), where});
}

void Bakery::provide(const std::string& kind, const std::string& name, const Where& where) {
    const std::lock_guard lock(mutex_);
    manifest_.provided.push_back({kind, name, where});
}

void Bakery::need(const std::string& kind, const std::string& name, const Where& where) {
    const std::lock_guard lock(mutex_);
    manifest_.needed.push_back({kind, name, where});
}

void Bakery::preview(const std::string& name, const Image& image) const {
    if (wantsContactSheets()) writeFile(folders_.contactSheets / (family_ + "-" + name + ".png"), image.png());
}

void Bakery::finish() {
    std::vector<std::string> sheets;
    for (const auto& sheet : ownFrames_) sheets.push_back(sheet.first);
    parallelFor(sheets.size(), [&](size_t i) {
        // Each list has a first frame, because frame() creates a sheet's list only to add to it.
        // The map itself is just read while the threads run.
        const std::vector<Frame>& frames = ownFrames_.at(sheets[i]);
        const Sheet sheet = packSheet(sheets[i], frames);
        file(sheets[i] + ".png", sheet.texture.png(), frames[0].where);
        plist(sheets[i] + ".plist", sheet.index, frames[0].where);
    });
    // Saved after the packing, since file() adds each texture and index to the manifest's names.
    manifest_.save(manifestPath(folders_.work, family_));

    if (!wantsContactSheets()) return;
    writeContactSheets(folders_.contactSheets / family_, loosePictures_);
    // The pages of a shared sheet show this family's frames alone.
    for (const auto* group : {&ownFrames_, &manifest_.sharedFrames}) {
        for (const auto& [sheet, frames] : *group) {
            writeContactSheets(folders_.contactSheets / (family_ + "-" + sheet), frames);
        }
    }
}

Family::Family(const std::string& name, Bake bake) {
    registry()[name] = bake;
}

std::vector<std::string> Family::names() {
    std::vector<std::string> names;
    for (const auto& family : registry()) names.push_back(family.first);
    return names;
}

void Family::run(const std::string& name, const Folders& folders) {
    // Looked up before the Bakery is made, so an unknown name deletes no earlier work.
    const auto found = registry().find(name);
    if (found == registry().end()) {
        throw Error(fmt::format("there is no family \"{}\" (known: {})", name, fmt::join(names(), ", ")));
    }
    Bakery bakery(name, folders);
    found->second(bakery);
    bakery.finish();
}

}  // namespace bake
