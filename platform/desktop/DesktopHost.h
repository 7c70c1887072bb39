/// The game in a window: the mouse is a finger, the wheel a pinch, and a touch screen is itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/GlWindow.h"

namespace halvane {

class DesktopHost : public engine::Platform {
public:
    struct Options {
        int width = 960;
        int height = 640;
        bool sizeGiven = false;
        bool fullscreen = false;
        std::string dataDirectory;  // the user's data folder when empty
    };

    /// Throws std::runtime_error, with one line for the player, when the game cannot run here.
    explicit DesktopHost(const Options& options);
    ~DesktopHost() override;

    /// Until the window closes or the player quits.
    void run();

    void terminateProcess() override { quitting_ = true; }
    void setTextInputActive(bool active) override { active ? SDL_StartTextInput() : SDL_StopTextInput(); }

private:
    /// Two fingers that the wheel spreads and closes about the window's centre.
    struct WheelPinch {
        bool active = false;
        float spread = 1;
        float target = 1;
        float idleSeconds = 0;
    };

    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleMouse(engine::TouchPhase phase, Uint32 device, int x, int y);
    void handleFinger(engine::TouchPhase phase, const SDL_TouchFingerEvent& event);
    void handleWheel(float notches);
    void stepWheelPinch(float dt);
    void sendPinch(engine::TouchPhase phase) const;
    engine::Size drawableSize() const;

    Options options_;
    std::unique_ptr<GlWindow> window_;
    WheelPinch pinch_;
    bool quitting_ = false;
};

}  // namespace halvane
