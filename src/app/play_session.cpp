// The windowed game's frame: events, input sampling, the engine's frame, the room view, sound and drawing.
#include "app/play_session.h"

#include "app/bounding_box_picking.h"
#include "app/global_bindings.h"
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/thunks.h"
#include "app/text_entry_events.h"
#include "engine/camera_rotation.h"
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/projection.h"
#include "render/gfx/scene_fingerprint.h"
#include "render/sprites/sheet_overrides.h"
#include "support/error_chain.h"
#include "world_state/item_in_play_json.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

namespace tw::app {

// Runs the windowed game frame by frame. run() paces the loop and calls frame(), which drains
// SDL's events, samples the input, lets keys, menus and the page act on the store, and has
// runGame() step the engine and draw. Input, menus and HUD share the clock clockMs_, which grows
// by the frame's elapsed time. Clicks, wheel turns and typed edits gather in members until
// runMenus() takes them. A store subscription merely raises stale flags, which readSettings() acts
// on, and errors caught on the way are logged and put into the store.
SdlEventSystems::SdlEventSystems() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("could not start SDL events: ") + SDL_GetError());
    }
    // Without controller support the game is still playable from the keyboard.
    controllers_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) {
        std::cerr << "playing without game controllers: " << SDL_GetError() << '\n';
    }
}

SdlEventSystems::~SdlEventSystems() {
    // SDL counts the starts of a subsystem, so only one that did start may be quit here.
    if (controllers_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

namespace {

// Called from the constructor's initialiser list, where the body's own try blocks cannot catch
// anything; that is why the cause is added here. Without a sound device a headless one takes its
// place, and the rest of the session needs no special case.
std::unique_ptr<GameSound> startSound(bool soundDevice, bool muted) {
    try {
        return std::make_unique<GameSound>(
            soundDevice ? openSoundOutput() : std::make_unique<audio::HeadlessAudioDevice>(), muted);
    } catch (const std::exception&) {
        throwWithCause("could not start the sound");
    }
}

// Null without a script, which makes the constructor point the tracker at the live input instead.
std::unique_ptr<ScriptedInputSource> scriptSource(const std::optional<std::vector<InputScriptStep>>& script) {
    return script ? std::make_unique<ScriptedInputSource>(*script) : nullptr;
}

} // namespace

// The members build on each other: the renderer on the window's context, the interface and room
// sounds on sound_, the tracker on script_ or input_, the page on the tracker. C++ initialises
// them in the order the class declares them, not in the order written here, so moving a
// declaration can hand a constructor something that does not exist yet.
PlaySession::PlaySession(store::Store& store, PlaySessionOptions options)
    : store_(store), options_(std::move(options)),
      settings_(playSettingsFrom(store_.getState(), options_.game.runSettings)), window_(options_.window),
      renderer_(window_.context()), sound_(startSound(options_.soundDevice, settings_.soundMuted)),
      interfaceSounds_(sound_->engine()), script_(scriptSource(options_.inputScript)),
      tracker_(script_ ? static_cast<InputSource*>(script_.get()) : &input_), page_(store_, tracker_, options_.game),
      roomSounds_(sound_->engine(), sound_->mainGain(), audio::ItemSoundSettings{settings_.noFootsteps},
                  [](const Xyz& point, const Xy& angle) { return render::projectToScreenX(point, angle); }),
      dialogResources_(renderer_) {
    settingsStale_ = false;
    try {
        font_ = render::BitmapFont::load();
    } catch (const std::exception&) {
        throwWithCause("could not load the game's font");
    }
    timing_.on([this](const FrameTimingReport& report) { fps_ = report.fps; });
    if (options_.detailedFps) {
        store_.dispatch(store::actions::toggleUserSetting("showFps", true));
        // Set by hand, because the subscription that would mark the settings stale is made further
        // down and misses this dispatch.
        settings_.showFps = true;
        timing_.on([](const FrameTimingReport& report) { printFrameTimingReport(report); });
    }
    tracker_.setSettings(settings_.input);
    menus_ = std::make_unique<menus::MenuLayer>(store_, menuServices());
    if (options_.pagePath) {
        menus_->openPage(*options_.pagePath);
    }
    // The game draws its own pointer on its pixel grid.
    SDL_ShowCursor(SDL_DISABLE);
    // The listener only raises flags, since a dispatch can come from the middle of a frame, where
    // swapping settings would leave half of it on the old ones. The `||` keeps a raised flag up
    // through later actions that change nothing.
    subscription_ =
        store_.subscribe([this](const store::Action&, const store::RootState& state, const store::RootState& before) {
            settingsStale_ = settingsStale_ || state.userSettings != before.userSettings;
            overridesStale_ = overridesStale_ || state.spritesheetOverride != before.spritesheetOverride;
        });
    // Overrides already in the store at the start raise no flag, so they are applied directly,
    // before the first room view is built.
    applySheetOverrides();
    // When a page was opened above, the game waits: frame() syncs it once the page is left.
    if (!menus_->showingPage()) {
        page_.sync();
    }
}

PlaySession::~PlaySession() {
    // The listener holds `this` and must not outlive the session.
    store_.unsubscribe(subscription_);
}

bool PlaySession::failed() const {
    return store::selectHasError(store_.getState());
}

void PlaySession::playMenuSound(const audio::SoundOptions& sound) {
    // Before the first frame is on screen the menus' sounds are not yet read: the dialogs open silently.
    if (sound_->menuSoundsReady()) {
        interfaceSounds_.play(sound, clockMs_);
    }
}

bool PlaySession::fullScreenShortcut(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key != SDLK_F11 && !altEnter) {
        return false;
    }
    // Repeats of a held key do not toggle again, but they still count as taken; otherwise a held
    // Alt+Enter would reach the game and the menus as Enter.
    if (event.key.repeat == 0) {
        window_.toggleFullScreen();
    }
    return true;
}

void PlaySession::pumpEvents() {
    SDL_Event event;
    // Read by drawFrame(): after any event the picture is drawn again even if its key is
    // unchanged, as when another window had covered this one.
    sawEvents_ = false;
    while (SDL_PollEvent(&event) != 0) {
        sawEvents_ = true;
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) ||
            window_.watch().windowLost(event)) {
            quit_ = true;
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
            leaveWindow();
        } else if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                   event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERDOWN ||
                   (event.type == SDL_WINDOWEVENT &&
                    (event.window.event == SDL_WINDOWEVENT_LEAVE || event.window.event == SDL_WINDOWEVENT_ENTER ||
                     event.window.event == SDL_WINDOWEVENT_FOCUS_LOST))) {
            // Pointer events are handled ahead of the text entry's branch, so clicks still work
            // while an entry has the focus. The menus' pointer, the HUD and the game's input each
            // see the same event.
            pointerEvent(event);
            hudPointerEvent(event);
            input_.handleEvent(event);
        } else if (event.type == SDL_MOUSEWHEEL) {
            // Turning the wheel away from the user scrolls up, unless the system flips it.
            const double notches = static_cast<double>(event.wheel.y);
            // Adds up over the frame's events and is handed to the menus in runMenus(): two
            // notches away from the user make -2.
            wheel_ -= event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        } else if (menus_->textEntryFocused() && takenByTextEntry(event)) {
            // Typed into the dialog's entry: the game and the menu keys do not see it.
        } else if (!fullScreenShortcut(event)) {
            hudPointerEvent(event);
            input_.handleEvent(event);
        }
    }
    const bool typing = menus_->textEntryFocused();
    // Compared with SDL's own state rather than a remembered flag, because SDL may have text input
    // switched on from its start. The calls below are then made only when the two differ.
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        // Text input (and an input method's window) only while an entry is focused.
        typing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

// Edits are queued in the order they were typed and reach the dialog in runMenus(). Returning true
// also for events that type but make no edit keeps such a key from acting as a game or menu key.
bool PlaySession::takenByTextEntry(const SDL_Event& event) {
    if (const auto edit = textEntryEdit(event)) {
        entryEdits_.push_back(*edit);
        return true;
    }
    return typesIntoEntry(event);
}

// Real time for the frame statistics only; everything animated runs on clockMs_, which a fixed
// frame time can drive.
double PlaySession::nowMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000 / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The mouse and fingers reach the HUD in game pixels: from the window's logical pixels to the drawable's, off the
// stage's corner and its display scale, then back through the game-to-stage transform (which turns a portrait
// picture). SDL's copies of touches as mouse events are left out: the touches themselves arrive.
void PlaySession::hudPointerEvent(const SDL_Event& event) {
    // There is no HUD without a room view and a running game.
    if (!hud_) {
        return;
    }
    using Type = render::HudPointerEvent::Type;
    render::HudPointerEvent pointer;
    Xy logical;
    const Xy windowSize = window_.size();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // `which` lies at the same place in SDL's motion and button events, so one test serves all
        // three types. Of the buttons only the left one reaches the HUD.
        if (event.motion.which == SDL_TOUCH_MOUSEID ||
            (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT)) {
            return;
        }
        pointer.type = event.type == SDL_MOUSEMOTION       ? Type::move
                       : event.type == SDL_MOUSEBUTTONDOWN ? Type::down
                                                           : Type::up;
        logical = event.type == SDL_MOUSEMOTION
                      ? Xy{static_cast<double>(event.motion.x), static_cast<double>(event.motion.y)}
                      : Xy{static_cast<double>(event.button.x), static_cast<double>(event.button.y)};
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        pointer.type = event.type == SDL_FINGERDOWN ? Type::down : event.type == SDL_FINGERUP ? Type::up : Type::move;
        // Clearing the top bit keeps the id from turning negative in the signed type.
        pointer.pointerId = static_cast<long long>(event.tfinger.fingerId & 0x7fffffffffffffffLL);
        // SDL gives finger positions as fractions of the window: 0.5 on a window 800 wide is 400.
        logical = {event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y};
        break;
    default:
        return;
    }
    const double ratio = window_.devicePixelRatio();
    const std::optional<Xy> position = gamePixel({logical.x * ratio, logical.y * ratio});
    if (!position) {
        return;
    }
    pointer.position = {position->x, position->y};
    pointer.atMs = clockMs_;
    hud_->pointer(pointer);
}

// Off the stage's corner and its display scale, then back through the game-to-stage transform (which turns a
// portrait picture).
std::optional<Xy> PlaySession::gamePixel(const Xy& device) const {
    const double stageX = (device.x - placement_.offset.x) / placement_.displayScale;
    const double stageY = (device.y - placement_.offset.y) / placement_.displayScale;
    const gfx::Transform& t = placement_.gameToStage;
    // The inverse of the transform's 2x2 part, applied once its translation is taken off. For a
    // quarter turn with a=0, b=1, c=-1, d=0 the determinant is 1, and the stage point (10, 30)
    // comes back as (30, -10). A determinant of 0 cannot be inverted; both callers then act as if
    // nothing was pointed at.
    const double determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0) {
        return std::nullopt;
    }
    const double x = stageX - t.tx;
    const double y = stageY - t.ty;
    return Xy{(t.d * x - t.c * y) / determinant, (-t.b * x + t.a * y) / determinant};
}

const ItemInPlay* PlaySession::boxUnderPointer() {
    GameApi* game = page_.game();
    // cheatsButtonShown() is false without a game, so this test is also the null check for `game`
    // below.
    if (!cheatsButtonShown() || settings_.debug.boundingBoxTypes.empty() || !view_ || !pointerInWindow_ ||
        store::selectAnyMenuOpen(store_.getState())) {
        return nullptr;
    }
    const RoomState* room = game->currentRoom();
    const std::optional<Xy> at = gamePixel(pointer_.position());
    if (!room || !at) {
        return nullptr;
    }
    // The room picture is shifted inside the view, so its shift is taken off: a pointer at 100
    // with a shift of 30 points at 70 in the room.
    const gfx::Vec2 scroll = view_->graphics().position;
    return itemUnderPointer(*room, settings_.debug.boundingBoxTypes, {at->x - scroll.x, at->y - scroll.y},
                            render::currentCameraAngle(game->gameState()));
}

bool PlaySession::boxTapped() {
    // `clicked_` is tested first, so frames without a click do not search the room.
    const ItemInPlay* item = clicked_ ? boxUnderPointer() : nullptr;
    if (!item) {
        return false;
    }
    std::clog << "tapped: " << itemInPlayToJson(*item).dump() << '\n';
    GameApi* game = page_.game();
    // The destination is worked out before changeRoom(), as `item` belongs to the room being left.
    // A room the campaign does not have is ignored, yet the click is used up and does not reach
    // the menus.
    if (const auto to = tapDestination(*item, *game->currentRoom()); to && game->campaign().findRoom(*to)) {
        game->changeRoom(*to);
    }
    return true;
}

// A hidden or minimised window may be closed without ever being shown again, so the game is put on
// hold and saved right away.
void PlaySession::leaveWindow() {
    if (!page_.game()) {
        return;
    }
    store_.dispatch(store::actions::holdPressed(store::actions::Hold::hold));
    page_.events().saveGame();
}

void PlaySession::applySheetOverrides() {
    // Cleared first, so an override that fails is reported once and not tried again in the next
    // frame.
    overridesStale_ = false;
    std::map<std::string, std::string> failures;
    sprites::SheetOverrides::instance().set(store_.getState().spritesheetOverride.overrides, &failures);
    for (const auto& [option, reason] : failures) {
        std::cerr << "the override of the " << option << " sprite sheet is not used: " << reason << '\n';
    }
}

void PlaySession::readSettings() {
    // Tested apart from the settings, ahead of the early return, because overrides can change
    // while the settings do not.
    if (overridesStale_) {
        applySheetOverrides();
    }
    if (!settingsStale_) {
        return;
    }
    // Lowered before the work: a dispatch made while the settings are being applied raises it
    // again for the next call.
    settingsStale_ = false;
    settings_ = playSettingsFrom(store_.getState(), options_.game.runSettings);
    tracker_.setSettings(settings_.input);
    sound_->engine().setMuted(settings_.soundMuted);
    page_.events().syncSimulation();
}

bool PlaySession::frame(double elapsedRealMs) {
    pumpEvents();
    // Asks the window as well, since its loss need not have come as an event.
    quit_ = quit_ || window_.watch().windowLost();
    if (quit_) {
        return false;
    }
    // The settings the last frame's dispatches changed reach the tracker before it samples.
    userInterfaceBoundary([this] { readSettings(); });
    clockMs_ += elapsedRealMs;
    tracker_.sample(clockMs_);
    if (options_.recorder) {
        // Recorded straight after sampling, before the menus or the game can act on the input.
        options_.recorder->inputSampled(tracker_, clockMs_);
    }
    userInterfaceBoundary([this] {
        // A page other than the game's (the editor's, say) stands in for the game: its keys, its dialogs and
        // the game itself wait until it is left.
        if (!menus_->showingPage()) {
            runGlobalBindings(tracker_, store_, [this] { quit_ = true; });
        }
        runMenus();
        // Asked a second time because runMenus() may just have opened or left a page.
        if (!menus_->showingPage()) {
            page_.sync();
        }
        if (GameApi* game = page_.game()) {
            // Remembered while the game exists, for menus that count the campaign's rooms after it
            // has gone.
            lastCampaignRooms_ = game->campaign().rooms.size();
        }
        // Settings changed by the keys or menus just now already hold for this frame's engine step
        // and drawing.
        readSettings();
    });
    runGame(elapsedRealMs);
    return true;
}

// After an error the rest of `work` is skipped, but the frame goes on: runGame() finds the error
// in the store, leaves the engine standing and still draws, so the error can be shown.
void PlaySession::userInterfaceBoundary(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        std::cerr << "Error caught in DispatchingErrorBoundary: " << formatErrorChain(error) << '\n';
        store::captureError(store_, error);
    }
}

void PlaySession::runGame(double elapsedRealMs) {
    if (settings_.showFps != timingOn_) {
        // Turning the readout on or off starts the statistics afresh, before anything of the frame is measured.
        timingOn_ = settings_.showFps;
        timing_.reset();
        fps_.reset();
    }
    const store::RootState& state = store_.getState();
    FrameResult result;
    result.paused = store::selectGamePaused(state);
    GameApi* game = page_.game();
    // Decides only whether the engine steps. Drawing below happens either way, with a result that
    // holds just `paused` when it did not.
    const bool gameRuns =
        game && state.gameInPlay.gameRunning && !store::selectHasError(state) && !menus_->showingPage();
    const FrameSettings gameSettings{settings_.gameSpeed, store::selectAnyMenuOpen(state),
                                     store::selectDeathMenuOnTop(state)};
    // Comes before the step, so the recorder gets the settings the engine is about to use; frames
    // in which the game stands still are recorded without any.
    recordFrame(elapsedRealMs, gameRuns ? std::optional(gameSettings) : std::nullopt);
    try {
        if (gameRuns) {
            if (timingOn_) {
                timing_.startPhysics(nowMs());
            }
            result = game->frame(elapsedRealMs, gameSettings);
            if (timingOn_) {
                timing_.endPhysics(nowMs());
            }
        }
        // The inner try adds its message to drawing and sound errors alone. An error from the
        // engine's step goes straight to the outer catch, and that frame is not drawn.
        try {
            drawFrame(result, elapsedRealMs);
            sound_->update();
        } catch (const std::exception&) {
            throwWithCause("Error caught in main loop tick");
        }
    } catch (const std::exception& error) {
        std::cerr << formatErrorChain(error) << '\n';
        store::captureError(store_, error);
    }
}

void PlaySession::recordFrame(double elapsedRealMs, const std::optional<FrameSettings>& gameSettings) {
    SessionRecorder* recorder = options_.recorder;
    if (!recorder) {
        return;
    }
    const bool gameNow = page_.game() != nullptr;
    // The first frame with a game fixes which game is recorded and how it was started; frames
    // before it are recorded too.
    if (gameNow && !recordedGame_) {
        recordedGame_ = page_.gamesStarted();
        recorder->recording().locator = page_.startedLocator();
        recorder->recording().start = page_.startOptions();
    } else if (recordedGame_ && (!gameNow || page_.gamesStarted() != *recordedGame_)) {
        stopRecording("the session's game ended");
        return;
    }
    recorder->frameDone(tracker_, elapsedRealMs, gameSettings);
}

void PlaySession::stopRecording(const std::string& why) {
    if (options_.recorder) {
        std::cerr << "the recording ends at " << clockMs_ << " ms: " << why << '\n';
        // With the pointer cleared, recordFrame() and frame() pass the recorder by from now on.
        options_.recorder = nullptr;
    }
}

// Drops what was built for drawing and forgets what it was built for, so that drawFrame() and
// placeFrame() make it anew. The wait runs on clockMs_: lost at 1000, frames before 1050 show an
// empty stage.
void PlaySession::loseGlContext() {
    constexpr double restoreAfterMs = 50;
    view_.reset();
    hud_.reset();
    hudFor_.reset();
    crt_.reset();
    viewGame_ = nullptr;
    viewRoom_.reset();
    contextLostUntil_ = clockMs_ + restoreAfterMs;
    std::clog << "GPU context lost; restoring in " << restoreAfterMs << " ms\n";
}

void PlaySession::drawFrame(const FrameResult& result, double elapsedRealMs) {
    if (contextLostUntil_) {
        if (clockMs_ < *contextLostUntil_) {
            stage_.draw(renderer_, nullptr);
            window_.context().swapBuffers();
            return;
        }
        contextLostUntil_.reset();
        // The CRT chain's filters are made again with it below; the stage must not keep the old ones.
        placedFor_.reset();
        std::clog << "GPU context restored\n";
    }
    placeFrame();
    GameApi* game = page_.game();
    // Stands in when there is no game, so the sounds and the camera angle below always have a
    // state to read; static, so the reference stays valid.
    static const GameState noGame;
    const GameState& gameState = game ? game->gameState() : noGame;
    const std::shared_ptr<RoomState> room = game ? gameState.roomOf(gameState.currentCharacterName) : nullptr;
    // Until the gameplay sounds are decoded the room is seen but not heard; its sounds start with the first frame
    // after that (a room's entry tune among them, a few frames late).
    if (sound_->gameplaySoundsReady()) {
        roomSounds_.frame(gameState, room, result.paused, result.frameDelta, shownCameraAngle(gameState),
                          game ? &game->simulation().progress : nullptr);
    }
    // Compares everything the view was built from. A new input to the view must be added here and
    // stored below, or the old view stays on screen after it changes.
    if (room != viewRoom_ || game != viewGame_ || placement_.upscale != viewUpscale_ || result.paused != viewPaused_ ||
        settings_.spriteOption != viewSprites_ || settings_.gameSpeed != viewGameSpeed_ ||
        settings_.debug != viewDebug_ || sprites::SheetOverrides::instance().generation() != viewOverrides_) {
        // The HUD draws with the view's sheet and renderers: it goes first, and is built again for the new view.
        hud_.reset();
        hudFor_.reset();
        view_.reset();
        // Part of the HUD's key and of the picture's, so a new view rebuilds the one and redraws
        // the other, even if it looks alike.
        ++viewGeneration_;
        // Holding the room keeps its address from being reused, so the comparison of pointers
        // above cannot mistake a new room for it.
        viewRoom_ = room;
        viewGame_ = game;
        viewUpscale_ = placement_.upscale;
        viewPaused_ = result.paused;
        viewSprites_ = settings_.spriteOption;
        viewGameSpeed_ = settings_.gameSpeed;
        viewDebug_ = settings_.debug;
        viewOverrides_ = sprites::SheetOverrides::instance().generation();
        if (room && options_.roomViews) {
            // What the view is for has been stored already, so a view that cannot be built is not
            // tried again until one of those values changes.
            try {
                view_ = options_.roomViews({game->campaign(), game->gameState(), *room, renderer_, placement_.upscale,
                                            result.paused, settings_.spriteOption, settings_.gameSpeed, settings_.debug,
                                            sound_->engine(), sound_->mainGain(), &timing_});
            } catch (const std::exception&) {
                throwWithCause("could not build the view of room \"" + room->id + "\"");
            }
        }
    }
    if (timingOn_) {
        timing_.startUpdateSceneGraph(nowMs());
    }
    if (view_) {
        // The view moves by the engine's time for this frame; the HUD below gets the real elapsed
        // time.
        view_->tick(result.frameDelta);
    }
    if (timingOn_) {
        timing_.endUpdateSceneGraph(nowMs());
        timing_.startHudUpdate(nowMs());
    }
    updateHud(result, room, elapsedRealMs);
    if (timingOn_) {
        timing_.endHudUpdate(nowMs());
    }
    if (crt_) {
        crt_->setTimeMs(clockMs_ - crtStartMs_);
    }
    // A picture that stands still is not drawn again: under a dialog the paused game and the dialog mostly do not
    // move, and drawing the same frame anew is nearly all that a software rasteriser would spend.
    const std::optional<std::uint64_t> picture = pictureKey(result);
    // An empty key never counts as still. run() reads the result in stillFrame_ and waits longer
    // before the next frame.
    const bool still = picture && picture == shownPicture_ && !sawEvents_;
    shownPicture_ = picture;
    stillFrame_ = still;
    if (still) {
        // Without a swap the last picture stays on screen. With the statistics on the key is
        // empty, so this return never leaves their measurements half done.
        return;
    }
    try {
        if (timingOn_) {
            timing_.startRender(nowMs());
        }
        stage_.draw(renderer_, view_ ? &view_->graphics() : nullptr, hud_ ? &hud_->output() : nullptr);
        drawMenus();
        if (timingOn_) {
            timing_.endRender(nowMs());
        }
    } catch (const std::exception&) {
        throwWithCause("Renderer.render failed");
    }
    window_.context().swapBuffers();
    // Set once, when the first picture with a room view has been shown, as wall-clock milliseconds
    // since the epoch.
    if (!firstGameplayMark_ && view_) {
        firstGameplayMark_ =
            std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    // Decoding starts behind the first frame, never before it.
    sound_->startLoadingGameplaySounds();
    if (timingOn_) {
        timing_.tickDone(nowMs());
    }
}

std::optional<std::uint64_t> PlaySession::pictureKey(const FrameResult& result) {
    // A game in play moves, the CRT look moves by itself, and the frame-rate readout measures drawing.
    if ((page_.game() && !result.paused) || settings_.crtFilter || timingOn_) {
        return std::nullopt;
    }
    std::uint64_t key = 0xcbf29ce484222325ULL;
    // Folds a value into the key; the order of the calls matters. Whatever can change the picture
    // has to be mixed in, or a change goes unseen until the next event forces a redraw.
    const auto mix = [&key](std::uint64_t value) { key = (key ^ value) * 0x100000001b3ULL; };
    mix(static_cast<std::uint64_t>(viewGeneration_));
    for (const Xy& size : {window_.size(), window_.drawableSize()}) {
        mix(static_cast<std::uint64_t>(size.x));
        mix(static_cast<std::uint64_t>(size.y));
    }
    mix(view_ ? gfx::sceneFingerprint(view_->graphics()) : 0);
    mix(hud_ ? gfx::sceneFingerprint(hud_->output()) : 0);
    mix(menus_->scene() ? gfx::sceneFingerprint(*menus_->scene()) : 0);
    // A hidden pointer adds no position, so its movement alone makes no new picture.
    const bool pointerShown = pointer_.active() && pointerInWindow_;
    mix(pointerShown);
    if (pointerShown) {
        const Xy at = pointer_.drawnPosition(clockMs_, placement_.upscale.gameEngineUpscale * placement_.displayScale);
        // Counted in sixteenths of a pixel: 10.0 and 10.03 both give 160 and are the same picture,
        // 10.1 gives 162.
        mix(static_cast<std::uint64_t>(std::llround(at.x * 16)));
        mix(static_cast<std::uint64_t>(std::llround(at.y * 16)));
    }
    return key;
}

void PlaySession::updateHud(const FrameResult& result, const std::shared_ptr<RoomState>& room, double elapsedRealMs) {
    const RoomView::Art art = view_ ? view_->art() : RoomView::Art{};
    // Holds what the HUD is built from. viewGeneration_ matters most, because the HUD draws with
    // the sheet of the current view and must not outlive it.
    const auto hudFor = std::make_tuple(viewGeneration_, settings_.onScreenControls, settings_.showFps,
                                        settings_.input.directionMode, placement_.upscale.rotate90);
    if (hudFor_ != hudFor) {
        hudFor_ = hudFor;
        hud_.reset();
        GameApi* game = page_.game();
        // Without a view there is no sheet and so no HUD; the key is stored already, so nothing is
        // tried until it changes.
        if (art.sheet && game) {
            hud_ = std::make_unique<render::HudRenderer>(
                game->gameState(), *art.sheet, art.clock, *font_,
                render::HudSettings{settings_.onScreenControls, settings_.showFps, settings_.input.directionMode,
                                    placement_.upscale.rotate90},
                tracker_.hudInputState(), art.itemDrawings);
        }
    }
    if (hud_) {
        const store::RootState& state = store_.getState();
        const bool menuOpen = store::selectAnyMenuOpen(state);
        hud_->tick({.screenSize = placement_.upscale.gameEngineScreenSize,
                    .deltaMS = elapsedRealMs,
                    .atMs = clockMs_,
                    .room = room.get(),
                    .paused = result.paused || menuOpen,
                    .menuOpen = menuOpen,
                    .directionInput = tracker_.directionVector(),
                    .fps = fps_});
    }
}

void PlaySession::placeFrame() {
    // Asked every frame: SDL does not always report a size change (a refused full screen), and a stale size crops
    // the picture or leaves it small.
    window_.refreshSize();
    const Xy windowSize = window_.size();
    const Xy drawableSize = window_.drawableSize();
    const auto placedFor =
        std::make_tuple(windowSize, drawableSize, emulatedResolutionFor(settings_), settings_.crtFilter);
    // Layout and dispatch run only on a change, so the store does not get an action in every
    // frame.
    if (placedFor_ != placedFor) {
        placedFor_ = placedFor;
        placement_ = placeScreen(windowSize, drawableSize, settings_);
        stage_.place(placement_);
        // The pixel ratio is drawable over window width, 1600 over 800 giving 2; a window without
        // width gets 1 instead of a division by zero.
        store_.dispatch(store::actions::UpscaleToWindow{
            windowSize, emulatedResolutionFor(settings_), windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0,
            store::layoutDeviceType(store_.getState().deviceType), render::maximumCanvasUpscale(settings_.crtFilter)});
    }
    // The chain is made when the CRT setting changes, and again for a new upscale while it is on; with the look
    // off the stage's frame filters are left alone.
    if (!crt_) {
        // Starts switched off, so that the test below has something to compare and replaces it
        // only if the setting is on.
        crt_ = std::make_unique<render::CrtScreen>(false, placement_.upscale);
    }
    if (crt_->on() != settings_.crtFilter || (settings_.crtFilter && crtUpscale_ != placement_.upscale)) {
        crt_ = std::make_unique<render::CrtScreen>(settings_.crtFilter, placement_.upscale);
        crtUpscale_ = placement_.upscale;
        crtStartMs_ = clockMs_;
        stage_.setFrameFilters(crt_->filters());
    }
}

// Draws afresh and reads the pixels without swapping, since a back buffer's content is undefined
// after a swap. After an error the room and HUD are left out and just the menus show.
gfx::Image PlaySession::screenshot() {
    stage_.draw(renderer_, view_ && !failed() ? &view_->graphics() : nullptr,
                hud_ && !failed() ? &hud_->output() : nullptr);
    drawMenus();
    return renderer_.readPixels();
}

// These functions hold `this` and look up the game when they are called, so they stay right across
// a change of game, but the menus must not outlive the session.
menus::MenuServices PlaySession::menuServices() {
    menus::MenuServices services;
    services.openUrl = [this](const std::string& url) {
        if (!options_.openUrl) {
            return;
        }
        // An address that cannot be opened is printed and goes no further; it does not become an
        // error in the store.
        try {
            options_.openUrl(url);
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
        }
    };
    services.saveAndFlush = [this] {
        if (page_.game()) {
            // Saved before the flush, so that the flush takes the new save along.
            page_.events().saveGame();
        }
        if (options_.flushPersistence) {
            options_.flushPersistence();
        }
    };
    // Only a flag: the current frame is finished, and the next call of frame() returns false. The
    // exit code is not used.
    services.exitProcess = [this](int) { quit_ = true; };
    services.isFullScreen = [this] { return window_.fullScreen(); };
    services.toggleFullScreen = [this] { window_.toggleFullScreen(); };
    services.copyToClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    services.playSound = [this](const std::string& soundId, double gain) {
        playMenuSound({.soundId = soundId, .gain = gain});
    };
    services.loopSound = [this](const std::string& soundId, double gain, bool playing) {
        // A stop always passes; only a start waits until the menu sounds are ready.
        if (sound_->menuSoundsReady() || !playing) {
            interfaceSounds_.loop(soundId, gain, playing);
        }
    };
    // The score after a game over is shown once the game has stopped: it counts the rooms of the last campaign.
    services.campaignRoomCount = [this]() -> std::size_t {
        if (GameApi* game = page_.game()) {
            lastCampaignRooms_ = game->campaign().rooms.size();
        }
        return lastCampaignRooms_;
    };
    services.game = [this] { return page_.game(); };
    services.loseGlContext = [this] { loseGlContext(); };
    services.reincarnateFrom = [this](const Json& savedGame) {
        if (GameApi* game = page_.game()) {
            // Recorded input fits a game that runs on without a jump, so the recording ends before
            // the game goes back.
            stopRecording("the game went back to a reincarnation point");
            game->reincarnateFrom(savedGame);
        }
    };
    return services;
}

void PlaySession::pointerEvent(const SDL_Event& event) {
    const double ratio = window_.devicePixelRatio();
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            pointer_.becomeIdle();
            break;
        }
        if (event.motion.xrel == 0 && event.motion.yrel == 0) {
            // Where the mouse rests when the window appears under it: not a move, so it focuses nothing.
            break;
        }
        // Kept in drawable pixels; runMenus(), drawMenus() and gamePixel() convert it to their own
        // units.
        pointer_.mouseEvent(clockMs_, {event.motion.x * ratio, event.motion.y * ratio});
        pointerMoved_ = true;
        pointerInWindow_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            pointer_.becomeIdle();
            break;
        }
        pointer_.mouseEvent(clockMs_, {event.button.x * ratio, event.button.y * ratio});
        pointerInWindow_ = true;
        // A click is the release of the left button and stays noted until runMenus() takes it.
        if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
            clicked_ = true;
        }
        break;
    case SDL_FINGERDOWN:
        pointer_.becomeIdle();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_ENTER) {
            pointerInWindow_ = true;
        } else {
            pointerInWindow_ = false;
            pointer_.becomeIdle();
        }
        break;
    default:
        break;
    }
}

// The drawable's size in menu pixels, rounded down so that a cut-off pixel does not count: 1000 by
// 700 at a scale of 3 gives 333 by 233.
Xy PlaySession::menuScreen() const {
    const double scale = placement_.upscale.gameEngineUpscale * placement_.displayScale;
    const Xy drawable = window_.drawableSize();
    return {std::floor(drawable.x / scale), std::floor(drawable.y / scale)};
}

bool PlaySession::cheatsButtonShown() {
    GameApi* game = page_.game();
    return store::selectCheatsOn(store_.getState()) && game && !game->stopped();
}

// Expects the pointer in menu pixels, like menuScreen(). The one button opens the panel, or leaves
// it when it is already on top.
bool PlaySession::cheatsButtonClicked(const std::optional<Xy>& pointer) {
    if (!clicked_ || !pointer || !cheatsButtonShown() || !CheatsButton::contains(menuScreen(), *pointer)) {
        return false;
    }
    const auto& menus = store_.getState().gameMenus.openMenus;
    const bool panelOnTop = !menus.empty() && menus.front().menuId == "cheats";
    store_.dispatch(panelOnTop ? store::actions::backToParentMenu() : store::actions::goToSubmenu("cheats"));
    return true;
}

void PlaySession::runMenus() {
    const double scale = placement_.upscale.gameEngineUpscale * placement_.displayScale;
    const Xy screen = menuScreen();
    const Xyz& direction = tracker_.directionVector();
    pointer_.frame(clockMs_, direction.x != 0 || direction.y != 0);
    menus::MenuFrame frame;
    frame.tracker = &tracker_;
    frame.timeMs = clockMs_;
    frame.surface = dialogResources_.surface(settings_.spriteOption, screen,
                                             emulatedResolutionFor(settings_) == "handheld", clockMs_);
    frame.surface.upscale = scale;
    frame.pointerActive = pointer_.active();
    if (pointerInWindow_) {
        const Xy at = pointer_.position();
        frame.pointer = Xy{at.x / scale, at.y / scale};
    }
    // The order gives the click to one taker: first the cheats button, then a box in the room,
    // then the menus. Both calls read `clicked_`, so it may be cleared only after this line.
    frame.clicked = clicked_ && !cheatsButtonClicked(frame.pointer) && !boxTapped();
    frame.pointerMoved = pointerMoved_;
    frame.wheel = wheel_;
    frame.edits = std::move(entryEdits_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    entryEdits_.clear();
    // Cleared before the menus run: if they throw, the same click, wheel turn or edits do not come
    // back in the next frame.
    clicked_ = false;
    pointerMoved_ = false;
    wheel_ = 0;
    menus_->frame(frame);
}

void PlaySession::drawMenus() {
    const double scale = placement_.upscale.gameEngineUpscale * placement_.displayScale;
    // A scale without an offset: menus are laid out from the window's corner, not from the
    // stage's.
    const gfx::Transform toWindow{scale, 0, 0, scale, 0, 0};
    // The order of drawing is the order of layers: dialogs, cheats button, text about a hovered
    // box, and the pointer above them all.
    if (gfx::Node* scene = menus_->scene()) {
        renderer_.render(*scene, std::nullopt, toWindow);
    }
    if (cheatsButtonShown()) {
        std::optional<Xy> pointer;
        if (pointerInWindow_) {
            const Xy at = pointer_.position();
            pointer = Xy{at.x / scale, at.y / scale};
        }
        const auto frames = [this](std::string_view id) { return dialogResources_.frame(id); };
        if (const gfx::Node* button = cheatsButton_.scene(frames, menuScreen(), pointer, clockMs_)) {
            renderer_.render(*button, std::nullopt, toWindow);
        }
        if (const ItemInPlay* hovered = boxUnderPointer(); hovered && pointer) {
            gfx::Node lines;
            // The text starts 8 menu pixels right of and below the pointer, so the pointer does
            // not cover it; a line takes the glyph height plus 1.
            double y = pointer->y + 8;
            for (const std::string& line : boundingBoxHoverLines(*hovered)) {
                auto text = font_->line(line);
                text->position = {pointer->x + 8, y};
                lines.addChild(std::move(text));
                y += font_->glyphHeight() + 1;
            }
            renderer_.render(lines, std::nullopt, toWindow);
        }
    }
    const render::SheetFrame* pointer = dialogResources_.pointerFrame();
    if (pointer && pointer_.active() && pointerInWindow_) {
        // The sprite is made at the first drawing and afterwards only moved.
        if (pointerScene_.children().empty()) {
            auto sprite = std::make_unique<gfx::Sprite>(pointer->frame, "pointer");
            sprite->anchor = {0, 0};
            pointerScene_.addChild(std::move(sprite));
        }
        pointerScene_.children().front()->position = {0, 0};
        const Xy at = pointer_.drawnPosition(clockMs_, scale);
        pointerScene_.position = {at.x, at.y};
        renderer_.render(pointerScene_, std::nullopt, toWindow);
    }
}
void PlaySession::waitForEvent(std::uint64_t until) {
    // Looked for every few milliseconds rather than waited for with SDL_WaitEventTimeout, whose X11 wake-up is an
    // event sent to the window: a window destroyed from outside would turn it into an X error that ends the game.
    while (SDL_GetPerformanceCounter() < until) {
        SDL_PumpEvents();
        // Only looks: the event stays in the queue for pumpEvents() to handle.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            return;
        }
        SDL_Delay(4);
    }
}

void PlaySession::run(std::optional<int> frameLimit, std::optional<double> fixedFrameMs) {
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    // Swaps do not always wait for the display (offscreen drivers, hidden or covered windows), and the loop
    // would then spin: frames are held to a little under the refresh interval, which a waiting swap fills up.
    // Scripted runs with a fixed frame time go as fast as they can.
    // While the picture stands still the next frame comes with the next event, or at the software pointer's
    // 24 Hz at the latest (for what changes with time alone: flashing text, the pointer going idle).
    const double shortestFrameMs = fixedFrameMs ? 0 : std::max(0.0, window_.refreshIntervalMs() - 2);
    const double stillFrameMs = fixedFrameMs ? 0 : 1000.0 / 24;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frames = 0; !frameLimit || frames < *frameLimit; ++frames) {
        Uint64 now = SDL_GetPerformanceCounter();
        const double sinceLast = static_cast<double>(now - last) / ticksPerMs;
        if (stillFrame_ && sinceLast < stillFrameMs) {
            // Counted from the last frame's start, not from now, so time already spent shortens
            // the wait.
            waitForEvent(last + static_cast<Uint64>(stillFrameMs * ticksPerMs));
            now = SDL_GetPerformanceCounter();
        } else if (sinceLast < shortestFrameMs) {
            // The cast drops the fraction, so the sleep is asked for slightly short rather than
            // long: 9.7 ms becomes 9.
            SDL_Delay(static_cast<Uint32>(shortestFrameMs - sinceLast));
            now = SDL_GetPerformanceCounter();
        }
        const double elapsed = fixedFrameMs ? *fixedFrameMs : static_cast<double>(now - last) / ticksPerMs;
        // Taken before the frame runs, so the time the frame itself needs counts towards the next
        // one's elapsed time and wait.
        last = now;
        if (!frame(elapsed)) {
            return;
        }
    }
}

} // namespace tw::app
