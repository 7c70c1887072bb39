/// What draws a frame's list. The base class is the back end that draws nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer {
public:
    struct View {
        Size frame;     // the drawing surface, in pixels
        Rect viewport;  // where the window lies in it
        Size window;    // in points
        bool depthTest = false;
    };

    static Renderer& shared();
    /// Null goes back to drawing nothing.
    static void install(std::unique_ptr<Renderer> backEnd);

    virtual ~Renderer() = default;

    /// When false, textures are only measured and no list is built.
    virtual bool drawsPixels() const { return false; }
    /// Handles are never 0, which stands for failure.
    virtual unsigned createTexture(const Bitmap& /*bitmap*/, PixelFormat /*format*/) { return 1; }
    virtual void setTextureFilter(unsigned /*texture*/, bool /*linear*/) {}
    virtual void deleteTexture(unsigned /*texture*/) {}
    virtual unsigned createProgram(const std::string& /*vertexSource*/, const std::string& /*fragmentSource*/,
                                   const ShaderProgram::Attributes& /*attributes*/) {
        return 1;
    }
    virtual void deleteProgram(unsigned /*program*/) {}

    /// Sets a new context up: forgets the cached state, and makes the default shaders and buffers again.
    virtual void restoreContext() {}
    virtual void draw(const DrawList& /*list*/, const View& /*view*/) {}
    /// What was drawn last.
    virtual Bitmap readPixels(Size /*frame*/) { return {}; }
};

/// The OpenGL ES 2 back end, for the context that is current.
std::unique_ptr<Renderer> makeGlesRenderer();

}  // namespace engine
