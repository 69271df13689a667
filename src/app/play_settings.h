// The user settings the windowed game reads while it runs: speed, screen, sound and input.
#pragma once

#include "app/store/store_state.h"
#include "engine/frame_timing.h"
#include "engine/input/input_settings.h"
#include "render/colour/sprite_sheet.h"
#include "render/items/render_context.h"
#include "render/screen/upscale.h"
#include "world_state/room_entry.h"

#include <string>

namespace tw::app {

struct PlaySettings {
    /// `gameSpeed`.
    double gameSpeed = defaultGameSpeed;
    /// `displaySettings.emulatedResolution`; empty means the device's default ("handheld" on phones, else
    /// "zxSpectrum").
    std::string emulatedResolution;
    /// `displaySettings.crtFilter`: only its effect on the largest upscale is applied here.
    bool crtFilter = false;
    /// `onScreenControls` (on by default on phones and tablets) and `showFps`.
    bool onScreenControls = false;
    bool showFps = false;
    /// `displaySettings.sprites`.
    render::SpriteOption spriteOption;
    render::DeviceType deviceType = render::DeviceType::desktop;
    /// `soundSettings.mute` and `soundSettings.roomEntryTunes`.
    bool soundMuted = false;
    RoomEntryTunes roomEntryTunes = RoomEntryTunes::sparse;
    /// `soundSettings.noFootsteps`.
    bool noFootsteps = false;
    InputSettings input;
    /// The `displaySettings` debugging aids, while cheats are on; all off otherwise.
    render::DebugDrawing debug;
};

/// The emulated resolution in force: the setting, or the device's default when it is empty.
std::string emulatedResolutionFor(const PlaySettings& settings);

/// The settings in force for this run: `runSettings` (options of this run only, in the shape of the settings
/// record) over the store's effective settings.
PlaySettings playSettingsFrom(const store::RootState& state, const Json& runSettings);

} // namespace tw::app
