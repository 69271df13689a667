// The X error handler and the DestroyNotify check behind X11WindowWatch.
#include "app/x11_window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>

namespace tw::app {

namespace {

// Xlib's handler is one per process and a plain function, so what it learns is kept here.
std::atomic<bool> drawableLost{false};

int recordError(Display* /*display*/, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        drawableLost = true;
    }
    return 0;
}

} // namespace

X11WindowWatch::X11WindowWatch() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return;
    }
    active_ = true;
    drawableLost = false;
    XSetErrorHandler(recordError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// The handler stays for the rest of the process: the window itself is destroyed after this watch, and on a
// window destroyed from outside that too is an X error.
X11WindowWatch::~X11WindowWatch() {
    if (active_) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    }
}

bool X11WindowWatch::windowLost(const SDL_Event& event) const {
    if (!active_ || event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    return event.syswm.msg->msg.x11.event.type == DestroyNotify;
}

bool X11WindowWatch::windowLost() const {
    return active_ && drawableLost;
}

} // namespace tw::app
