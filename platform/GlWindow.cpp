/*
 * Owns one SDL window and its OpenGL ES 2 context. The constructor makes both, and renewContext
 * replaces the context alone while the window stays.
 */
#include "platform/GlWindow.h"

#include <stdexcept>
#include <string>

namespace halvane {
namespace {

std::runtime_error noOpenGl() {
    return std::runtime_error(std::string("no OpenGL ES 2: ") + SDL_GetError());
}

}  // namespace

GlWindow::GlWindow(int width, int height, Uint32 flags) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("Halvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
    if (!window_) throw noOpenGl();
    renewContext();
}

GlWindow::~GlWindow() {
    // The context goes first, as it was made for this window.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void GlWindow::renewContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    // A failure leaves context_ null, so no deleted context is kept.
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) throw noOpenGl();
}

}  // namespace halvane
