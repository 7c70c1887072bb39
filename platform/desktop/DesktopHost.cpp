/*
 * Runs the game in an SDL window. The constructor checks the assets, opens video and the window,
 * then installs the renderer, the audio and itself as the platform; run() loops until quitting_ is
 * set. Each turn empties the SDL queue through handle(), which makes touches of mouse and fingers
 * and game keys of a few keys and pad buttons, and then steps, draws and swaps. A wheel notch sets
 * a target in pinch_, and the loop moves two made-up fingers towards it frame by frame. Touches
 * are sent in drawable pixels, the unit of the frame size.
 */
#include "platform/desktop/DesktopHost.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/audio/MixerAudio.h"
#include "engine/render/Renderer.h"
#include "platform/Native.h"

namespace halvane {

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// A real finger's id is never negative.
constexpr int kMouseFinger = -1;
constexpr int kLeftWheelFinger = -2;
constexpr int kRightWheelFinger = -3;

// A longer gap between frames counts as this much, so a stall of two seconds moves the game on by
// a quarter of one.
constexpr float kLongestFrameSeconds = 0.25f;
// The view snaps to zoom steps up to a factor of two apart, and one notch must get past the halfway mark.
constexpr float kPinchPerNotch = 1.65f;
constexpr float kPinchEaseRate = 25;
// Also serves as a step length: 0.2 s times the ease rate of 25 is 5, capped at 1, so one such
// step reaches the target and ends the pinch.
constexpr float kPinchReleaseSeconds = 0.2f;

void openVideo() {
    // Without a desktop, SDL would try every driver in turn, some of them noisily; only a console is worth it then.
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!driverChosen && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    // The driver's name is asked for only after success, since SDL gives null without video and a
    // string_view cannot be made from null.
    const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL's last resort is to draw where nobody can see it.
    const std::string_view driver = opened ? SDL_GetCurrentVideoDriver() : "";
    if (!opened || (!driverChosen && (driver == "offscreen" || driver == "dummy"))) {
        throw std::runtime_error("no display: start the game from a desktop (is DISPLAY set?)");
    }
}

std::string userDataDirectory() {
    // SDL allocates the path, so SDL_free must release it; the returned string is a copy made
    // before that happens.
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", "halvane"), SDL_free);
    return path ? path.get() : ".";
}

}  // namespace

DesktopHost::DesktopHost(const Options& options) : options_(options) {
    const std::string assets = bundledAssetsDirectory();
    if (!holdsAssets(assets)) throw std::runtime_error("no assets in " + assets + ": run ./play to bake them");
    setAssetDirectories({assets});

    openVideo();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_DisplayMode desktop;
    // If the display cannot be asked, the size from the options stands.
    if (options.fullscreen && !options.sizeGiven && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        options_.width = desktop.w;
        options_.height = desktop.h;
    }
    // Takes the size from options_, not from the parameter, which still holds the size before the
    // fullscreen change.
    window_ = std::make_unique<GlWindow>(options_.width, options_.height, flags);
    SDL_GL_SetSwapInterval(1);
    Renderer::install(makeGlesRenderer());

    const std::string data = options.dataDirectory.empty() ? userDataDirectory() : options.dataDirectory;
    // With an error code the call reports a failure instead of throwing, and the game goes on
    // without a folder to save in.
    std::error_code problem;
    std::filesystem::create_directories(data, problem);
    if (problem) logError("cannot make %s, so nothing can be saved: %s", data, problem.message());
    setWritablePath(data);

    AudioEngine::install(makeMixerAudio());
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL 2 can start with text input on; it stays off until a text box asks for it through
    // setTextInputActive().
    SDL_StopTextInput();
    Platform::install(this);
}

// The game shuts down while its platform and window still exist. The window is reset by hand
// because members are destroyed after this body, which would be after SDL_Quit().
DesktopHost::~DesktopHost() {
    nativeShutDown();
    Platform::install(nullptr);
    window_.reset();
    SDL_Quit();
}

void DesktopHost::run() {
    Director& director = Director::shared();
    // The frame of the launch only; every frame after it is the drawable, which the screens fill between bars.
    const Size frame = landscapeFrameWithin({options_.width, options_.height});
    nativeInit(static_cast<int>(frame.width), static_cast<int>(frame.height));
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(director.getAnimationInterval()));
    auto lastFrame = Clock::now();
    auto nextFrame = lastFrame;
    while (!quitting_) {
        director.setFrameSize(drawableSize());
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        // Sleeps until something happens. Waiting with a null event leaves it in the queue for the
        // next turn's poll. A quit just handled may be the last event, hence the check, and
        // resetting lastFrame keeps the idle time out of the next dt.
        if (!director.isAnimating()) {
            if (!quitting_) SDL_WaitEvent(nullptr);
            lastFrame = Clock::now();
            continue;
        }

        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - lastFrame).count(), kLongestFrameSeconds);
        lastFrame = now;
        // Before the game's step, so that the step already sees the fingers' new places.
        stepWheelPinch(dt);
        nativeStep(dt);
        director.draw();
        SDL_GL_SwapWindow(window_->handle());

        // Where the swap does not wait for the display, or the display is faster than the game.
        nextFrame = std::max(nextFrame + interval, now);
        // Lost time is dropped, not caught up: with a 16 ms interval and nextFrame at 100, a frame
        // that began at 130 sets it to 130, so there is no sleep and no burst of frames.
        std::this_thread::sleep_until(nextFrame);
    }
}

void DesktopHost::handle(const SDL_Event& event) {
    const SDL_MouseButtonEvent& button = event.button;
    switch (event.type) {
        case SDL_QUIT: quitting_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_KEYDOWN: handleKey(event.key); break;
        case SDL_TEXTINPUT:
            if (TextInputDelegate* box = TextInputDelegate::focused()) box->insertText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (button.button != SDL_BUTTON_LEFT) break;
            handleMouse(button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended, button.which, button.x,
                        button.y);
            break;
        case SDL_MOUSEMOTION:
            if (!(event.motion.state & SDL_BUTTON_LMASK)) break;
            handleMouse(TouchPhase::Moved, event.motion.which, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEWHEEL: handleWheel(event.wheel.preciseY); break;
        case SDL_FINGERDOWN: handleFinger(TouchPhase::Began, event.tfinger); break;
        case SDL_FINGERMOTION: handleFinger(TouchPhase::Moved, event.tfinger); break;
        case SDL_FINGERUP: handleFinger(TouchPhase::Ended, event.tfinger); break;
        // SDL sends a pad's buttons only once it is open. For this event `which` is a device
        // index, as the call expects.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) Director::shared().handleKeyDown(kKeyButtonA);
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) Director::shared().handleKeyDown(kKeyButtonB);
            break;
        default: break;
    }
}

void DesktopHost::handleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_MINIMIZED) nativePause();
    if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED) nativeResume();
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) Director::shared().setFrameSize(drawableSize());
}

// While a text box has the focus it takes the keys and the game gets none; Escape then ends the
// entry just as Enter does. Held keys repeat for the box's backspace but not for the game.
void DesktopHost::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const bool isEnter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (TextInputDelegate* box = TextInputDelegate::focused()) {
        if (key == SDLK_BACKSPACE) box->deleteBackward();
        if (isEnter || key == SDLK_ESCAPE) box->finishEntry();
    } else if (!event.repeat && (isEnter || key == SDLK_ESCAPE)) {
        Director::shared().handleKeyDown(isEnter ? kKeyButtonA : kKeyBack);
    }
}

void DesktopHost::handleMouse(TouchPhase phase, Uint32 device, int x, int y) {
    if (device == SDL_TOUCH_MOUSEID) return;  // that finger reports itself
    // Ends a wheel pinch at once, so that the mouse does not come down as a third finger.
    if (phase == TouchPhase::Began && pinch_.active) stepWheelPinch(kPinchReleaseSeconds);
    int width = 0;
    SDL_GetWindowSize(window_->handle(), &width, nullptr);
    // The mouse reports window units: a window 960 wide with a drawable of 1920 gives a factor of
    // 2, used for both axes.
    const float pixelsPerUnit = drawableSize().width / static_cast<float>(std::max(width, 1));
    Director::shared().handleTouches(phase, {{kMouseFinger, Point(x, y) * pixelsPerUnit}});
}

void DesktopHost::handleFinger(TouchPhase phase, const SDL_TouchFingerEvent& event) {
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // a touch pad moves the mouse
    // Keeping 31 bits of SDL's 64-bit id makes it fit an int and stay clear of the negative mouse
    // and wheel ids.
    const int finger = static_cast<int>(event.fingerId & 0x7FFFFFFF);
    Director::shared().handleTouches(phase, {{finger, drawableSize().at(event.x, event.y)}});
}

void DesktopHost::handleWheel(float notches) {
    constexpr float kWidestSpread = 30;
    if (notches == 0 || (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) return;
    if (!pinch_.active) {
        pinch_ = {.active = true};
        sendPinch(TouchPhase::Began);
    }
    // Notches multiply: two give 1.65 squared, about 2.7, and seven in a row would give 33 and
    // stop at 30. The lower limit keeps the fingers from meeting, at 30 / 30 = 1 pixel either side
    // of the centre.
    pinch_.target = std::clamp(pinch_.target * std::pow(kPinchPerNotch, notches), 1 / kWidestSpread, kWidestSpread);
    pinch_.idleSeconds = 0;
}

void DesktopHost::stepWheelPinch(float dt) {
    if (!pinch_.active) return;
    // Eases by ratio, so zooming in and out feel alike: with a target of 4 and an exponent of 0.5,
    // a spread of 1 becomes 2, then 2.83. The cap of 1 prevents overshoot.
    pinch_.spread *= std::pow(pinch_.target / pinch_.spread, std::min(dt * kPinchEaseRate, 1.0f));
    sendPinch(TouchPhase::Moved);
    pinch_.idleSeconds += dt;
    if (pinch_.idleSeconds < kPinchReleaseSeconds) return;
    sendPinch(TouchPhase::Ended);
    pinch_.active = false;
}

void DesktopHost::sendPinch(TouchPhase phase) const {
    constexpr float kStartReach = 30;
    const Point center = drawableSize().center();
    const Point reach{kStartReach * pinch_.spread, 0};
    // Past the buttons and overlays, which would take these two fingers for taps.
    Director::shared().handleTouches(
        phase, {{kLeftWheelFinger, center - reach, true}, {kRightWheelFinger, center + reach, true}});
}

Size DesktopHost::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_->handle(), &width, &height);
    // Never zero, so that callers can divide by it.
    return {std::max(width, 1), std::max(height, 1)};
}

}  // namespace halvane
