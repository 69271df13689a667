// The shared offscreen context, made with the driver's start-up allocations out of the leak checker's sight.
#include "offscreen_gl.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TW_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_LEAK_CHECKER 1
#endif
#endif

#ifdef TW_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace tw::testing {

OffscreenGl::OffscreenGl(int width, int height)
    : context_({.title = "TibbitWendle test", .width = width, .height = height, .hidden = true, .vsync = false}),
      renderer_(context_) {}

OffscreenGl& OffscreenGl::instance(int width, int height) {
#ifdef TW_LEAK_CHECKER
    __lsan_disable();
#endif
    // Only the first call constructs the object, so its width and height win and later arguments
    // are ignored. It is never deleted, so references to it stay valid until the process ends.
    static OffscreenGl* gl = new OffscreenGl(width, height);
#ifdef TW_LEAK_CHECKER
    __lsan_enable();
#endif
    return *gl;
}

void startOffscreenDrawing() {
    // The zero keeps a value already in the environment. Both variables must be set before
    // instance() makes the context.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    OffscreenGl::instance();
}

} // namespace tw::testing
