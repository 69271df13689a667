// Rendering patches and tunes into finished sample buffers: mixed, looped round their seam and normalised.
#pragma once

#include "patch.h"
#include "tune.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw::sound {

/// Every sound peaks here: -3 dBFS.
inline constexpr double peakLevel = 0.7079457843841379;

/// Steady sounds (drones, square tones) would sound far louder than clicks at the same peak, so a sound whose
/// loudest 400 ms is above this RMS level is turned down to it, leaving its peak a little under the peak level.
inline constexpr double loudnessCeiling = 0.35481338923357547;

/// A looping file carries this much of the loop's end before its start and of its start after its end, so a
/// player looping between this margin from each end joins the loop exactly.
inline constexpr std::size_t loopMarginFrames = 960;

struct RenderedSound {
    std::vector<float> samples;
    bool loops = false;
    std::size_t loopStart = 0;
    std::size_t loopEnd = 0;
};

/// The RMS of the loudest 400 ms of `samples` (or of all of them when shorter): a plain stand-in for short-term
/// loudness that is enough to keep effects at even levels.
double loudestWindowRms(const std::vector<float>& samples);

/// Renders a patch. `seed` varies the noise between sounds while keeping each render the same every time.
RenderedSound renderPatch(const Patch& patch, std::uint32_t seed);

RenderedSound renderTune(const Tune& tune, std::uint32_t seed);

} // namespace tw::sound
