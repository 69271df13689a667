// Opening the window and switching it to and from full screen through SDL.
#include "app/game_window.h"

#include <SDL.h>

#include <iostream>

namespace tw::app {

// Opens the window and answers questions about its size, pixel ratio, refresh rate and mode. The
// size reported by the window watch is cached and also passed to the GL context, so refreshSize
// has to run after each change; SDL's own size is the fallback when the watch has none.
GameWindow::GameWindow(const GameWindowOptions& options)
    : context_({.title = options.title,
                .width = options.width,
                .height = options.height,
                .hidden = false,
                .resizable = true,
                .vsync = options.vsync}) {
    watch_.watch(sdlWindow());
    refreshSize();
    if (options.fullScreen) {
        setFullScreen(true);
    }
}

void GameWindow::refreshSize() {
    realSize_ = watch_.windowSize();
    context_.setDrawableSize(realSize_);
}

Xy GameWindow::size() const {
    if (realSize_) {
        return {static_cast<double>(realSize_->first), static_cast<double>(realSize_->second)};
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdlWindow(), &w, &h);
    return {static_cast<double>(w), static_cast<double>(h)};
}

Xy GameWindow::drawableSize() const {
    return {static_cast<double>(context_.drawableWidth()), static_cast<double>(context_.drawableHeight())};
}

// A drawable 1600 wide in an 800 wide window gives 2.
double GameWindow::devicePixelRatio() const {
    const Xy logical = size();
    return logical.x > 0 ? drawableSize().x / logical.x : 1.0;
}

double GameWindow::refreshIntervalMs() const {
    SDL_DisplayMode mode{};
    const bool known = SDL_GetWindowDisplayMode(sdlWindow(), &mode) == 0 && mode.refresh_rate > 0;
    // 144 Hz gives about 6.94 ms; an unknown or zero rate counts as 60, about 16.67 ms, which also
    // avoids dividing by zero.
    return 1000.0 / (known ? mode.refresh_rate : 60);
}

bool GameWindow::fullScreen() const {
    // SDL's desktop full-screen flag contains this bit, so the test covers both full-screen modes.
    return (SDL_GetWindowFlags(sdlWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GameWindow::setFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(sdlWindow(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::cerr << "could not " << (on ? "enter" : "leave") << " full screen: " << SDL_GetError() << '\n';
    }
    // Runs after a refusal too, as the window's size may then differ from what SDL reports.
    refreshSize();
}

} // namespace tw::app
