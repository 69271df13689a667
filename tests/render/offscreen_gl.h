// A hidden GL context and renderer for drawing tests, shared by every test of a binary.
#pragma once

#include "render/gfx/gl_context.h"
#include "render/gfx/renderer.h"

namespace tw::testing {

/// Made on first use at the given size and kept until the process ends. The GL driver keeps a few start-up
/// allocations for the life of the process; they are hidden from the leak checker so that sanitizer builds
/// report only our own leaks.
class OffscreenGl {
public:
    static OffscreenGl& instance(int width = 32, int height = 32);

    gfx::GlContext& context() { return context_; }
    gfx::Renderer& renderer() { return renderer_; }

private:
    OffscreenGl(int width, int height);
    gfx::GlContext context_;
    gfx::Renderer renderer_;
};

/// For tests that draw through the program's own commands in their process, each command with a hidden window
/// of its own: SDL's offscreen video and software GL (unless the environment chose others), and the shared
/// context made, so that the video system and the GL driver stay loaded from one window to the next.
void startOffscreenDrawing();

} // namespace tw::testing
