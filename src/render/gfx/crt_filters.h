// The programs of the cathode-ray look: colour adjustment, noise, scanlines, phosphor mask, bloom, vignette,
// curvature and a raised black point, each a whole-picture fragment stage with its parameters.
#pragma once

#include "render/gfx/filters.h"

namespace tw::gfx {

// Each filter reads an opaque picture (the stage drawn over black) and writes an opaque one; the visible area is
// the whole input, and coordinates in it run from 0 to 1.

struct ColourAdjustment {
    double gamma = 1;
    double saturation = 1;
    double brightness = 1;
};
ShaderFilter colourAdjustmentFilter(const ColourAdjustment& parameters);

struct Noise {
    double intensity = 0.04;
    double framesPerSecond = 30;
    double scale = 6;
};
/// The noise moves with time: set its `uTimeMs` uniform (ms since the filter was made) with `setNoiseTime`.
ShaderFilter noiseFilter(const Noise& parameters);
void setNoiseTime(ShaderFilter& noise, double ms);

struct Scanlines {
    /// Output pixels per scanline.
    double pixelHeight = 4;
    double gapBrightness = 0.7;
};
ShaderFilter scanlinesFilter(const Scanlines& parameters);

struct PhosphorMask {
    /// Output pixels per red-green-blue triad.
    double pixelWidth = 4;
    double maskBrightness = 0.7;
    int samples = 4;
    double transitionWidth = 0.3;
};
ShaderFilter phosphorMaskFilter(const PhosphorMask& parameters);

struct Bloom {
    /// In texels.
    double radius = 1.2;
    double cutOff = 0.88;
    double intensity = 0.14;
    double edgeBlur = 0.5;
};
ShaderFilter bloomFilter(const Bloom& parameters);

struct Vignette {
    double intensity = 0.4;
    double radius = 0.8;
};
ShaderFilter vignetteFilter(const Vignette& parameters);

struct Curvature {
    double x = 0.15;
    double y = 0.15;
    bool multisampling = true;
};
ShaderFilter curvatureFilter(const Curvature& parameters);

struct RaiseBlackPoint {
    double blackPoint = 0.04;
};
ShaderFilter raiseBlackPointFilter(const RaiseBlackPoint& parameters);

} // namespace tw::gfx
