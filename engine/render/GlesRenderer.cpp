/*
 * Draws a DrawList with OpenGL ES 2. Setting up a context builds three default programs and one
 * index buffer that fits any run of quads, and leaves the buffers, blending and depth rules in
 * place for the frames that follow. Each frame then loads its vertices in one go and walks the
 * batches, choosing a program, a clip and textures for each. The attribute locations noted when a
 * program links are what a batch is drawn with, so a program without an entry draws nothing.
 * Textures are premultiplied on upload, to match the vertex colours and the blend function.
 */
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Maps window points to clip space: in a window 480 wide, x = 120 gives 120 * 2 / 480 - 1 = -0.5.
// Depth is only scaled, not shifted.
constexpr const char* kVertexSource = R"(
attribute vec3 a_position;
attribute vec4 a_color;
attribute vec3 a_texCoord;  // the third component is the alpha test's reference
uniform vec3 u_projection;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying float v_alphaTest;
void main() {
    gl_Position = vec4(a_position * u_projection - vec3(1.0, 1.0, 0.0), 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord.xy;
    v_alphaTest = a_texCoord.z;
})";

// Every picture goes through the alpha test: with a reference of 0 it keeps clear texels from writing depth.
constexpr const char* kAlphaTestSource = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying float v_alphaTest;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= v_alphaTest) discard;
    gl_FragColor = texel * v_fragmentColor;
})";

// For batches drawn without blending. Having no discard, it lets the GPU reject hidden fragments
// before shading them.
constexpr const char* kOpaqueSource = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor; })";

constexpr const char* kColorSource = R"(
precision highp float;
varying vec4 v_fragmentColor;
void main() { gl_FragColor = v_fragmentColor; })";

// Depths beyond this on either side of 0 fall outside clip space and are cut away; 4096 becomes
// 0.5.
constexpr float kDepthRange = 8192;
constexpr std::size_t kMaxQuadsPerCall = 16384;  // what 16-bit indices reach

// Scales a channel from 0..255 to 0..largest, rounded to the nearest step: reduced(200, 15) is
// 3127 / 255 = 12. With an alpha as `largest` the same sum premultiplies, so 200 at alpha 128
// becomes 100.
unsigned reduced(unsigned channel, unsigned largest) {
    return (channel * largest + 127) / 255;
}

/// Premultiplies each pixel and packs it with `pack`.
template <class Texel, class Pack>
std::vector<Texel> packed(const Bitmap& bitmap, Pack pack) {
    std::vector<Texel> texels(bitmap.pixels.size() / 4);
    const std::uint8_t* p = bitmap.pixels.data();
    for (Texel& texel : texels) {
        const unsigned alpha = p[3];
        // Clear pixels keep the zeros the vector starts with, which is also what premultiplying by
        // alpha 0 would give.
        if (alpha != 0) texel = pack(reduced(p[0], alpha), reduced(p[1], alpha), reduced(p[2], alpha), alpha);
        p += 4;
    }
    return texels;
}

void uploadPixels(const Bitmap& bitmap, PixelFormat format) {
    const auto upload = [&](GLenum layout, GLenum type, const auto& texels) {
        // ES 2 wants the internal format and the layout of the data to be the same. Rows go up top
        // first, so a v of 0 is the picture's top, as DrawList counts it.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(layout), bitmap.width, bitmap.height, 0, layout, type, texels.data());
    };
    using Bytes = std::array<std::uint8_t, 4>;
    const auto as8888 = [](unsigned r, unsigned g, unsigned b, unsigned a) {
        return Bytes{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)};
    };
    // Red takes the highest four bits and alpha the lowest: opaque red is 0xF00F.
    const auto as4444 = [](unsigned r, unsigned g, unsigned b, unsigned a) {
        return std::uint16_t(reduced(r, 15) << 12 | reduced(g, 15) << 8 | reduced(b, 15) << 4 | reduced(a, 15));
    };
    // Alpha is dropped after premultiplying, so half-clear pixels turn darker instead of
    // see-through.
    const auto as565 = [](unsigned r, unsigned g, unsigned b, unsigned) {
        return std::uint16_t(reduced(r, 31) << 11 | reduced(g, 63) << 5 | reduced(b, 31));
    };
    switch (format) {
        case PixelFormat::RGBA8888: return upload(GL_RGBA, GL_UNSIGNED_BYTE, packed<Bytes>(bitmap, as8888));
        case PixelFormat::RGBA4444:
            return upload(GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, packed<std::uint16_t>(bitmap, as4444));
        case PixelFormat::RGB565: return upload(GL_RGB, GL_UNSIGNED_SHORT_5_6_5, packed<std::uint16_t>(bitmap, as565));
    }
}

// A shader that does not compile is logged and attached all the same; the link then fails, and
// createProgram reports that with 0.
void attachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    std::array<char, 512> message{};
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        glGetShaderInfoLog(shader, GLsizei(message.size()), nullptr, message.data());
        logError("a shader does not compile: %s", message.data());
    }
    glAttachShader(program, shader);
    // Only marks the shader: it lives on until the program it is attached to is deleted.
    glDeleteShader(shader);
}

void setEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

class GlesRenderer : public Renderer {
public:
    // The context must already be current, as this makes GL calls at once.
    GlesRenderer() { GlesRenderer::restoreContext(); }

    bool drawsPixels() const override { return true; }
    unsigned createTexture(const Bitmap& bitmap, PixelFormat format) override;
    void setTextureFilter(unsigned texture, bool linear) override;
    void deleteTexture(unsigned texture) override { glDeleteTextures(1, &texture); }
    unsigned createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                           const ShaderProgram::Attributes& attributes) override;
    void deleteProgram(unsigned program) override;
    void restoreContext() override;
    void draw(const DrawList& list, const View& view) override;
    Bitmap readPixels(Size frame) override;

private:
    // -1 stands for a name the linked program does not use.
    struct Locations {
        GLint position, color, texCoord, projection;
    };
    GLuint programFor(const DrawList::Batch& batch) const;
    void drawBatch(const DrawList::Batch& batch, const View& view);

    // By program handle. Holds linked programs only.
    std::unordered_map<GLuint, Locations> locations_;
    GLuint alphaTestProgram_ = 0;
    GLuint opaqueProgram_ = 0;
    GLuint colorProgram_ = 0;
};

// Leaves the filters to setTextureFilter, which has to follow: GL's default minifying filter
// expects mipmaps, and without them the texture would sample as black.
unsigned GlesRenderer::createTexture(const Bitmap& bitmap, PixelFormat format) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // ES 2 samples pictures whose sides are no powers of two only when they are clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploadPixels(bitmap, format);
    return texture;
}

void GlesRenderer::setTextureFilter(unsigned texture, bool linear) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

unsigned GlesRenderer::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                     const ShaderProgram::Attributes& attributes) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, vertexSource);
    attachShader(program, GL_FRAGMENT_SHADER, fragmentSource);
    // Bindings take effect at the next link, so they have to come before it.
    for (const auto& [name, index] : attributes) glBindAttribLocation(program, GLuint(index), name.c_str());
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        logError("a shader program does not link");
        glDeleteProgram(program);
        return 0;
    }
    // glUniform1i sets the program in use, hence the call before it. A program without `u_mask`
    // has location -1, which GL ignores; other samplers keep their default, unit 0.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_mask"), 1);
    locations_[program] = {glGetAttribLocation(program, "a_position"), glGetAttribLocation(program, "a_color"),
                           glGetAttribLocation(program, "a_texCoord"), glGetUniformLocation(program, "u_projection")};
    return program;
}

void GlesRenderer::deleteProgram(unsigned program) {
    locations_.erase(program);
    glDeleteProgram(program);
}

// Has to run before ShaderProgram::reloadAll and Texture::reloadAll: it empties the locations that
// the first fills again, and sets the unpack alignment that the second's uploads need. Old handles
// are forgotten and not deleted, since they mean nothing in a new context.
void GlesRenderer::restoreContext() {
    locations_.clear();
    alphaTestProgram_ = GlesRenderer::createProgram(kVertexSource, kAlphaTestSource, {});
    opaqueProgram_ = GlesRenderer::createProgram(kVertexSource, kOpaqueSource, {});
    colorProgram_ = GlesRenderer::createProgram(kVertexSource, kColorSource, {});

    std::vector<GLushort> indices;
    for (std::size_t quad = 0; quad < kMaxQuadsPerCall; ++quad) {
        // Two triangles a quad: quad 1 gives 4, 5, 6 and 4, 6, 7. When a quad repeats its last
        // corner, the second triangle has no area. The last quad ends at index 65535, the largest
        // that fits.
        for (const std::size_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(GLushort(quad * 4 + corner));
    }
    std::array<GLuint, 2> buffers{};
    glGenBuffers(2, buffers.data());
    // Both buffers stay bound from here on: draw() refills the first and glDrawElements reads the
    // second, without binding them again.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);

    // Texel rows are packed tightly. Three 16-bit texels take 6 bytes, where the default alignment
    // of 4 would read 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Greater depth is nearer, so the buffer is cleared to 0, the farthest. Among equal depths the
    // later quad wins, which keeps the drawing order.
    glDepthFunc(GL_GEQUAL);
    glClearDepthf(0);
    glClearColor(0, 0, 0, 1);
}

void GlesRenderer::draw(const DrawList& list, const View& view) {
    // glClear obeys the scissor, and the last batch of the previous frame may have left it on.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Rect& port = view.viewport;
    glViewport(GLint(port.minX()), GLint(port.minY()), GLsizei(port.size.width), GLsizei(port.size.height));
    setEnabled(GL_DEPTH_TEST, view.depthTest);
    const auto& vertices = list.vertices();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(DrawList::Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    for (const DrawList::Batch& batch : list.batches()) drawBatch(batch, view);
}

GLuint GlesRenderer::programFor(const DrawList::Batch& batch) const {
    // A custom shader that failed to compile has handle 0 and falls through to the default
    // programs.
    if (batch.shader && batch.shader->getHandle()) return batch.shader->getHandle();
    if (!batch.texture) return colorProgram_;
    return batch.opaque ? opaqueProgram_ : alphaTestProgram_;
}

void GlesRenderer::drawBatch(const DrawList::Batch& batch, const View& view) {
    const auto program = locations_.find(programFor(batch));
    if (program == locations_.end()) return;
    const Locations& at = program->second;
    glUseProgram(program->first);
    // Uniforms belong to a program, so the projection is set again after each switch.
    glUniform3f(at.projection, 2 / view.window.width, 2 / view.window.height, 1 / kDepthRange);
    setEnabled(GL_BLEND, !batch.opaque);
    setEnabled(GL_SCISSOR_TEST, batch.clip.has_value());
    if (batch.clip) {
        // The ratio of the widths serves both axes, so window and viewport need the same
        // proportions. With a window 480 wide in a viewport 960 wide that starts at 40, a clip at
        // x = 100 begins at pixel 40 + 100 * 2 = 240.
        const float zoom = view.viewport.size.width / view.window.width;
        const Point corner = view.viewport.origin + batch.clip->origin * zoom;
        const Size size = batch.clip->size * zoom;
        glScissor(GLint(std::lround(corner.x)), GLint(std::lround(corner.y)), GLsizei(std::lround(size.width)),
                  GLsizei(std::lround(size.height)));
    }
    if (const Texture* mask = batch.shader ? batch.shader->getMaskTexture() : nullptr) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, mask->getHandle());
        // The other texture calls here count on unit 0 being active.
        glActiveTexture(GL_TEXTURE0);
    }
    if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture->getHandle());

    using Vertex = DrawList::Vertex;
    for (std::size_t done = 0; done < batch.quadCount; done += kMaxQuadsPerCall) {
        const auto point = [&](GLint location, GLint count, GLenum type, std::size_t member) {
            if (location < 0) return;
            // The indices start at vertex 0 in each call and ES 2 has no base vertex, so the
            // attributes' start moves instead. A batch of 20000 quads draws 16384, then 3616 from
            // an offset 65536 vertices further on.
            const std::size_t offset = (batch.firstQuad + done) * 4 * sizeof(Vertex) + member;
            glEnableVertexAttribArray(GLuint(location));
            // Bytes are normalised, so a colour's 255 reaches the shader as 1.0.
            glVertexAttribPointer(GLuint(location), count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
        };
        point(at.position, 3, GL_FLOAT, offsetof(Vertex, x));
        point(at.texCoord, 3, GL_FLOAT, offsetof(Vertex, u));
        point(at.color, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
        const std::size_t quads = std::min(batch.quadCount - done, kMaxQuadsPerCall);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    }
    // The next program may use other indices, and an array left enabled would still be read.
    for (const GLint location : {at.position, at.texCoord, at.color}) {
        if (location >= 0) glDisableVertexAttribArray(GLuint(location));
    }
}

Bitmap GlesRenderer::readPixels(Size frame) {
    Bitmap bitmap{static_cast<int>(frame.width), static_cast<int>(frame.height), {}};
    const auto rowBytes = static_cast<std::size_t>(bitmap.width) * 4;
    const auto rows = static_cast<std::size_t>(bitmap.height);
    std::vector<std::uint8_t> bottomUp(rowBytes * rows);
    // Rows of four-byte pixels meet GL's default pack alignment, so they arrive without padding.
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    bitmap.pixels.resize(bottomUp.size());
    for (std::size_t row = 0; row < rows; ++row) {
        // GL hands over the bottom row first, a Bitmap starts at the top: of three rows, row 0
        // comes from row 2.
        std::memcpy(&bitmap.pixels[row * rowBytes], &bottomUp[(rows - 1 - row) * rowBytes], rowBytes);
    }
    return bitmap;
}

}  // namespace

// A fragment shader linked with this source can read v_fragmentColor, v_texCoord and v_alphaTest.
const char* ShaderProgram::defaultVertexSource() {
    return kVertexSource;
}

std::unique_ptr<Renderer> makeGlesRenderer() {
    return std::make_unique<GlesRenderer>();
}

}  // namespace engine
