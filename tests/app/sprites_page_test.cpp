// The sprite-sheet browser in its window: a palette swatch under the pointer shows its name, hex value and
// Display P3 form, and the filter box takes typing after "/" (editing at its caret) while the page's own keys
// wait, highlighting the frames whose ids hold it.
#include "app/developer_page_session.h"
#include "app/developer_pages/display_p3.h"
#include "app/store/store.h"
#include "offscreen_play.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>

namespace tw::app {
namespace {

TEST(DisplayP3, SrgbColoursInTheWiderSpace) {
    const std::pair<render::Rgb, const char*> cases[] = {
        {0xff0000, "color(display-p3 0.9175 0.2003 0.1386)"},
        {0x00ff00, "color(display-p3 0.4584 0.9853 0.2983)"},
        {0x0000ff, "color(display-p3 0 0 0.9596)"},
        {0x7c6e6c, "color(display-p3 0.4771 0.4333 0.4253)"},
        {0xffffff, "color(display-p3 1 1 1)"},
        {0x000000, "color(display-p3 0 0 0)"},
    };
    for (const auto& [srgb, p3] : cases) {
        EXPECT_EQ(displayP3Text(srgb), p3) << std::hex << srgb;
    }
}

class SpritesPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::startOffscreenVideo(); }

    void SetUp() override {
        store = store::createStore(store::StoreEnvironment{});
        DeveloperPageOptions options;
        options.upscale = 1;
        session = std::make_unique<DeveloperPageSession>(*store, options);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ASSERT_TRUE(session->frame());
    }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    void key(SDL_Keycode sym, const char* text = nullptr) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = sym;
        down.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        push(down);
        if (text) {
            SDL_Event typed{};
            typed.type = SDL_TEXTINPUT;
            std::snprintf(typed.text.text, sizeof typed.text.text, "%s", text);
            push(typed);
        }
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        push(up);
        ASSERT_TRUE(session->frame());
    }

    void type(std::string_view text) {
        for (const char c : text) {
            const char typed[2] = {c, 0};
            key(static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(c))), typed);
        }
    }

    void pointAt(int x, int y) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = y;
        push(motion);
        ASSERT_TRUE(session->frame());
    }

    const std::vector<std::string>& hover() const { return session->spritesPage()->swatchHover(); }

    std::unique_ptr<store::Store> store;
    std::unique_ptr<DeveloperPageSession> session;
};

TEST_F(SpritesPageTest, ASwatchUnderThePointerShowsItsNameHexAndDisplayP3) {
    EXPECT_TRUE(hover().empty());
    // Down the first swatch's column from the toolbar until the pointer is over it.
    int y = 0;
    for (; y < 200 && hover().empty(); y += 4) {
        pointAt(10, y);
    }
    ASSERT_EQ(hover().size(), 3u) << "no swatch under the pointer down to y " << y;
    EXPECT_TRUE(hover()[1].starts_with("#")) << hover()[1];
    EXPECT_EQ(hover()[2], displayP3Text(render::parseHexColour(hover()[1])));
    pointAt(10, 4);
    EXPECT_TRUE(hover().empty()) << "over the toolbar";
}

TEST_F(SpritesPageTest, TheFilterTakesTypingAfterTheSlashAndTheShortcutsWait) {
    const render::SpriteOption option = session->spritesState().option;
    key(SDLK_SLASH, "/");
    ASSERT_TRUE(session->spritesState().filtering);
    EXPECT_EQ(session->spritesState().filter.text, "") << "the slash that focuses is not typed";
    // "x" clears and F10's neighbours switch options only while the box is not focused.
    type("tibxbit");
    key(SDLK_LEFT);
    key(SDLK_LEFT);
    key(SDLK_LEFT);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(session->spritesState().filter, (ui::TextEntryState{"tibbit", 3}));
    key(SDLK_RETURN);
    EXPECT_FALSE(session->spritesState().filtering);
    key(SDLK_x, "x");
    EXPECT_EQ(session->spritesState().filter.text, "") << "x clears once the box is left";
    EXPECT_EQ(session->spritesState().option, option);
}

} // namespace
} // namespace tw::app
