// How long the loading screen takes, from the end of the splashes to the title, drawing every frame as a window does.
//
//     build/release/bin/halvane-bench-loading
//
// The game counts a frame as 1/60 s, so what matters is how many frames the loading takes and whether each of them
// fits in 1/60 s of real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "classes/managers/GameManager.h"
#include "platform/headless/HeadlessHost.h"

namespace halvane {
namespace {

using Clock = std::chrono::steady_clock;

void LoadingToTitle(benchmark::State& state) {
    HeadlessHost::Options options;
    options.render = true;
    options.drawInterval = 1;
    HeadlessHost host(options);
    host.launch();
    // The splashes end when the loading screen's background appears.
    if (!host.waitUntil([&] { return host.findPicture("bg.png").has_value(); }, 10)) {
        state.SkipWithError("the loading screen did not appear");
        return;
    }

    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        double longest = 0;
        int frames = 0;
        int framesToSwitch = 0;
        while (!host.findText("Tap To Begin") && frames < 3600) {
            const Clock::time_point before = Clock::now();
            host.step();
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - before).count());
            ++frames;
            if (!framesToSwitch && GameManager::sharedManager()->getCurrentScene()) framesToSwitch = frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["frames to the title scene"] = framesToSwitch;
        state.counters["frames to Tap To Begin"] = frames;
        state.counters["game seconds to Tap To Begin"] = frames * HeadlessHost::kStep;
        state.counters["longest frame ms"] = longest * 1000;
    }
}
// One host to a process, and the loading happens once.
BENCHMARK(LoadingToTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvane
