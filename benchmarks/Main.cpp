// halvane-bench: how long the game's hottest routines take, on the real ships, drawing through OpenGL ES.
//   halvane-bench [--benchmark_filter=battle/] [--benchmark_repetitions=5]
// The yardstick for the drawing cases is floor/quads, in the same run.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "benchmarks/Bench.h"
#include "classes/HVApplication.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"
#include "platform/Native.h"

namespace halvane {
namespace {

/// The loading screen's work, from the launch to the title, timed once as the process starts: its caches fill then.
double secondsToTitle(HeadlessHost& host) {
    const auto start = std::chrono::steady_clock::now();
    host.launch();
    if (!host.waitUntil([&] { return !Director::shared().isChangingScene() && host.findText("Tap To Begin"); }, 30))
        throw std::runtime_error("the game did not reach its title");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void reportStartup(benchmark::State& state, double seconds) {
    for (auto _ : state) state.SetIterationTime(seconds);
}

/// Assets that hide the opening script, so that a battle runs without a story over it.
std::string quietAssets(const std::string& folder) {
    std::filesystem::create_directories(folder);
    const std::string missions = serializePropertyList(Value::dict({{"events", Value::array()}}));
    if (!writeFileAtomically(folder + "/mission-00.plist", missions)) throw std::runtime_error("cannot write assets");
    return folder;
}

}  // namespace

void drawFrame() {
    Director::shared().draw();
    glFinish();
}

std::size_t drawCallsOfLastFrame() {
    return Director::shared().getDrawList().batches().size();
}

}  // namespace halvane

int main(int argc, char** argv) {
    using namespace halvane;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    try {
        // Saved games go to memory, so that what is timed is the game's work and not the disk's.
        const std::string data = "/dev/shm/halvane-bench-" + std::to_string(getpid());
        HeadlessHost::Options options;
        options.render = true;
        options.drawInterval = ~0u;  // the cases draw for themselves
        options.dataDirectory = data + "/data";
        options.assetsDirectory = quietAssets(data + "/assets");
        // The engine stays up until the process ends, so that the grids that its games built are freed before it.
        static HeadlessHost* host = new HeadlessHost(options);
        HVApplication::setupScaleFactors(Director::shared().getWinSize(), 1);
        const double startup = secondsToTitle(*host);
        benchmark::RegisterBenchmark("startup/load", reportStartup, startup)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        registerFloorBenchmarks();
        registerPathBenchmarks(*host);
        registerBattleBenchmarks(*host);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all("/dev/shm/halvane-bench-" + std::to_string(getpid()), ignored);
        });
    } catch (const std::exception& error) {
        std::cerr << "halvane-bench: " << error.what() << "\n";
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "peak resident memory: " << usage.ru_maxrss / 1024 << " MB\n";
    return 0;
}
