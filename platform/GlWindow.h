/// An SDL window with an OpenGL ES 2 context and a depth buffer, on screen or off it.
#pragma once

#include <SDL.h>

namespace halvane {

class GlWindow {
public:
    /// Video must have been initialised. Throws std::runtime_error when there is no OpenGL to be had.
    GlWindow(int width, int height, Uint32 flags);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    SDL_Window* handle() const { return window_; }
    /// Drops the context, with everything in it, and makes a new one current.
    void renewContext();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace halvane
