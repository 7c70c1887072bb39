/*
 * Plays a script of commands against a game without a window and reports the outcome as the exit
 * code. main turns the command line into host options and picks the input; runScript launches the
 * host and feeds it one line at a time until the input ends or a line fails.
 */
#include <fstream>
#include <iostream>

#include "platform/SizeOption.h"
#include "tools/drive/Script.h"

namespace {

using halvane::HeadlessHost;

int runScript(std::istream& lines, const std::string& name, const HeadlessHost::Options& options, bool strict) {
    HeadlessHost host(options);
    host.launch();
    halvane::Script script(host, options.seed, std::cout);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        try {
            script.runLine(line);
            // Thrown inside the try, so that a logged error is reported like a failed command.
            // Errors logged during launch surface after the first line.
            if (strict && !host.errors().empty()) throw std::runtime_error("the game logged: " + host.errors().front());
        } catch (const std::runtime_error& error) {
            // The screen is dumped while the host still stands at the failing line. Exceptions of
            // other kinds pass to main, which reports them without a line number.
            std::cerr << name << ':' << number << ": " << line << "\n  " << error.what() << "\nOn screen:\n"
                      << host.dump();
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) try {
    HeadlessHost::Options options;
    // Drawing is on by default, and --no-render is a negated flag that sets it to false.
    options.render = true;
    options.landscapeFrame = true;  // as the desktop program shows a tall window
    bool strict = false;
    std::string path;
    CLI::App app{"Plays Halvane from a script, without a window."};
    halvane::addSizeOption(app, options.width, options.height);
    app.add_option("--seed", options.seed, "Seeds the game's chance and the monkey's");
    app.add_option("--data", options.dataDirectory, "Where saves live (default: a fresh folder)")->type_name("DIR");
    app.add_option("--assets", options.assetsDirectory, "Files that hide the baked assets")->type_name("DIR");
    app.add_flag("!--no-render", options.render, "Draw nothing, which is faster and needs no OpenGL");
    app.add_flag("--strict", strict, "Fail when the game logs an error, a missing asset say");
    app.add_flag("--verbose", options.verbose, "Print the game's debug log");
    app.add_option("SCRIPT", path, "The script, or - for standard input")->required();
    CLI11_PARSE(app, argc, argv);

    std::ifstream file;
    if (path != "-") file.open(path);
    if (path != "-" && !file) throw std::runtime_error("cannot read " + path);
    // The path also names the script in messages, so a failure in the third line of standard input
    // begins with "-:3:".
    return runScript(path == "-" ? std::cin : file, path, options, strict);
} catch (const std::exception& error) {
    std::cerr << "halvane-drive: " << error.what() << '\n';
    return 1;
}
