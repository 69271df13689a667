// The drawing commands' hidden window.
#include "cli/render_target.h"

#include "cli/commands.h"

#include <string>

namespace tw::cli {

// Looks up the resolution by name and opens a hidden GL window of that size times the upscale.
// Both arguments are checked first, so a bad one throws before any window exists. A 256 x 192
// resolution at upscale 3, for example, gives a window of 768 x 576.
RenderTarget hiddenRenderTarget(std::string_view resolutionName, int upscale) {
    const auto resolution = render::findEmulatedResolution(resolutionName);
    if (!resolution) {
        throw UsageError("unknown resolution \"" + std::string(resolutionName) + "\"");
    }
    // Beyond this the picture outgrows what a GL texture holds.
    constexpr int largestUpscale = 16;
    if (upscale < 1 || upscale > largestUpscale) {
        throw UsageError("--upscale must be from 1 to " + std::to_string(largestUpscale));
    }
    const int width = static_cast<int>(resolution->width) * upscale;
    const int height = static_cast<int>(resolution->height) * upscale;
    return {*resolution,
            std::make_unique<gfx::GlContext>(gfx::GlContextOptions{
                .title = "TibbitWendle render", .width = width, .height = height, .hidden = true, .vsync = false})};
}

} // namespace tw::cli
