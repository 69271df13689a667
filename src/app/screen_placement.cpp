// The upscale of the emulated resolution to the window, and the centring of the result.
#include "app/screen_placement.h"

#include <cmath>

namespace tw::app {

std::string emulatedResolutionFor(const PlaySettings& settings) {
    if (!settings.emulatedResolution.empty()) {
        return settings.emulatedResolution;
    }
    return settings.deviceType == render::DeviceType::mobile ? "handheld" : "zxSpectrum";
}

ScreenPlacement placeScreen(const Xy& windowSize, const Xy& drawableSize, const PlaySettings& settings) {
    const std::string resolution = emulatedResolutionFor(settings);
    const double ratio = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0;
    ScreenPlacement placement;
    placement.upscale =
        render::computeUpscale({.renderAreaSize = windowSize,
                                .emulatedResolutionName = resolution,
                                .devicePixelRatio = ratio,
                                .deviceType = settings.deviceType,
                                .maximumCanvasUpscale = render::maximumCanvasUpscale(settings.crtFilter)});
    const render::Upscale& upscale = placement.upscale;
    const render::StageLayout layout = render::stageLayout(upscale);

    // The stage holds whole game pixels only; the part of the window less than one game pixel wide that is
    // left over is shared out as a border on both sides.
    const double engine = upscale.gameEngineUpscale;
    const Xy screen = upscale.gameEngineScreenSize;
    placement.stageWidth = static_cast<int>((upscale.rotate90 ? screen.y : screen.x) * engine);
    placement.stageHeight = static_cast<int>((upscale.rotate90 ? screen.x : screen.y) * engine);
    // The layout turns by quarter turns only; exact entries keep game pixels on whole stage pixels.
    const double cosine = std::round(std::cos(layout.rotation));
    const double sine = std::round(std::sin(layout.rotation));
    placement.gameToStage = {cosine * layout.scale, sine * layout.scale, -sine * layout.scale,
                             cosine * layout.scale, layout.position.x,   layout.position.y};
    placement.sceneWidth = static_cast<int>(upscale.rotate90 ? screen.y : screen.x);
    placement.sceneHeight = static_cast<int>(upscale.rotate90 ? screen.x : screen.y);
    placement.gameToScene = {cosine, sine, -sine, cosine, layout.position.x / engine, layout.position.y / engine};
    placement.displayScale = upscale.cssUpscale * ratio;
    placement.offset = {std::floor((drawableSize.x - placement.stageWidth * placement.displayScale) / 2),
                        std::floor((drawableSize.y - placement.stageHeight * placement.displayScale) / 2)};
    return placement;
}

} // namespace tw::app
