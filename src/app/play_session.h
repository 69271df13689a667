// A game played in the window: SDL events into the input, the engine's frame, the room drawn and heard.
#pragma once

#include "app/game_sound.h"
#include "app/game_window.h"
#include "app/input/sdl_input_source.h"
#include "app/play_settings.h"
#include "app/room_view.h"
#include "app/screen_placement.h"
#include "app/stage.h"
#include "audio/items/shown_room_sounds.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "render/gfx/renderer.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tw::app {

/// SDL's event and controller subsystems for as long as the session lives. SDL turns SIGINT and SIGTERM into
/// a quit event here.
class SdlEventSystems {
public:
    SdlEventSystems();
    ~SdlEventSystems();
    SdlEventSystems(const SdlEventSystems&) = delete;
    SdlEventSystems& operator=(const SdlEventSystems&) = delete;

private:
    bool controllers_ = false;
};

struct PlaySessionOptions {
    PlaySettings settings;
    /// Start the first character in this room instead of its own (the cheats' level select).
    std::optional<std::string> startRoomId;
    bool playAsWendle = false;
    GameWindowOptions window;
    /// Sound through SDL's default output; otherwise through a device that plays nothing, as headless runs do.
    bool soundDevice = true;
    RoomViewFactory roomViews;
};

class PlaySession {
public:
    /// Opens the window, starts the sound and the game. Throws, with the cause, when any of them cannot start.
    PlaySession(std::shared_ptr<const Campaign> campaign, PlaySessionOptions options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// One displayed frame after `elapsedRealMs` of real time: events, input, the engine's frame, drawing.
    /// False, doing nothing else, once the window was closed or the process asked to quit.
    bool frame(double elapsedRealMs);

    /// Frames at the display's pace until the window is closed, or `frameLimit` frames have run. Each frame
    /// counts the real time since the previous one, or `fixedFrameMs` when given (for scripted runs).
    void run(std::optional<int> frameLimit = std::nullopt, std::optional<double> fixedFrameMs = std::nullopt);

    /// The last frame's picture as the window shows it, drawn again into the back buffer and read back.
    gfx::Image screenshot();

    /// The "first-gameplay" mark: when the first frame of play was handed to the window, in milliseconds since
    /// the Unix epoch; nothing before that.
    std::optional<double> firstGameplayMark() const { return firstGameplayMark_; }

    /// A failure inside a frame stops the game (it is reported on the console); the window stays until closed.
    bool failed() const { return failed_; }

    GameApi& game() { return *game_; }
    GameWindow& window() { return window_; }
    gfx::Renderer& renderer() { return renderer_; }
    GameSound& sound() { return *sound_; }
    InputStateTracker& inputStateTracker() { return tracker_; }
    const ScreenPlacement& placement() const { return placement_; }
    /// Where whole-frame filters go (Stage::setFrameFilters).
    Stage& stage() { return stage_; }

private:
    void pumpEvents();
    /// F11 and Alt+Enter switch full screen; the game does not see them.
    bool fullScreenShortcut(const SDL_Event& event);
    void drawFrame(const FrameResult& result);
    void report(const std::exception& error);

    PlaySessionOptions options_;
    SdlEventSystems events_;
    GameWindow window_;
    gfx::Renderer renderer_;
    std::unique_ptr<GameSound> sound_;
    SdlInputSource input_;
    InputStateTracker tracker_;
    IgnoredGameEvents gameEvents_;
    std::unique_ptr<GameApi> game_;
    audio::ShownRoomSounds roomSounds_;

    Stage stage_;
    /// The window and drawable sizes the placement was made for.
    std::optional<std::pair<Xy, Xy>> placedFor_;
    ScreenPlacement placement_;
    /// What the view was built for; holding the room keeps its address from being reused by a new one.
    std::shared_ptr<RoomState> viewRoom_;
    std::unique_ptr<RoomView> view_;
    render::Upscale viewUpscale_;
    bool viewPaused_ = false;

    double clockMs_ = 0;
    std::optional<double> firstGameplayMark_;
    bool quit_ = false;
    bool failed_ = false;
};

} // namespace tw::app
