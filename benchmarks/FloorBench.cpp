// The yardstick: what the rasteriser takes for a plain frame of the battle's kind, straight through OpenGL ES.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "benchmarks/Bench.h"

namespace halvane {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kTileQuads = 4000;
constexpr int kTileWidth = 32;  // texels and pixels: a floor tile of the ship's map at one to one
constexpr int kTileHeight = 16;

constexpr const char* kVertexSource = R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position.xy / vec2(480.0, 320.0) - 1.0, a_position.z, 1.0);
    v_texCoord = a_texCoord;
})";

constexpr const char* kFragmentSource = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= 0.0) discard;
    gl_FragColor = texel;
})";

struct Vertex {
    float x, y, z, u, v;
};

GLuint compiled(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

/// A diamond of floor on clear texels.
GLuint makeTexture(int width, int height) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = std::abs(x + 0.5f - width / 2.0f) / (width / 2.0f);
            const float dy = std::abs(y + 0.5f - height / 2.0f) / (height / 2.0f);
            const bool inside = dx + dy <= 1;
            std::uint8_t* p = &texels[static_cast<std::size_t>((y * width + x) * 4)];
            p[0] = std::uint8_t(x * 255 / width), p[1] = std::uint8_t(y * 255 / height), p[2] = 128;
            p[3] = inside ? 255 : 0;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

/// Texture coordinates from `low` to `high` of the picture.
void addQuad(std::vector<Vertex>& vertices, float x, float y, float width, float height, float z, float low = 0,
             float high = 1) {
    vertices.push_back({x, y, z, low, high});
    vertices.push_back({x + width, y, z, high, high});
    vertices.push_back({x + width, y + height, z, high, low});
    vertices.push_back({x, y + height, z, low, low});
}

void floorQuads(benchmark::State& state) {
    GLint arrayBuffer = 0, elementBuffer = 0, program = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);

    const GLuint floor = glCreateProgram();
    glAttachShader(floor, compiled(GL_VERTEX_SHADER, kVertexSource));
    glAttachShader(floor, compiled(GL_FRAGMENT_SHADER, kFragmentSource));
    glBindAttribLocation(floor, 0, "a_position");
    glBindAttribLocation(floor, 1, "a_texCoord");
    glLinkProgram(floor);
    glGetProgramiv(floor, GL_LINK_STATUS, &program);
    if (!program) {
        state.SkipWithError("the floor's shaders do not link");
        return;
    }
    const GLuint tile = makeTexture(kTileWidth, kTileHeight);

    // At the back a background cut from the tile's solid middle, then the tiles in rows across the window as a
    // ship's floor lies, depth by row: all in one call, as the game batches one texture.
    std::vector<Vertex> vertices;
    addQuad(vertices, 0, 0, kWidth, kHeight, -0.99f, 0.4f, 0.6f);
    for (int i = 0; i < kTileQuads; ++i) {
        // Rows half a tile apart, every other one shifted by half a tile, wrapping round the window.
        const int perRow = kWidth / kTileWidth + 1;
        const int row = i / perRow;
        const float x = static_cast<float>((i % perRow) * kTileWidth - (row % 2) * (kTileWidth / 2));
        const float y = static_cast<float>((row * kTileHeight / 2) % kHeight - kTileHeight / 2);
        addQuad(vertices, x, y, kTileWidth, kTileHeight, 1 - static_cast<float>(row) / 512);
    }
    std::vector<GLushort> indices;
    for (int quad = 0; quad <= kTileQuads; ++quad) {
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(GLushort(quad * 4 + corner));
    }
    std::array<GLuint, 2> buffers{};
    glGenBuffers(2, buffers.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);

    glViewport(0, 0, kWidth, kHeight);
    glUseProgram(floor);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));  // NOLINT(performance-no-int-to-ptr)
    glBindTexture(GL_TEXTURE_2D, tile);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, (kTileQuads + 1) * 6, GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    state.counters["draw_calls"] = 1;

    // Leaves the context as the game's renderer keeps it.
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
    glDeleteBuffers(2, buffers.data());
    glDeleteTextures(1, &tile);
    glDeleteProgram(floor);
}

}  // namespace

void registerFloorBenchmarks() {
    benchmark::RegisterBenchmark("floor/quads", floorQuads)->Unit(benchmark::kMillisecond);
}

}  // namespace halvane
