/*
 * Plays the campaign without a window, either in one process or, with --reload, as a chain of
 * processes that stop after a mission. In the chain, the parent spawns this same program with
 * hidden options and reads each exit status to decide whether to go on. The data folder links the
 * processes: the autosave carries the game, and a tally file collects the seconds played. The
 * parent sums that file at the end and sets the total against its own wall time.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "platform/SizeOption.h"
#include "tools/autoplay/Player.h"

extern char** environ;

namespace {

using halvane::HeadlessHost;
using halvane::Player;

/// How a run of one process ends, for the process that runs the next one.
enum Exit { kExitFinished = 0, kExitStuck = 1, kExitMissionDone = 3 };

using Clock = std::chrono::steady_clock;

/// With a trace, the clock's figures go to standard error, so that a seed prints the same trace on every run.
void reportFinished(double played, Clock::time_point started, bool trace) {
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    const double speed = wall > 0 ? played / wall : 0;
    const std::string timing = halvane::formatText("in %.1f s, %.0f times real time", wall, speed);
    std::cout << halvane::formatText("campaign finished: %.0f s of play", played);
    if (trace) {
        std::cout << '\n';
        std::cerr << "campaign finished " << timing << '\n';
    } else {
        std::cout << ' ' << timing << '\n';
    }
}

/// Prints each error that the game logged, once, with how often it came; true when there was none.
bool reportErrors(const HeadlessHost& host) {
    // The map merges repeated messages and sorts them, so the list does not depend on the order in
    // which they were logged.
    std::map<std::string, int> counts;
    for (const std::string& error : host.errors()) ++counts[error];
    for (const auto& [error, count] : counts) {
        std::cout << "the game logged: " << error << (count > 1 ? halvane::formatText(" (%d times)", count) : "")
                  << '\n';
    }
    return counts.empty();
}

int outcomeExit(const Player& player, Player::Outcome outcome, const HeadlessHost& host, const std::string& tally,
                Clock::time_point started, bool trace) {
    switch (outcome) {
        case Player::Outcome::kFinished:
            // With a tally, this process knows only its own share of the play, so it prints no
            // summary.
            if (tally.empty()) reportFinished(host.now(), started, trace);
            return kExitFinished;
        case Player::Outcome::kMissionDone: return kExitMissionDone;
        case Player::Outcome::kStuck:
        case Player::Outcome::kDefeated: break;
    }
    std::cout << "stopped: " << player.problem() << '\n';
    return kExitStuck;
}

/// With a tally file, the seconds played are added to it and the process that runs this one reports the speed.
/// Strict, a run in which the game logged an error fails.
int playOnce(const HeadlessHost::Options& hostOptions, const Player::Options& options, const std::string& tally,
             bool strict) {
    const auto started = Clock::now();
    HeadlessHost host(hostOptions);
    host.launch();
    Player player(host, options, std::cout);
    const Player::Outcome outcome = player.play();
    // Appending keeps the lines of earlier processes, and the line is written whatever the
    // outcome. Missions of 1200 and 900 seconds leave two lines, which the parent adds up to 2100.
    if (!tally.empty()) std::ofstream(tally, std::ios::app) << host.now() << '\n';
    const int result = outcomeExit(player, outcome, host, tally, started, options.trace);
    // Errors are listed only when strict. One logged error turns even a completed mission's status
    // 3 into 1, which also ends a chain of processes.
    return strict && !reportErrors(host) ? kExitStuck : result;
}

/// Runs this program again for each mission, each time from the autosave that the one before left.
int playWithReloads(const std::vector<std::string>& arguments, const std::string& dataDirectory, bool trace) {
    const auto started = Clock::now();
    const std::string tally = dataDirectory + "/autoplay-seconds-played.txt";
    // A tally left in a reused data folder would otherwise be added to this run, since the
    // children only append.
    std::filesystem::remove(tally);
    for (bool first = true;; first = false) {
        std::vector<std::string> call = arguments;
        call.insert(call.end(), {"--data", dataDirectory, "--one-mission", "--tally", tally});
        if (!first) call.emplace_back("--resume");
        // These pointers refer to the strings in `call`, which must stay unchanged until the spawn
        // returns. The list has to end with a null pointer.
        std::vector<char*> argv;
        argv.reserve(call.size() + 1);
        for (std::string& argument : call) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        // This path names the running executable itself, whatever the first argument or the
        // working directory is. The call returns an error number, with zero for success.
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
            std::cerr << "halvane-autoplay: cannot start a new process\n";
            return kExitStuck;
        }
        int status = 0;
        // A child that a signal ended has no exit status to read, so it counts as stuck.
        if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) return kExitStuck;
        // Only this status starts another round; any other one ends the loop and becomes the
        // result of the whole run.
        if (WEXITSTATUS(status) == kExitMissionDone) continue;
        if (WEXITSTATUS(status) == kExitFinished) {
            double played = 0;
            std::ifstream in(tally);
            for (double seconds = 0; in >> seconds;) played += seconds;
            reportFinished(played, started, trace);
        }
        std::filesystem::remove(tally);
        return WEXITSTATUS(status);
    }
}

}  // namespace

// The try block covers the whole function, so an exception from either mode ends with status 1,
// the same value as a stuck run. A parent process therefore stops on it too.
int main(int argc, char** argv) try {
    HeadlessHost::Options hostOptions;
    Player::Options options;
    hostOptions.drawInterval = 1;
    bool reload = false;
    bool oneMission = false;
    bool strict = false;
    CLI::App app{"Plays the Halvane campaign to its end, as a player would, without a window."};
    app.add_option("--difficulty", options.difficulty, "0 Beginner, 1 Normal, 2 Heavy, 3 Black Hole")
        ->check(CLI::Range(0, 3));
    app.add_option("--seed", options.seed, "Seeds the game's chance and the player's choices");
    app.add_flag("--tutorial", options.tutorial, "Starts with the tooltips on");
    app.add_flag("--reload", reload, "After each mission, goes on from the autosave in a fresh process");
    app.add_option("--retries", options.retriesPerMission, "Defeats allowed in one mission");
    app.add_option("--patience", options.patienceSeconds, "Game seconds without progress before giving up");
    app.add_flag("--render", hostOptions.render, "Draws the game as a window would, off screen");
    halvane::addSizeOption(app, hostOptions.width, hostOptions.height);
    app.add_option("--draw-every", hostOptions.drawInterval, "With --render, draws one frame in this many")
        ->check(CLI::PositiveNumber);
    app.add_flag("--strict", strict, "Fails when the game logged an error, a missing asset say, and lists them");
    app.add_option("--data", hostOptions.dataDirectory, "Where saves live (default: a fresh folder)")->type_name("DIR");
    app.add_flag("--trace", options.trace, "Prints every action");
    app.add_flag("--verbose", hostOptions.verbose, "Prints the game's debug log");
    // An empty group hides an option from the help text. The three hidden ones are those that the
    // parent passes to its children.
    app.add_flag("--one-mission", oneMission)->group("");
    app.add_flag("--resume", options.resume)->group("");
    std::string tally;
    app.add_option("--tally", tally)->group("");
    CLI11_PARSE(app, argc, argv);
    // One seed feeds both the host and the player. In a chain, each child receives the same --seed
    // argument again.
    hostOptions.seed = options.seed;

    if (reload) {
        std::vector<std::string> arguments{argv, argv + argc};
        // Without this, each child would start a chain of its own.
        std::erase(arguments, "--reload");
        // The parent appends its own --data, and the parser rejects a single-value option that is
        // given twice. Here the option and its value go as a pair; the form with an equals sign is
        // removed below. For example, "--reload --data saves --seed 7" leaves "--seed 7", to which
        // "--data saves" is added again for each child.
        for (auto at = arguments.begin(); at != arguments.end(); ++at) {
            if (*at != "--data" || at + 1 == arguments.end()) continue;
            arguments.erase(at, at + 2);
            break;
        }
        std::erase_if(arguments, [](const std::string& argument) { return argument.starts_with("--data="); });
        std::string data = hostOptions.dataDirectory;
        const bool temporary = data.empty();
        if (temporary) {
            // The call below replaces the six X characters in place, so the path must be in a
            // string that can be modified.
            data = std::filesystem::temp_directory_path() / "halvane-autoplay-XXXXXX";
            if (!mkdtemp(data.data())) throw std::runtime_error("cannot make a temporary folder");
        }
        const int result = playWithReloads(arguments, data, options.trace);
        // With an error code to fill, a failed removal does not throw, and the result of the run
        // is still returned. A folder that the user named is kept.
        std::error_code ignored;
        if (temporary) std::filesystem::remove_all(data, ignored);
        return result;
    }
    options.stopAfterMission = oneMission;
    return playOnce(hostOptions, options, tally, strict);
} catch (const std::exception& error) {
    std::cerr << "halvane-autoplay: " << error.what() << '\n';
    return 1;
}
