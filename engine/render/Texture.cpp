/*
 * Keeps textures and shader programs alive across a lost context. Each object holds what it was
 * made from, a source function or shader text, and lists itself in all<T>(), so that reloadAll can
 * run upload or compile again and replace the handles. The work goes to Renderer::shared(), which
 * has to be set up for the new context before either reloadAll.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Images.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

PixelFormat defaultFormat = PixelFormat::RGBA8888;
std::unique_ptr<Renderer> installedRenderer;

/// Every object of the class, so that a lost context can be made good.
template <class T>
std::vector<T*>& all() {
    // Not destroyed at exit, so objects that die late can still strike themselves off.
    static auto* objects = new std::vector<T*>();
    return *objects;
}

// Looks at bytes 3, 7, 11 and so on. A picture without pixels counts as opaque.
bool hasOnlyOpaquePixels(const Bitmap& bitmap) {
    for (std::size_t alpha = 3; alpha < bitmap.pixels.size(); alpha += 4) {
        if (bitmap.pixels[alpha] != 255) return false;
    }
    return true;
}

std::optional<Bitmap> loadPicture(const std::string& name) {
    const auto bytes = readAsset(name);
    if (!bytes) return std::nullopt;
    auto bitmap = Renderer::shared().drawsPixels() ? decodePng(*bytes) : measurePng(*bytes);
    if (!bitmap) logError("%s is no usable picture", name);
    return bitmap;
}

}  // namespace

// Until a back end is installed, this is the base class, which draws nothing.
Renderer& Renderer::shared() {
    static Renderer none;
    return installedRenderer ? *installedRenderer : none;
}

// Handles made by the earlier back end mean nothing to the new one until both reloadAll methods
// have run.
void Renderer::install(std::unique_ptr<Renderer> backEnd) {
    installedRenderer = std::move(backEnd);
}

Texture* Texture::createFromAsset(const std::string& name) {
    // The function holds its own copy of the name and reads the asset anew at each upload, so no
    // pixels stay in memory. The default format is fixed at this moment; changing it later leaves
    // existing textures as they are.
    return createFromSource(
        name, [name] { return loadPicture(name); }, defaultFormat);
}

Texture* Texture::createFromSource(const std::string& name, Source source, PixelFormat format) {
    auto* texture = make<Texture>(name, std::move(source), format);
    return texture->upload() ? texture : nullptr;
}

void Texture::setDefaultPixelFormat(PixelFormat format) {
    defaultFormat = format;
}

PixelFormat Texture::getDefaultPixelFormat() {
    return defaultFormat;
}

std::size_t Texture::totalBytes() {
    std::size_t total = 0;
    for (const Texture* texture : all<Texture>()) {
        const auto texels = static_cast<std::size_t>(texture->pixelSize_.width * texture->pixelSize_.height);
        // A 100 by 50 picture counts 20000 bytes in RGBA8888 and 10000 in the 16-bit formats.
        total += texels * (texture->format_ == PixelFormat::RGBA8888 ? 4 : 2);
    }
    return total;
}

void Texture::reloadAll() {
    for (Texture* texture : all<Texture>()) texture->upload();
}

Texture::Texture(std::string name, Source source, PixelFormat format)
    : name_(std::move(name)), source_(std::move(source)), format_(format) {
    all<Texture>().push_back(this);
}

Texture::~Texture() {
    if (handle_) Renderer::shared().deleteTexture(handle_);
    std::erase(all<Texture>(), this);
}

Size Texture::getContentSize() const {
    return pixelSize_;
}

void Texture::setAntiAliased(bool antiAliased) {
    // Remembered even without a handle, since upload applies it to each new one.
    antiAliased_ = antiAliased;
    if (handle_) Renderer::shared().setTextureFilter(handle_, antiAliased);
}

bool Texture::upload() {
    // If the source now fails, the handle stays 0 and the destructor has nothing to delete.
    handle_ = 0;  // any earlier one went with its context
    const auto bitmap = source_();
    if (!bitmap) return false;
    pixelSize_ = {bitmap->width, bitmap->height};
    // RGB565 stores no alpha, so it is opaque whatever the picture held.
    opaque_ = format_ == PixelFormat::RGB565 || hasOnlyOpaquePixels(*bitmap);
    handle_ = Renderer::shared().createTexture(*bitmap, format_);
    setAntiAliased(antiAliased_);
    return handle_ != 0;
}

ShaderProgram* ShaderProgram::create(std::string vertexSource, std::string fragmentSource, Attributes attributes) {
    auto* program = make<ShaderProgram>(std::move(vertexSource), std::move(fragmentSource), std::move(attributes));
    return program->compile() ? program : nullptr;
}

void ShaderProgram::reloadAll() {
    for (ShaderProgram* program : all<ShaderProgram>()) program->compile();
}

ShaderProgram::ShaderProgram(std::string vertexSource, std::string fragmentSource, Attributes attributes)
    : vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      attributes_(std::move(attributes)) {
    all<ShaderProgram>().push_back(this);
}

ShaderProgram::~ShaderProgram() {
    if (handle_) Renderer::shared().deleteProgram(handle_);
    std::erase(all<ShaderProgram>(), this);
}

// Overwrites the handle without deleting the old program, so it suits a first compile or one after
// the context was lost.
bool ShaderProgram::compile() {
    handle_ = Renderer::shared().createProgram(vertexSource_, fragmentSource_, attributes_);
    return handle_ != 0;
}

}  // namespace engine
