// The SDL window with its OpenGL ES 3.0 context; hidden for headless rendering under the offscreen driver.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct SDL_Window;

namespace tw::gfx {

struct GlContextOptions {
    std::string title = "TibbitWendle";
    int width = 256;
    int height = 192;
    /// Never shown: for rendering into textures and reading the result back.
    bool hidden = false;
    bool resizable = false;
    bool vsync = true;
};

/// One window and its context, current on the thread that made it. Throws with SDL's reason when the video
/// system, the window or the context cannot be created.
class GlContext {
public:
    explicit GlContext(const GlContextOptions& options);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    /// The default framebuffer's size in device pixels.
    /// The window's drawing surface in device pixels: SDL's figure, or the size the window system gave when it
    /// was set (SDL can be left believing a full-screen size the window never got).
    int drawableWidth() const;
    int drawableHeight() const;
    void setDrawableSize(std::optional<std::pair<int, int>> size) { drawableSize_ = size; }
    void makeCurrent();
    void swapBuffers();

private:
    SDL_Window* window_ = nullptr;
    std::optional<std::pair<int, int>> drawableSize_;
    void* context_ = nullptr;
};

} // namespace tw::gfx
