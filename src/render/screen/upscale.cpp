// The upscale computation and the stage layout it implies.
#include "render/screen/upscale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace tw::render {

namespace {
// Turns the window size, pixel ratio and chosen resolution into a whole-number upscale, then into
// a stage layout. The upscale is split in two: the engine draws up to the canvas limit, and CSS
// scaling supplies the rest. Portrait areas on non-desktop devices are computed as landscape and
// turned back by stageLayout.
constexpr std::array<EmulatedResolution, 5> resolutions{{
    {"amigaHiResPal", "Amiga Hi-Res PAL", 640, 512},
    {"classicMac", "Classic Mac", 512, 384},
    {"amigaLowResPal", "Amiga Lo-Res PAL", 320, 256},
    {"zxSpectrum", "ZX Spectrum", 256, 192},
    {"handheld", "Handheld", 256, 141},
}};
} // namespace

std::optional<EmulatedResolution> findEmulatedResolution(std::string_view key) {
    for (const EmulatedResolution& resolution : resolutions) {
        if (resolution.key == key) {
            return resolution;
        }
    }
    return std::nullopt;
}

double maximumCanvasUpscale(bool crtFilter) {
    return crtFilter ? 6 : 8;
}

Upscale computeUpscale(const UpscaleInput& input) {
    const auto resolution = findEmulatedResolution(input.emulatedResolutionName);
    if (!resolution) {
        throw std::invalid_argument("unknown emulated resolution \"" + std::string(input.emulatedResolutionName) +
                                    "\"");
    }
    Upscale result;
    Xy area = input.renderAreaSize;
    if (input.deviceType != DeviceType::desktop && area.y > area.x) {
        std::swap(area.x, area.y);
        result.rotate90 = true;
    }
    const double ratio = input.devicePixelRatio;
    const Xy device{area.x * ratio, area.y * ratio};
    // The tighter axis decides, and 1 is the least. An area of 1920 by 1080 at ratio 2 with a 256
    // by 192 resolution gives 11; with a limit of 8 the engine takes 8 and CSS 0.6875, for a
    // screen of 349 by 196.
    const double d = std::max(std::floor(std::min(device.x / resolution->width, device.y / resolution->height)), 1.0);
    result.gameEngineUpscale = std::min(input.maximumCanvasUpscale, d);
    result.cssUpscale = d / result.gameEngineUpscale / ratio;
    result.gameEngineScreenSize = {std::floor(device.x / d), std::floor(device.y / d)};
    result.canvasSize = {std::ceil(area.x / result.cssUpscale), std::ceil(area.y / result.cssUpscale)};
    return result;
}

double totalUpscale(const Upscale& upscale) {
    return upscale.cssUpscale * upscale.gameEngineUpscale;
}

StageLayout stageLayout(const Upscale& upscale) {
    StageLayout layout;
    layout.scale = upscale.gameEngineUpscale;
    layout.surfaceSize = upscale.canvasSize;
    if (upscale.rotate90) {
        layout.rotation = std::numbers::pi / 2;
        // The quarter turn about the origin leaves the picture left of x = 0, so it is moved right
        // by its scaled height.
        layout.position = {upscale.gameEngineScreenSize.y * upscale.gameEngineUpscale, 0};
        layout.surfaceSize = {upscale.canvasSize.y, upscale.canvasSize.x};
    }
    return layout;
}

} // namespace tw::render
