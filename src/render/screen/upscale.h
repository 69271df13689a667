// Screen scaling: the whole-number upscale of the emulated resolution to the window, and the portrait layout
// that turns the picture by 90 degrees.
#pragma once

#include "campaign/geometry.h"

#include <optional>
#include <string_view>

namespace tw::render {

struct EmulatedResolution {
    std::string_view key;
    std::string_view name;
    double width = 0;
    double height = 0;
};

/// Nothing for an unknown key.
std::optional<EmulatedResolution> findEmulatedResolution(std::string_view key);

enum class DeviceType { desktop, tablet, mobile };

struct UpscaleInput {
    Xy renderAreaSize;
    std::string_view emulatedResolutionName;
    double devicePixelRatio = 1;
    DeviceType deviceType = DeviceType::desktop;
    /// 6 with the CRT filter on, 8 otherwise.
    double maximumCanvasUpscale = 8;
};

struct Upscale {
    double gameEngineUpscale = 1;
    double cssUpscale = 1;
    Xy gameEngineScreenSize;
    Xy canvasSize;
    bool rotate90 = false;
    friend bool operator==(const Upscale&, const Upscale&) = default;
};

/// The maximum canvas upscale for a CRT filter setting.
double maximumCanvasUpscale(bool crtFilter);

/// Throws "unknown emulated resolution ..." for a key that is not one of the five.
Upscale computeUpscale(const UpscaleInput& input);

double totalUpscale(const Upscale& upscale);

/// How the main container sits on the surface: scaled by the engine upscale, and with rotate90 turned by a
/// quarter turn and moved right by the screen height, on a surface with width and height swapped.
struct StageLayout {
    double scale = 1;
    double rotation = 0;
    Xy position;
    Xy surfaceSize;
};

StageLayout stageLayout(const Upscale& upscale);

} // namespace tw::render
