// A developer page in the game's window instead of the game, chosen by the launch parameter `page`: the
// sprite-sheet browser ("sprites", titled "Sprites") or the look-up tables ("lut", titled "LUTs").
#pragma once

#include "app/developer_pages/lut_page.h"
#include "app/developer_pages/sprites_page.h"
#include "app/game_window.h"
#include "app/store/store.h"
#include "render/gfx/renderer.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string_view>

namespace tw::app {

enum class DeveloperPageKind { sprites, lut };

/// The developer page of a page path: "sprites" or "lut" (the leading "/" may be left out); none for any other,
/// which the game's own pages answer.
std::optional<DeveloperPageKind> developerPageFor(std::string_view path);

struct DeveloperPageOptions {
    DeveloperPageKind kind = DeveloperPageKind::sprites;
    /// The browser's first upscale (the launch parameter `scale`), 1 to 8.
    int upscale = 2;
    bool fullScreen = false;
};

class DeveloperPageSession {
public:
    /// Opens the window; throws with the cause when it or the page cannot start.
    DeveloperPageSession(store::Store& store, const DeveloperPageOptions& options);
    ~DeveloperPageSession();
    DeveloperPageSession(const DeveloperPageSession&) = delete;
    DeveloperPageSession& operator=(const DeveloperPageSession&) = delete;

    /// Events, then the page drawn; false once the window was closed.
    bool frame();
    void run(std::optional<int> frameLimit);
    /// The last frame as the window shows it.
    gfx::Image screenshot();

    const SpritesPageState& spritesState() const { return sprites_; }
    /// The sprite browser; null on the look-up tables' page.
    const SpritesPage* spritesPage() const { return spritesPage_.get(); }

private:
    void handle(const SDL_Event& event);
    /// While the filter is focused, typing and its editing keys are the filter's; true when the event was.
    bool filterTook(const SDL_Event& event);
    void spritesKey(SDL_Keycode key);
    void download();
    void overrideWith(const char* path);
    void scrollBy(double pixels);
    void draw();
    double pageScale() const;
    Xy pageScreen() const;

    store::Store& store_;
    DeveloperPageKind kind_;
    int subscription_ = 0;
    GameWindow window_;
    gfx::Renderer renderer_;
    std::unique_ptr<render::BitmapFont> font_;
    SpritesPageState sprites_;
    std::unique_ptr<SpritesPage> spritesPage_;
    std::unique_ptr<LutPage> lutPage_;
    double lutScroll_ = 0;
    /// The filter was just focused by "/", whose text is still to come.
    bool focusingSlash_ = false;
    bool quit_ = false;
};

} // namespace tw::app
