// halvane-bake: turns the sources in content/ into the files that the game reads.

#include <cstdio>

#include <CLI/CLI.hpp>

#include "tools/bake/core/Family.h"
#include "tools/bake/core/Link.h"

namespace {

// Parses the command line, then bakes families into the work folder and links that folder into the
// assets. The link step is handed names and folders rather than results in memory, so --link can
// work from an earlier bake. With both --link and --no-link neither step runs, and the result is
// still 0.
int run(int argc, char** argv) {
    bake::Folders folders{"content", "build/bake/work", "build/bake/assets", {}};
    std::vector<std::string> only;
    bool linkOnly = false;
    bool noLink = false;

    CLI::App app("Bakes Halvane's pictures, maps, tables and sounds.");
    app.add_option("--content", folders.content, "The sources")->capture_default_str();
    app.add_option("--work", folders.work, "Where families wait to be linked")->capture_default_str();
    app.add_option("--out", folders.assets, "The assets folder")->capture_default_str();
    app.add_option("--contact-sheets", folders.contactSheets, "Also lay the pictures out on pages in this folder");
    app.add_option("--only", only, "Bake only these families");
    app.add_flag("--link", linkOnly, "Bake nothing; link what the work folder holds");
    app.add_flag("--no-link", noLink, "Stop before linking");
    // On --help or a bad option this macro itself returns from run() with CLI11's exit code, so
    // nothing is baked.
    CLI11_PARSE(app, argc, argv);

    if (!linkOnly) {
        for (const std::string& name : only.empty() ? bake::Family::names() : only) bake::Family::run(name, folders);
    }
    // Linking is given all registered families, even when --only baked just a few.
    if (!noLink) bake::link(bake::Family::names(), folders.work, folders.assets);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Setting up the command line can fail as well as baking can.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
