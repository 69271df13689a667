// The CRT chain's passes and constants.
#include "render/screen/crt_filter_chain.h"

#include "render/gfx/crt_filters.h"

namespace tw::render {

// Builds the CRT look as an ordered list of shader passes and wraps them as shared filters whose
// noise can be re-timed afterwards. The constructor turns each pass into a filter and keeps a
// second, writable pointer to the first one with a `uTimeMs` uniform. Setting the time writes
// through that pointer, so filters already handed out see it. With the setting off there are no
// filters, and only the stored time moves.
std::vector<gfx::ShaderFilter> crtFilterChain(bool crtFilter, const Upscale& upscale) {
    if (!crtFilter) {
        return {};
    }
    const double u = upscale.gameEngineUpscale;
    // The first pass darkens so that the mask and scanlines have room; the last brings it back (1.2 / 0.8).
    return {
        gfx::colourAdjustmentFilter({.gamma = 1, .saturation = 1, .brightness = 0.8}),
        gfx::noiseFilter({.intensity = 0.03, .framesPerSecond = 29.97, .scale = 5}),
        gfx::scanlinesFilter({.pixelHeight = u, .gapBrightness = 0.5}),
        gfx::phosphorMaskFilter({.pixelWidth = 1.1 * u, .maskBrightness = 0.6, .samples = 2, .transitionWidth = 0.2}),
        gfx::bloomFilter({.radius = u / 6, .cutOff = 0.8, .intensity = 0.1, .edgeBlur = 1}),
        gfx::vignetteFilter({.intensity = 0.4, .radius = 0.7}),
        gfx::curvatureFilter({.x = 0.13, .y = 0.12, .multisampling = true}),
        gfx::raiseBlackPointFilter({.blackPoint = 0.03}),
        gfx::colourAdjustmentFilter({.gamma = 1.1, .saturation = 1.35, .brightness = 1.2 / 0.8})};
}

CrtScreen::CrtScreen(bool crtFilter, const Upscale& upscale) {
    for (gfx::ShaderFilter& pass : crtFilterChain(crtFilter, upscale)) {
        auto filter = std::make_shared<gfx::Filter>(std::move(pass));
        // Kept before the push because `filters_` holds pointers to const, through which the time
        // could not be written.
        if (!noise_ && std::get<gfx::ShaderFilter>(*filter).uniforms.contains("uTimeMs")) {
            noise_ = filter;
        }
        filters_.push_back(std::move(filter));
    }
}

void CrtScreen::setTimeMs(double ms) {
    timeMs_ = ms;
    if (noise_) {
        gfx::setNoiseTime(std::get<gfx::ShaderFilter>(*noise_), ms);
    }
}

} // namespace tw::render
