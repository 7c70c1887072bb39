/*
 * Reads the command line into the host's options, runs the game to its end, and turns an exception
 * into a line on stderr and exit status 1.
 */
#include <iostream>

#include "platform/SizeOption.h"
#include "platform/desktop/DesktopHost.h"

int main(int argc, char** argv) try {
    halvane::DesktopHost::Options options;
    CLI::App app{"Halvane: captain a starship, build its rooms, and bring its crew home."};
    const CLI::Option* size = halvane::addSizeOption(app, options.width, options.height);
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_option("--data", options.dataDirectory, "Where saves and settings live")->type_name("DIR");
    CLI11_PARSE(app, argc, argv);
    // Tells a size that was asked for from the default, which fullscreen replaces with the
    // display's.
    options.sizeGiven = size->count() > 0;

    halvane::DesktopHost(options).run();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "halvane: " << error.what() << '\n';
    return 1;
}
