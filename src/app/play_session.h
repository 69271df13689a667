// A game played in the window: SDL events into the input, the store's global bindings, the game the store marks
// as running, the engine's frame, the room drawn and heard.
#pragma once

#include "app/cheats_button.h"
#include "app/frame_timing_stats.h"
#include "app/game_page.h"
#include "app/game_sound.h"
#include "app/game_window.h"
#include "app/input/sdl_input_source.h"
#include "app/menus/dialog_resources.h"
#include "app/menus/menu_layer.h"
#include "app/play_settings.h"
#include "app/room_view.h"
#include "app/screen_placement.h"
#include "app/stage.h"
#include "app/store/store.h"
#include "audio/interface_sounds.h"
#include "audio/items/shown_room_sounds.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "engine/input/scripted_input_source.h"
#include "engine/session_recording.h"
#include "render/gfx/renderer.h"
#include "render/hud/hud_renderer.h"
#include "render/screen/crt_filter_chain.h"
#include "render/text/bitmap_font.h"
#include "render/ui/software_pointer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    /// The campaigns, this run's own settings, the save operation and the start room.
    GamePageOptions game;
    /// Input from this script instead of the keyboard and controllers, through the same tracker.
    std::optional<std::vector<InputScriptStep>> inputScript;
    GameWindowOptions window;
    /// Sound through SDL's default output; otherwise through a device that plays nothing, as headless runs do.
    bool soundDevice = true;
    RoomViewFactory roomViews;
    /// The developer's `detailedFps` hook: the frame rate on, and every report written to the console as a table.
    bool detailedFps = false;
    /// Waits until persistence has written everything (before "Exit" ends the program); may be empty.
    std::function<void()> flushPersistence;
    /// Opens an address in the system's browser (the host refuses anything but web, mail and telephone).
    std::function<void(const std::string& url)> openUrl;
    /// The page path to start on (the launch parameter `page`); the game's page when absent.
    std::optional<std::string> pagePath;
    /// Records every frame's input and what the game was given, up to where the session's first game is replaced
    /// or rebuilt from a saved game (no replay could follow that); may be null.
    SessionRecorder* recorder = nullptr;
};

class PlaySession {
public:
    /// Opens the window, starts the sound, and starts the game when the store marks one as running. Throws,
    /// with the cause, when the window or the sound cannot start; a game that cannot start goes to the store's
    /// error capture.
    PlaySession(store::Store& store, PlaySessionOptions options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// One displayed frame after `elapsedRealMs` of real time: events, input, bindings, the engine's frame,
    /// drawing. False, doing nothing else, once the window was closed or the process asked to quit.
    bool frame(double elapsedRealMs);

    /// Frames at the display's pace until the window is closed, or `frameLimit` frames have run. Each frame
    /// counts the real time since the previous one, or `fixedFrameMs` when given (for scripted runs).
    void run(std::optional<int> frameLimit = std::nullopt, std::optional<double> fixedFrameMs = std::nullopt);

    /// Ends the run after this frame, as closing the window does.
    void requestQuit() { quit_ = true; }

    /// The last frame's picture as the window shows it, drawn again into the back buffer and read back.
    gfx::Image screenshot();

    /// The store shows the error dialog (a failure while starting the game or inside a frame).
    bool failed() const;

    /// The "first-gameplay" mark: when the first frame of play was handed to the window, in milliseconds since
    /// the Unix epoch; nothing before that.
    std::optional<double> firstGameplayMark() const { return firstGameplayMark_; }

    /// The running game; null when none runs.
    GameApi* game() { return page_.game(); }
    GamePage& page() { return page_; }
    store::Store& store() { return store_; }
    GameWindow& window() { return window_; }
    gfx::Renderer& renderer() { return renderer_; }
    GameSound& sound() { return *sound_; }
    InputStateTracker& inputStateTracker() { return tracker_; }
    const ScreenPlacement& placement() const { return placement_; }
    /// Where whole-frame filters go (Stage::setFrameFilters).
    Stage& stage() { return stage_; }
    /// The settings in force, as read from the store after its last change.
    const PlaySettings& settings() const { return settings_; }

    /// Plays a menu sound straight to the output (the store's menu-sound reaction calls it).
    void playMenuSound(const audio::SoundOptions& sound);

    /// The dialogs over the game.
    menus::MenuLayer& menus() { return *menus_; }

    /// The cheats panel's "lose and restore": everything drawn on the GPU for the game (the room view, the HUD,
    /// the CRT chain) is dropped, the window shows black, and 50 ms later it is all built again.
    void loseGlContext();
    /// The screen in game pixels, as the dialogs and the cheats button are laid out on it.
    Xy menuScreen() const;
    /// A point of the window in device pixels as a pixel of the game's scene; none while the stage has no size.
    std::optional<Xy> gamePixel(const Xy& device) const;
    /// The shown bounding box under the pointer while no dialog is open; null when none.
    const ItemInPlay* boxUnderPointer();
    /// Where the room's drawing is placed in the game's scene (its scroll); none without a room view.
    std::optional<gfx::Vec2> roomPosition() { return view_ ? std::optional(view_->graphics().position) : std::nullopt; }

private:
    void pumpEvents();
    /// While a dialog's text entry is focused: typing and its editing keys go to it; true when the event did.
    bool takenByTextEntry(const SDL_Event& event);
    /// Until an event arrives or the performance counter reaches `until`.
    void waitForEvent(std::uint64_t until);
    /// F11 and Alt+Enter switch full screen; the game does not see them.
    bool fullScreenShortcut(const SDL_Event& event);
    /// The window was hidden or minimised while a game runs: hold, and save.
    void leaveWindow();
    void readSettings();
    /// The store's sprite-sheet overrides into the sheets; one that cannot be used is reported and left out.
    void applySheetOverrides();
    /// Runs user-interface work; a failure is logged and shown in the error dialog.
    void userInterfaceBoundary(const std::function<void()>& work);
    void runGame(double elapsedRealMs);
    /// The frame for the recorder, before the game's frame reads the input; the recording stops at a new game.
    void recordFrame(double elapsedRealMs, const std::optional<FrameSettings>& gameSettings);
    void stopRecording(const std::string& why);
    void drawFrame(const FrameResult& result, double elapsedRealMs);
    void placeFrame();
    void updateHud(const FrameResult& result, const std::shared_ptr<RoomState>& room, double elapsedRealMs);
    /// What the frame would show, while it can stand still (the game paused or absent); nothing otherwise.
    std::optional<std::uint64_t> pictureKey(const FrameResult& result);
    void hudPointerEvent(const SDL_Event& event);
    double nowMs() const;
    /// The mouse for the dialogs and the software pointer.
    void pointerEvent(const SDL_Event& event);
    menus::MenuServices menuServices();
    /// One frame of the dialogs: their input, then their scene for drawing.
    void runMenus();
    /// The dialog and the pointer over the stage, in game pixels scaled to the window.
    void drawMenus();
    /// A click on a shown bounding box logs the item and, for a way into another room, goes there; true when
    /// the click was on one.
    bool boxTapped();
    /// Cheats on and a game loaded: the cheats button shows.
    bool cheatsButtonShown();
    /// A click on the cheats button opens or closes the panel; true when the click was the button's.
    bool cheatsButtonClicked(const std::optional<Xy>& pointer);

    store::Store& store_;
    PlaySessionOptions options_;
    PlaySettings settings_;
    bool settingsStale_ = true;
    bool overridesStale_ = false;
    int subscription_ = 0;
    SdlEventSystems events_;
    GameWindow window_;
    gfx::Renderer renderer_;
    std::unique_ptr<GameSound> sound_;
    audio::InterfaceSounds interfaceSounds_;
    SdlInputSource input_;
    std::unique_ptr<ScriptedInputSource> script_;
    InputStateTracker tracker_;
    GamePage page_;
    audio::ShownRoomSounds roomSounds_;

    Stage stage_;
    /// The window and drawable sizes, and the settings, the placement was made for.
    std::optional<std::tuple<Xy, Xy, std::string, bool>> placedFor_;
    ScreenPlacement placement_;
    /// What the view was built for; holding the room keeps its address from being reused by a new one.
    std::shared_ptr<RoomState> viewRoom_;
    const GameApi* viewGame_ = nullptr;
    std::unique_ptr<RoomView> view_;
    render::Upscale viewUpscale_;
    render::SpriteOption viewSprites_;
    double viewGameSpeed_ = 0;
    render::DebugDrawing viewDebug_;
    std::uint64_t viewOverrides_ = 0;
    bool viewPaused_ = false;
    /// Counts views built, so that a new view at an old one's address still gets a new HUD.
    int viewGeneration_ = 0;

    std::unique_ptr<render::CrtScreen> crt_;
    render::Upscale crtUpscale_;
    double crtStartMs_ = 0;
    std::unique_ptr<render::BitmapFont> font_;
    std::unique_ptr<render::HudRenderer> hud_;
    /// The view generation and settings the HUD was built for.
    std::optional<std::tuple<int, bool, bool, InputDirectionMode, bool>> hudFor_;
    FrameTimingStats timing_;
    std::optional<double> fps_;
    bool timingOn_ = false;

    menus::DialogResources dialogResources_;
    std::unique_ptr<menus::MenuLayer> menus_;
    ui::PointerActivity pointer_;
    /// Mouse input since the last frame, in device pixels.
    bool pointerMoved_ = false;
    bool clicked_ = false;
    /// Wheel notches towards the user since the last frame.
    double wheel_ = 0;
    /// Typing into the focused text entry since the last frame.
    std::vector<ui::EntryEdit> entryEdits_;
    bool pointerInWindow_ = false;
    gfx::Node pointerScene_;
    CheatsButton cheatsButton_;
    /// While the GPU context counts as lost: until this clock time.
    std::optional<double> contextLostUntil_;

    /// The rooms of the campaign last played, for the score shown after it ended.
    std::size_t lastCampaignRooms_ = 0;
    double clockMs_ = 0;
    /// Any event arrived in this frame (an exposed window, say, is drawn again).
    bool sawEvents_ = false;
    /// The still picture last drawn, and whether the last frame showed it again without drawing.
    std::optional<std::uint64_t> shownPicture_;
    bool stillFrame_ = false;
    /// The game the recording follows (by GamePage::gamesStarted), once one started.
    std::optional<int> recordedGame_;
    std::optional<double> firstGameplayMark_;
    bool quit_ = false;
};

} // namespace tw::app
