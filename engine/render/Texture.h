/// Pictures on the graphics device, and the programs that draw them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGBA4444, RGB565 };

/// Straight-alpha RGBA bytes, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class Texture : public Object {
public:
    /// Makes the pixels, the first time and again after a lost context.
    using Source = std::function<std::optional<Bitmap>()>;

    /// Null when the picture is missing or damaged. Most callers want TextureCache::addImage.
    static Texture* createFromAsset(const std::string& name);
    static Texture* createFromSource(const std::string& name, Source source, PixelFormat format);

    /// The format of textures made from now on.
    static void setDefaultPixelFormat(PixelFormat format);
    static PixelFormat getDefaultPixelFormat();
    /// What all textures take on the device.
    static std::size_t totalBytes();
    /// Uploads every texture again, after a lost context.
    static void reloadAll();

    Texture(std::string name, Source source, PixelFormat format);
    ~Texture() override;

    const std::string& getName() const { return name_; }
    Size getPixelSize() const { return pixelSize_; }
    Size getContentSize() const;
    PixelFormat getPixelFormat() const { return format_; }
    /// Linear sampling in place of nearest-neighbour.
    void setAntiAliased(bool antiAliased);
    unsigned getHandle() const { return handle_; }
    /// No texel lets anything through, so the renderer need not test or blend.
    bool isOpaque() const { return opaque_; }

private:
    bool upload();

    std::string name_;
    Source source_;
    PixelFormat format_;
    Size pixelSize_;
    unsigned handle_ = 0;
    bool antiAliased_ = false;
    bool opaque_ = false;
};

/// A custom pair of shaders. It gets the attributes a_position, a_color and a_texCoord, and u_projection.
class ShaderProgram : public Object {
public:
    using Attributes = std::vector<std::pair<std::string, int>>;

    /// The engine's own vertex shader; it hands on v_fragmentColor and v_texCoord.
    static const char* defaultVertexSource();
    /// Null, with a log line, when it does not compile. `attributes` moves attributes to the given indices.
    static ShaderProgram* create(std::string vertexSource, std::string fragmentSource, Attributes attributes = {});
    static void reloadAll();

    ShaderProgram(std::string vertexSource, std::string fragmentSource, Attributes attributes);
    ~ShaderProgram() override;

    /// A second texture, on unit 1, which the fragment shader reads as u_mask.
    void setMaskTexture(Texture* texture) { mask_ = texture; }
    Texture* getMaskTexture() const { return mask_; }
    unsigned getHandle() const { return handle_; }

private:
    bool compile();

    std::string vertexSource_;
    std::string fragmentSource_;
    Attributes attributes_;
    Ref<Texture> mask_;
    unsigned handle_ = 0;
};

}  // namespace engine
