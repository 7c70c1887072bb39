/*
 * Passes the host's calls on to the application, the director and the sound. nativeInit comes
 * first, as it creates the application that pausing and resuming need.
 */
#include "platform/Native.h"

#include <filesystem>

#include "classes/HVApplication.h"
#include "classes/ScreenMetrics.h"
#include "engine/render/Renderer.h"

namespace halvane {
namespace {

constexpr std::string_view kLogTag = "main";

std::unique_ptr<HVApplication> application;

}  // namespace

void nativeInit(int width, int height) {
    Director& director = Director::shared();
    if (!director.hasView()) {
        writeLog(LogLevel::Debug, kLogTag, "native no opengl view");
        // Set before the launch, so that the application starts with the frame size known.
        director.setFrameSize({width, height});
        application = std::make_unique<HVApplication>();
        application->applicationDidFinishLaunching();
        return;
    }
    writeLog(LogLevel::Debug, kLogTag, "native init");
    // The context comes first, since shaders and textures are loaded into it. Listeners are told
    // last, when both are back.
    Renderer::shared().restoreContext();
    ShaderProgram::reloadAll();
    Texture::reloadAll();
    NotificationCenter::shared().postNotification("event_come_to_foreground");
}

void nativeStep(float dt) {
    AudioEngine::shared().advance(dt);
    Director::shared().step(dt);
}

void nativePause() {
    // Does nothing before the first nativeInit, or while the director is not animating.
    if (application && Director::shared().isAnimating()) application->applicationDidEnterBackground();
}

void nativeResume() {
    if (application && !Director::shared().isAnimating()) application->applicationWillEnterForeground();
}

void nativeShutDown() {
    // Scenes end while sound and renderer are still installed.
    Director::shared().end();
    AudioEngine::install(nullptr);
    Renderer::install(nullptr);
}

Size landscapeFrameWithin(Size window) {
    if (window.width >= window.height) return window;
    // For a design of 3 to 2, a window of 640x960 gives 640x426, rounded down.
    return {window.width, std::floor(window.width * kDesignSize.height / kDesignSize.width)};
}

std::string bundledAssetsDirectory() {
    std::error_code ignored;
    // A program at /opt/game/bin/run gives /opt/game/assets. If the link can't be read, the result
    // is the relative path "assets".
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "assets";
}

bool holdsAssets(const std::string& directory) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(directory + "/animations.plist", ignored);
}

}  // namespace halvane
