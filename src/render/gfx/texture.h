// GPU textures from RGBA pixels (sampled nearest-neighbour) and render targets that can be read back.
#pragma once

#include "render/gfx/image.h"

#include <cstdint>
#include <memory>

namespace tw::gfx {

enum class AlphaMode {
    /// Colour pixels: stored premultiplied, as everything is blended.
    premultiply,
    /// Data such as lookup tables: the bytes are stored as given.
    raw,
};

/// A GL texture. Needs the context current for its whole life.
class Texture {
public:
    Texture(const Image& image, AlphaMode mode = AlphaMode::premultiply);
    /// Transparent, for render targets.
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t glName() const { return name_; }

private:
    void allocate(const void* pixels);

    int width_ = 0;
    int height_ = 0;
    std::uint32_t name_ = 0;
};

/// A texture with a framebuffer, for render-to-texture.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    std::uint32_t framebuffer() const { return framebuffer_; }
    /// The pixels with straight alpha, rows top to bottom.
    Image read() const;

private:
    std::shared_ptr<Texture> texture_;
    std::uint32_t framebuffer_ = 0;
};

/// Reads the bound framebuffer's pixels (bottom-up in GL) into a top-down straight-alpha image.
Image readFramebuffer(std::uint32_t framebuffer, int width, int height, bool bottomUp);

} // namespace tw::gfx
