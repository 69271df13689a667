// The windowed game's frame: events, input sampling, the engine's frame, the room view, sound and drawing.
#include "app/play_session.h"

#include "engine/camera_rotation.h"
#include "render/draw_order/projection.h"
#include "support/error_chain.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace tw::app {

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
    if (controllers_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

namespace {

std::unique_ptr<GameSound> startSound(bool soundDevice, bool muted) {
    try {
        return std::make_unique<GameSound>(
            soundDevice ? openSoundOutput() : std::make_unique<audio::HeadlessAudioDevice>(), muted);
    } catch (const std::exception&) {
        throwWithCause("could not start the sound");
    }
}

GameStartOptions gameStartOptions(const PlaySessionOptions& options) {
    GameStartOptions start;
    start.settings.soundMuted = options.settings.soundMuted;
    start.settings.roomEntryTunes = options.settings.roomEntryTunes;
    start.levelSelectRoomId = options.startRoomId;
    start.playAsWendle = options.playAsWendle;
    return start;
}

} // namespace

PlaySession::PlaySession(std::shared_ptr<const Campaign> campaign, PlaySessionOptions options)
    : options_(std::move(options)), window_(options_.window), renderer_(window_.context()),
      sound_(startSound(options_.soundDevice, options_.settings.soundMuted)), tracker_(&input_),
      roomSounds_(sound_->engine(), sound_->mainGain(), audio::ItemSoundSettings{options_.settings.noFootsteps},
                  [](const Xyz& point, const Xy& angle) { return render::projectToScreenX(point, angle); }) {
    tracker_.setSettings(options_.settings.input);
    try {
        game_ = gameMain(std::move(campaign), &tracker_, gameEvents_, gameStartOptions(options_));
    } catch (const std::exception&) {
        throwWithCause("could not start the game");
    }
}

PlaySession::~PlaySession() {
    if (game_) {
        game_->stop();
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
    if (event.key.repeat == 0) {
        window_.toggleFullScreen();
    }
    return true;
}

void PlaySession::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            quit_ = true;
        } else if (!fullScreenShortcut(event)) {
            input_.handleEvent(event);
        }
    }
}

void PlaySession::report(const std::exception& error) {
    std::cerr << formatErrorChain(error) << '\n';
    failed_ = true;
}

bool PlaySession::frame(double elapsedRealMs) {
    pumpEvents();
    if (quit_) {
        return false;
    }
    if (failed_) {
        // As behind the error dialog: the game waits, the window still answers.
        stage_.draw(renderer_, nullptr);
        window_.context().swapBuffers();
        return true;
    }
    clockMs_ += elapsedRealMs;
    tracker_.sample(clockMs_);
    try {
        const FrameResult result = game_->frame(elapsedRealMs, {options_.settings.gameSpeed, false, false});
        try {
            drawFrame(result);
            sound_->update();
        } catch (const std::exception&) {
            throwWithCause("Error caught in main loop tick");
        }
    } catch (const std::exception& error) {
        report(error);
    }
    return true;
}

void PlaySession::drawFrame(const FrameResult& result) {
    const Xy windowSize = window_.size();
    const Xy drawableSize = window_.drawableSize();
    if (!placedFor_ || placedFor_->first != windowSize || placedFor_->second != drawableSize) {
        placedFor_ = {windowSize, drawableSize};
        placement_ = placeScreen(windowSize, drawableSize, options_.settings);
        stage_.place(placement_);
    }
    GameState& gameState = game_->gameState();
    const std::shared_ptr<RoomState>& room = gameState.roomOf(gameState.currentCharacterName);
    // Until the gameplay sounds are decoded the room is seen but not heard; its sounds start with the first frame
    // after that (a room's entry tune among them, a few frames late).
    if (sound_->gameplaySoundsReady()) {
        roomSounds_.frame(gameState, room, result.paused, result.frameDelta, shownCameraAngle(gameState),
                          &game_->simulation().progress);
    }
    if (room != viewRoom_ || placement_.upscale != viewUpscale_ || result.paused != viewPaused_) {
        view_.reset();
        viewRoom_ = room;
        viewUpscale_ = placement_.upscale;
        viewPaused_ = result.paused;
        if (room && options_.roomViews) {
            try {
                view_ = options_.roomViews({gameState, *room, renderer_, placement_.upscale, result.paused,
                                            sound_->engine(), sound_->mainGain()});
            } catch (const std::exception&) {
                throwWithCause("could not build the view of room \"" + room->id + "\"");
            }
        }
    }
    if (view_) {
        view_->tick(result.frameDelta);
    }
    try {
        stage_.draw(renderer_, view_ ? &view_->graphics() : nullptr);
    } catch (const std::exception&) {
        throwWithCause("Renderer.render failed");
    }
    window_.context().swapBuffers();
    if (!firstGameplayMark_ && view_) {
        firstGameplayMark_ =
            std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    // Decoding starts behind the first frame, never before it.
    sound_->startLoadingGameplaySounds();
}

gfx::Image PlaySession::screenshot() {
    stage_.draw(renderer_, view_ && !failed_ ? &view_->graphics() : nullptr);
    return renderer_.readPixels();
}

void PlaySession::run(std::optional<int> frameLimit, std::optional<double> fixedFrameMs) {
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    // Swaps do not always wait for the display (offscreen drivers, hidden or covered windows), and the loop
    // would then spin: frames are held to a little under the refresh interval, which a waiting swap fills up.
    // Scripted runs with a fixed frame time go as fast as they can.
    const double shortestFrameMs = fixedFrameMs ? 0 : std::max(0.0, window_.refreshIntervalMs() - 2);
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frames = 0; !frameLimit || frames < *frameLimit; ++frames) {
        Uint64 now = SDL_GetPerformanceCounter();
        const double sinceLast = static_cast<double>(now - last) / ticksPerMs;
        if (sinceLast < shortestFrameMs) {
            SDL_Delay(static_cast<Uint32>(shortestFrameMs - sinceLast));
            now = SDL_GetPerformanceCounter();
        }
        const double elapsed = fixedFrameMs ? *fixedFrameMs : static_cast<double>(now - last) / ticksPerMs;
        last = now;
        if (!frame(elapsed)) {
            return;
        }
    }
}

} // namespace tw::app
