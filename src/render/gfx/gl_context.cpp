// SDL video start-up, window and GLES context creation.
#include "render/gfx/gl_context.h"

#include <SDL.h>

#include <stdexcept>

namespace tw::gfx {

namespace {
// Opens SDL's video system, a window and its ES 3.0 context in that order, and closes them in
// reverse. Each step needs the one before it, so the constructor undoes the earlier steps by hand
// when a later one fails, then throws with SDL's error text. The remaining methods work on the
// window and context it leaves behind.
[[noreturn]] void failWithSdlError(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}
} // namespace

GlContext::GlContext(const GlContextOptions& options) {
    // A hidden context needs no display: without one, SDL's offscreen driver serves.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 &&
        (!options.hidden || SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen") == SDL_FALSE ||
         SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)) {
        failWithSdlError("could not start the video system");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // On X11, OpenGL ES goes through EGL rather than GLX. Mesa's GLX software path reads a window's size without
    // checking that the window still exists: a window destroyed by another client (a window manager's kill,
    // `xdotool windowclose`) hands it garbage sizes mid-frame, and its rasteriser threads crash. Its EGL path
    // takes a gone window as 0 x 0. A hint from the environment still decides; without EGL, GLX serves.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_ && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_DEFAULT);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
    }
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        failWithSdlError("could not open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        failWithSdlError("could not create an OpenGL ES 3.0 context");
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

GlContext::~GlContext() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlContext::drawableWidth() const {
    if (drawableSize_) {
        return drawableSize_->first;
    }
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int GlContext::drawableHeight() const {
    if (drawableSize_) {
        return drawableSize_->second;
    }
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

void GlContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        failWithSdlError("could not make the OpenGL ES context current");
    }
}

void GlContext::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

} // namespace tw::gfx
