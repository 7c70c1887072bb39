/// What the game and its host ask of each other, beyond drawing and sound.
#pragma once

namespace engine {

/// The game's side: told when it starts, and when it leaves and regains the screen.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

/// The host's side.
class Platform {
public:
    /// The installed host; one that does nothing when there is none.
    static Platform& shared();
    static void install(Platform* platform);

    virtual ~Platform() = default;
    virtual void terminateProcess() {}
    /// A text box has opened or closed: raise or drop the keyboard.
    virtual void setTextInputActive(bool /*active*/) {}
};

}  // namespace engine
