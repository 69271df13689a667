// Survives the game window being destroyed by another X client (a window manager's kill, `xdotool windowclose`):
// the game ends as when the window is closed, instead of Xlib ending the process on the first error.
#pragma once

#include <optional>
#include <utility>

struct SDL_Window;
union SDL_Event;

namespace tw::app {

/// Holds SDL's video subsystem for as long as it lives, so that it outlives the window it watches: the errors
/// of destroying a window that is already gone are collected before SDL hands X errors back to Xlib's default
/// handler (which exits).
class X11WindowWatch {
public:
    /// Starts SDL video. On its X11 driver, X errors go to this watch instead of Xlib's default handler and SDL
    /// passes on the window system's own events. Throws with SDL's reason when video cannot start.
    X11WindowWatch();
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    /// The window whose X display is synchronised before video stops.
    void watch(SDL_Window* window);

    /// The watched window's size as the X server has it; nothing off X11 or when it cannot be asked.
    std::optional<std::pair<int, int>> windowSize() const;

    /// True for the event of a window of ours being destroyed.
    bool windowLost(const SDL_Event& event) const;
    /// True after an X error about a window or drawable (what drawing to a destroyed window gives).
    bool windowLost() const;

private:
    bool x11_ = false;
    void* display_ = nullptr;
    unsigned long window_ = 0;
};

} // namespace tw::app
