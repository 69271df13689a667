// The X error handler and the DestroyNotify check behind X11WindowWatch.
#include "app/x11_window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("could not start SDL video: ") + SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    x11_ = driver != nullptr && std::strcmp(driver, "x11") == 0;
    if (x11_) {
        drawableLost = false;
        XSetErrorHandler(recordError);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
}

X11WindowWatch::~X11WindowWatch() {
    if (x11_) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
        if (display_ != nullptr) {
            // SDL swaps handlers while it tears the window down; the replies to that come in here, to ours.
            XSetErrorHandler(recordError);
            XSync(static_cast<Display*>(display_), False);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void X11WindowWatch::watch(SDL_Window* window) {
    if (!x11_) {
        return;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        window_ = info.info.x11.window;
    }
}

std::optional<std::pair<int, int>> X11WindowWatch::windowSize() const {
    if (display_ == nullptr || drawableLost) {
        return std::nullopt;
    }
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (XGetGeometry(static_cast<Display*>(display_), window_, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

bool X11WindowWatch::windowLost(const SDL_Event& event) const {
    if (!x11_ || event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    return event.syswm.msg->msg.x11.event.type == DestroyNotify;
}

bool X11WindowWatch::windowLost() const {
    return x11_ && drawableLost;
}

} // namespace tw::app
