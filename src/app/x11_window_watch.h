// Survives the game window being destroyed by another X client (a window manager's kill, `xdotool windowclose`):
// the session ends as when the window is closed, instead of Xlib ending the process on the first error.
#pragma once

union SDL_Event;

namespace tw::app {

class X11WindowWatch {
public:
    /// On SDL's X11 driver: hands X errors to this watch instead of Xlib's default handler (which exits), and
    /// asks SDL for the window system's own events. Does nothing under other drivers.
    X11WindowWatch();
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    /// True for the event of a window of ours being destroyed, and after any X error about a window or drawable
    /// (what drawing to a destroyed window gives).
    bool windowLost(const SDL_Event& event) const;
    bool windowLost() const;

private:
    bool active_ = false;
};

} // namespace tw::app
