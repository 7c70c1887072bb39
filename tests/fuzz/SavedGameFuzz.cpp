// Any bytes as the file of a saved game: loaded from the title, as the load screen would, and played for a few
// seconds with a few taps, then left for the title again.
#include <cstdint>
#include <string_view>

#include "classes/KVDevice.h"
#include "classes/managers/GameManager.h"
#include "platform/headless/HeadlessHost.h"
#include "tools/drive/Monkey.h"

namespace {

using namespace halvane;

constexpr int kSlot = 2;
constexpr float kSecondsOfPlay = 3;
constexpr int kTaps = 20;

HeadlessHost& launchedHost() {
    static HeadlessHost* host = [] {
        auto* made = new HeadlessHost({});
        made->launch();
        made->waitUntil([made] { return !Director::shared().isChangingScene() && made->findText("Tap To Begin"); }, 30);
        setLogSink([](LogLevel, std::string_view, std::string_view) {});
        return made;
    }();
    return *host;
}

void settle(HeadlessHost& host) {
    host.step();
    host.waitUntil([] { return !Director::shared().isChangingScene(); });
    host.step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadlessHost& host = launchedHost();
    const std::string path = KVDevice::sharedInstance()->getLocalSavePath() + KVDevice::slotName(kSlot) + ".hvg";
    if (!writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;

    // A file that the game refuses changes nothing, and leaves the title up for the next input.
    if (!GameManager::sharedManager()->loadGameWithIndex(kSlot)) return 0;
    settle(host);
    Monkey monkey(host, static_cast<std::uint32_t>(size));
    for (int tap = 0; tap < kTaps; ++tap) {
        monkey.play(1);
        host.wait(kSecondsOfPlay / kTaps);
    }
    GameManager::sharedManager()->runSceneWithID(kSceneMainMenu);
    settle(host);
    return 0;
}
