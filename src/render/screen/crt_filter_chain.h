// The cathode-ray look over the whole stage: its nine passes with their constants, and the time that moves its
// noise.
#pragma once

#include "render/gfx/filters.h"
#include "render/screen/upscale.h"

#include <memory>
#include <vector>

namespace tw::render {

/// The passes in order for the CRT setting and the upscale (U = the engine upscale): colour adjustment, noise,
/// scanlines U high, a phosphor mask 1.1 U wide, bloom, vignette, curvature, a raised black point and a last
/// colour adjustment. Empty when `crtFilter` is off.
std::vector<gfx::ShaderFilter> crtFilterChain(bool crtFilter, const Upscale& upscale);

/// The chain as filters to hang on the stage, with the noise's clock.
class CrtScreen {
public:
    CrtScreen(bool crtFilter, const Upscale& upscale);

    bool on() const { return !filters_.empty(); }
    const std::vector<std::shared_ptr<const gfx::Filter>>& filters() const { return filters_; }

    /// Moves the noise to `ms` since the chain was made.
    void setTimeMs(double ms);
    void advance(double frameMs) { setTimeMs(timeMs_ + frameMs); }

private:
    std::vector<std::shared_ptr<const gfx::Filter>> filters_;
    /// The noise pass, which the chain shares with `filters_`.
    std::shared_ptr<gfx::Filter> noise_;
    double timeMs_ = 0;
};

} // namespace tw::render
