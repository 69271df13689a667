// Comparing rendered images with expected ones within a per-pixel tolerance, for every drawing test.
#pragma once

#include "render/gfx/image.h"

#include <filesystem>
#include <string>

namespace tw::testing {

struct ImageDifference {
    bool sizesMatch = true;
    int differingPixels = 0;
    /// The largest difference on any channel of any pixel.
    int largestDifference = 0;
    /// Red where a pixel differs beyond the tolerance, the expected image dimmed elsewhere.
    gfx::Image differenceImage;
};

/// Compares channel by channel; a pixel differs when any channel is off by more than `tolerance`.
ImageDifference compareImages(const gfx::Image& expected, const gfx::Image& actual, int tolerance);

/// Empty when `actual` matches the PNG at `expectedPath` within the tolerance; otherwise a description, with
/// `<name>.actual.png` and `<name>.diff.png` written to TW_GOLDEN_OUTPUT_DIR (default: "tw-golden-output" in
/// the system's temporary directory). With TW_UPDATE_GOLDEN=1 the expected file is
/// rewritten from `actual` instead and the result is empty.
std::string matchGoldenImage(const std::filesystem::path& expectedPath, const gfx::Image& actual, int tolerance = 2);

} // namespace tw::testing
