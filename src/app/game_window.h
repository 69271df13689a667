// The game's one window: an SDL window with its OpenGL ES context, its sizes, and full screen on and off.
#pragma once

#include "app/x11_window_watch.h"
#include "campaign/geometry.h"
#include "render/gfx/gl_context.h"

#include <string>

namespace tw::app {

struct GameWindowOptions {
    std::string title = "TIBBITWENDLE";
    /// Logical pixels.
    int width = 800;
    int height = 600;
    bool fullScreen = false;
    bool vsync = true;
};

class GameWindow {
public:
    /// Opens the window, resizable. Throws with SDL's reason when it cannot.
    explicit GameWindow(const GameWindowOptions& options);

    gfx::GlContext& context() { return context_; }
    SDL_Window* sdlWindow() const { return context_.window(); }

    /// The window's inside in logical pixels.
    Xy size() const;
    /// The drawing surface in device pixels.
    Xy drawableSize() const;
    /// Device pixels per logical pixel (1 when the window has no size).
    double devicePixelRatio() const;

    /// The display's refresh interval in milliseconds (that of 60 Hz when the display does not say).
    double refreshIntervalMs() const;

    /// After any size or mode change: the sizes are taken from the window system where SDL's may be stale (X11
    /// keeps the window at its size when the window manager refuses full screen; SDL reports the screen's).
    void refreshSize();

    bool fullScreen() const;
    /// Full screen at the desktop's resolution, or back to a window. A refusal by the window system is
    /// reported on the console and changes nothing.
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!fullScreen()); }

    /// Tells when the window was destroyed from outside.
    const X11WindowWatch& watch() const { return watch_; }

private:
    /// Made before the context and gone after it.
    X11WindowWatch watch_;
    gfx::GlContext context_;
    /// The window's real size in pixels where the window system told it (X11 has no separate device pixels).
    std::optional<std::pair<int, int>> realSize_;
};

} // namespace tw::app
