// A family is a group of assets that is baked as one: its code is in tools/bake/<name>/ and its sources are in
// content/<name>/. Its Family.cpp registers it:
//
//     void bakeFonts(Bakery& bakery) { ... }
//     const Family kFonts("fonts", bakeFonts);
#pragma once

#include <mutex>

#include "tools/bake/core/Manifest.h"
#include "tools/bake/core/Palette.h"

namespace bake {

struct Folders {
    Path content;
    Path work;
    Path assets;
    Path contactSheets;  // empty when none are wanted
};

/// What a family reads from and delivers to. Every operation may be called from several threads.
/// Names are the game's own, with their extension: "fire_1.png". Sheets are named without one.
class Bakery {
public:
    Bakery(const std::string& family, const Folders& folders);

    const Palette& palette() const { return palette_; }
    /// content/, and content/<family>/.
    const Path& contentRoot() const { return folders_.content; }
    Path folder() const { return folders_.content / family_; }
    /// One YAML file of the family's folder, or all of those under one of its subfolders.
    Source load(const Path& file) const { return Source::load(folder() / file); }
    std::vector<Source> loadAll(const Path& subfolder = {}) const;

    /// Each of these provides a "file"; a picture is also a "picture", and an .ogg or .mp3 file a "sound".
    void file(const std::string& name, std::string_view bytes, const Where& where = {});
    void plist(const std::string& name, const Plist& plist, const Where& where = {}) { file(name, plist.xml(), where); }
    void picture(const std::string& name, const Image& image, const Where& where = {});

    /// A frame of a sheet that is this family's alone. Provides a "frame", which also answers a need for a "picture".
    void frame(const std::string& sheet, const std::string& name, const Image& image, const Where& where = {});
    /// A frame of a sheet that other families add to as well; the link step packs it.
    void sharedFrame(const std::string& sheet, const std::string& name, const Image& image, const Where& where = {});
    /// An item of the array under the key `section` of a property list that other families add to as well.
    /// `key` orders the items and must be unique; it is provided as a name of the kind `section`.
    void sharedEntry(const std::string& file, const std::string& section, const std::string& key, const Plist& value,
                     const Where& where = {});

    /// Declares a name of any kind ("room", "weapon", "token", "species"...). Each may be declared once.
    void provide(const std::string& kind, const std::string& name, const Where& where = {});
    /// Declares a reference; the link step fails with its place unless some family provides the name.
    void need(const std::string& kind, const std::string& name, const Where& where = {});
    void need(const std::string& kind, const Source& name) { need(kind, name.text(), name.where()); }

    /// A page for the contact sheets only, such as a whole ship put together. Worth making only when they are wanted.
    bool wantsContactSheets() const { return !folders_.contactSheets.empty(); }
    void preview(const std::string& name, const Image& image) const;

    /// Packs the family's own sheets and writes its manifest.
    void finish();

private:
    std::string family_;
    Folders folders_;
    Palette palette_;

    std::mutex mutex_;
    Manifest manifest_;
    std::map<std::string, std::vector<Frame>> ownFrames_;  // by sheet
    std::vector<Frame> loosePictures_;                     // kept for the contact sheets
};

class Family {
public:
    using Bake = void (*)(Bakery&);

    Family(const std::string& name, Bake bake);
    static std::vector<std::string> names();
    /// Bakes one family into its part of the work folder.
    static void run(const std::string& name, const Folders& folders);
};

}  // namespace bake
