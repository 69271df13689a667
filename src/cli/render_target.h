// The hidden window the drawing commands render into: the emulated resolution times the upscale.
#pragma once

#include "render/gfx/gl_context.h"
#include "render/screen/upscale.h"

#include <memory>
#include <string_view>

namespace tw::cli {

struct RenderTarget {
    render::EmulatedResolution resolution;
    std::unique_ptr<gfx::GlContext> context;
};

/// Throws a usage error for an unknown resolution or an upscale outside 1 to 16.
RenderTarget hiddenRenderTarget(std::string_view resolutionName, int upscale);

} // namespace tw::cli
