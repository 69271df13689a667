// Texture upload with premultiplied alpha, framebuffer objects and readback.
#include "render/gfx/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tw::gfx {

namespace {

// Carries pixels to the GPU and back: uploads multiply colour by alpha unless the mode is raw, and
// readFramebuffer divides it out again. Both Texture constructors go through allocate, and
// RenderTexture hangs a framebuffer on such a texture. The calls need a current GL context and
// change its bindings, so callers must bind again what they rely on.
std::vector<std::uint8_t> premultiplied(const Image& image) {
    std::vector<std::uint8_t> pixels = image.pixels;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: 100 at alpha 127 gives 12827 / 255 = 50, where plain
            // division gives 49.
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * a + 127) / 255);
        }
    }
    return pixels;
}

} // namespace

Texture::Texture(const Image& image, AlphaMode mode) : width_(image.width), height_(image.height) {
    if (mode == AlphaMode::premultiply) {
        // The temporary pixels live until allocate returns, by which time GL has copied them.
        allocate(premultiplied(image).data());
    } else {
        allocate(image.pixels.data());
    }
}

Texture::Texture(int width, int height) : width_(width), height_(height) {
    allocate(nullptr);
}

void Texture::allocate(const void* pixels) {
    // Checked before a name is generated, so this throw leaves nothing to delete.
    if (width_ <= 0 || height_ <= 0) {
        throw std::invalid_argument("a texture needs a positive size, not " + std::to_string(width_) + " x " +
                                    std::to_string(height_));
    }
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    // Image rows have no padding. Under an alignment of 8, a 3 pixel row of 12 bytes would be read
    // as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        // The destructor does not run when a constructor throws, so the name is deleted here.
        glDeleteTextures(1, &name_);
        throw std::runtime_error("could not create a " + std::to_string(width_) + " x " + std::to_string(height_) +
                                 " texture");
    }
}

Texture::~Texture() {
    glDeleteTextures(1, &name_);
}

RenderTexture::RenderTexture(int width, int height) : texture_(std::make_shared<Texture>(width, height)) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glName(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves framebuffer 0 bound, not the one bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Deleted by hand for the same reason, while texture_ is a finished member and releases
        // itself.
        glDeleteFramebuffers(1, &framebuffer_);
        throw std::runtime_error("render target incomplete (status " + std::to_string(status) + ")");
    }
}

RenderTexture::~RenderTexture() {
    glDeleteFramebuffers(1, &framebuffer_);
}

Image RenderTexture::read() const {
    return readFramebuffer(framebuffer_, width(), height(), false);
}

Image readFramebuffer(std::uint32_t framebuffer, int width, int height, bool bottomUp) {
    Image image(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    if (bottomUp) {
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the
        // middle one stays.
        for (int y = 0; y < height / 2; ++y) {
            std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                             image.pixels.begin() + (height - 1 - y) * row);
        }
    }
    // Everything is drawn premultiplied; callers get straight alpha.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        // Alpha 0 would divide by zero and 255 needs no change, so both are skipped.
        for (std::size_t c = 0; c < 3 && a > 0 && a < 255; ++c) {
            // Adding a / 2 rounds, and the cap stops a colour above its alpha from wrapping: 101
            // at alpha 100 gives 258, stored as 255. Eight bits lose detail, so 200 stored as 100
            // at alpha 128 comes back as 199.
            image.pixels[i + c] = static_cast<std::uint8_t>(std::min(255u, (image.pixels[i + c] * 255 + a / 2) / a));
        }
    }
    return image;
}

} // namespace tw::gfx
