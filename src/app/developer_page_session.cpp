// The developer pages' window loop: keys, wheel and pointer into the page's state, the page drawn each frame.
#include "app/developer_page_session.h"

#include "app/store/actions.h"
#include "app/text_entry_events.h"
#include "render/sprites/sheet_overrides.h"
#include "render/sprites/sprite_assets.h"
#include "support/asset_table.h"
#include "support/error_chain.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tw::app {

namespace {

// Distance for one wheel step or arrow key, in the page's own pixels, before pageScale enlarges
// them.
constexpr double lineScroll = 24;

GameWindowOptions pageWindow(DeveloperPageKind kind, bool fullScreen) {
    GameWindowOptions options;
    options.title = kind == DeveloperPageKind::sprites ? "Sprites" : "LUTs";
    options.fullScreen = fullScreen;
    return options;
}

// An override that cannot be used is only reported on stderr, so a bad stored image does not stop
// the page from opening.
void applyOverrides(const store::RootState& state) {
    std::map<std::string, std::string> failures;
    sprites::SheetOverrides::instance().set(state.spritesheetOverride.overrides, &failures);
    for (const auto& [option, reason] : failures) {
        std::cerr << "the override of the " << option << " sprite sheet is not used: " << reason << '\n';
    }
}

} // namespace

std::optional<DeveloperPageKind> developerPageFor(std::string_view path) {
    if (path.starts_with("/")) {
        // Just one leading slash is dropped: "/sprites" and "sprites" both match, "sprites/" does
        // not.
        path.remove_prefix(1);
    }
    if (path == "sprites") {
        return DeveloperPageKind::sprites;
    }
    if (path == "lut") {
        return DeveloperPageKind::lut;
    }
    return std::nullopt;
}

// The renderer is built on the window's context, so window_ has to be initialised before
// renderer_.
DeveloperPageSession::DeveloperPageSession(store::Store& store, const DeveloperPageOptions& options)
    : store_(store), kind_(options.kind), window_(pageWindow(options.kind, options.fullScreen)),
      renderer_(window_.context()) {
    try {
        font_ = render::BitmapFont::load();
    } catch (const std::exception&) {
        throwWithCause("could not load the game's font");
    }
    // The same range as the digit keys 1 to 8. It must not reach zero, because pageScreen divides
    // by the scale.
    sprites_.upscale = std::clamp(options.upscale, 1, 8);
    // Overrides already in the state are applied once by hand, since the listener below acts only
    // on later changes.
    applyOverrides(store_.getState());
    subscription_ =
        store_.subscribe([](const store::Action&, const store::RootState& state, const store::RootState& before) {
            if (state.spritesheetOverride != before.spritesheetOverride) {
                applyOverrides(state);
            }
        });
    // Only the page of the chosen kind is created and the other pointer stays null, so code that
    // uses either one must test kind_ first.
    if (kind_ == DeveloperPageKind::sprites) {
        spritesPage_ = std::make_unique<SpritesPage>(*font_);
    } else {
        try {
            lutPage_ = std::make_unique<LutPage>(*font_);
        } catch (const std::exception&) {
            throwWithCause("could not build the look-up tables");
        }
    }
}

DeveloperPageSession::~DeveloperPageSession() {
    // The store is held by reference and is not owned here, so the listener is taken off when the
    // session ends.
    store_.unsubscribe(subscription_);
}

// Drawable pixels per page pixel: an upscale of 3 on a display with a pixel ratio of 2 gives 6.
// The look-up table page ignores the upscale.
double DeveloperPageSession::pageScale() const {
    return (kind_ == DeveloperPageKind::sprites ? sprites_.upscale : 1) * window_.devicePixelRatio();
}

// The visible area in page pixels: a 1920 by 1080 drawable at scale 6 shows 320 by 180.
Xy DeveloperPageSession::pageScreen() const {
    const Xy drawable = window_.drawableSize();
    return {drawable.x / pageScale(), drawable.y / pageScale()};
}

void DeveloperPageSession::scrollBy(double pixels) {
    const double height = kind_ == DeveloperPageKind::sprites ? spritesPage_->height() : lutPage_->height();
    double& scroll = kind_ == DeveloperPageKind::sprites ? sprites_.scrollY : lutScroll_;
    // The scroll stops where the page's end meets the bottom of the screen: a height of 500 on a
    // screen of 180 allows at most 320. The inner max keeps the upper limit from going below 0
    // when the page is shorter than the screen, as std::clamp requires.
    scroll = std::clamp(scroll + pixels, 0.0, std::max(0.0, height - pageScreen().y));
}

void DeveloperPageSession::download() {
    const std::string& name = sprites_.option.name;
    const auto overridden = sprites::SheetOverrides::instance().image(name);
    // An override is held as a decoded image and is saved as a PNG, while the built-in sheet is
    // copied byte for byte under its asset's file name.
    std::string file = overridden ? name + ".png" : sprites::sheetImageAsset(name);
    // Keeps what follows the last slash, so the file lands in the working directory. Without a
    // slash, rfind gives npos, adding 1 wraps to 0, and nothing is erased.
    file.erase(0, file.rfind('/') + 1);
    try {
        std::ofstream out(file, std::ios::binary);
        const std::string bytes =
            overridden ? sprites::encodePng(*overridden) : loadAsset(sprites::sheetImageAsset(name));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened is caught here too, as the stream has been in a failed
        // state since then.
        if (!out) {
            throw std::runtime_error("cannot write " + file);
        }
        std::clog << "saved the " << name << " sheet as " << file << '\n';
    } catch (const std::exception& error) {
        std::cerr << "could not save the sheet: " << formatErrorChain(error) << '\n';
    }
}

void DeveloperPageSession::overrideWith(const char* path) {
    if (sprites_.option.name != "Quince") {
        std::cerr << "only the Quince sheet takes an override here\n";
        return;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error(std::string("cannot read ") + path);
        }
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Only the store is changed here; the listener set up in the constructor passes the new
        // override on to the sheets.
        store_.dispatch(store::actions::setSpritesheetOverride("Quince", sprites::imageDataUrl(bytes)));
    } catch (const std::exception& error) {
        std::cerr << "could not override the Quince sheet with " << path << ": " << formatErrorChain(error) << '\n';
    }
}

// Returns true when the event has been used up and handle must not look at it. Events such as the
// wheel or a quit request are not meant for the box and still reach the page.
bool DeveloperPageSession::filterTook(const SDL_Event& event) {
    if (kind_ != DeveloperPageKind::sprites || !sprites_.filtering) {
        return false;
    }
    if (focusingSlash_) {
        // The text of the "/" that focused the box follows its key press: it is not typed.
        focusingSlash_ = false;
        // The flag covers one event only, so a slash typed later is entered into the filter as
        // usual.
        if (event.type == SDL_TEXTINPUT && std::string_view(event.text.text) == "/") {
            return true;
        }
    }
    if (const auto edit = textEntryEdit(event)) {
        ui::applyEntryEdit(sprites_.filter, *edit);
        return true;
    }
    if (event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_ESCAPE ||
                                      event.key.keysym.sym == SDLK_KP_ENTER)) {
        // Ends the typing but keeps the filter's text. Stopping text input pairs with the
        // SDL_StartTextInput made when the slash key opened the box.
        sprites_.filtering = false;
        SDL_StopTextInput();
        return true;
    }
    // The keys that type (their text comes as SDL_TEXTINPUT) are not the page's shortcuts meanwhile.
    return typesIntoEntry(event);
}

void DeveloperPageSession::spritesKey(SDL_Keycode key) {
    const auto options = spritesPageOptions();
    switch (key) {
    case SDLK_F10: {
        const auto at = std::find(options.begin(), options.end(), sprites_.option);
        // Steps to the next sheet and wraps from the last to the first; an option no longer in the
        // list also goes to the first. The list must not be empty.
        sprites_.option = at == options.end() || at + 1 == options.end() ? options.front() : *(at + 1);
        break;
    }
    case SDLK_SLASH:
        sprites_.filtering = true;
        focusingSlash_ = true;
        // The caret goes behind the text left from earlier, so typing continues it.
        sprites_.filter.caret = sprites_.filter.text.size();
        SDL_StartTextInput();
        break;
    case SDLK_x:
        sprites_.filter = {};
        break;
    case SDLK_d:
        download();
        break;
    case SDLK_DELETE:
        if (sprites_.option.name == "Quince") {
            store_.dispatch(store::actions::clearSpritesheetOverride("Quince"));
        }
        break;
    default:
        // SDL's digit key codes are consecutive, so the difference from SDLK_0 is the digit
        // itself: the 3 key sets an upscale of 3.
        if (key >= SDLK_1 && key <= SDLK_8) {
            sprites_.upscale = static_cast<int>(key - SDLK_0);
        }
        break;
    }
}

void DeveloperPageSession::handle(const SDL_Event& event) {
    // The filter box sees each event first; otherwise typing an x or a d in it would clear the
    // filter or save the sheet.
    if (filterTook(event)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        quit_ = quit_ || event.window.event == SDL_WINDOWEVENT_CLOSE;
        break;
    case SDL_MOUSEWHEEL:
        // SDL counts wheel movement away from the user as positive, which should move towards the
        // top, hence the minus sign.
        scrollBy(-event.wheel.y * lineScroll);
        break;
    case SDL_MOUSEMOTION:
        // Mouse events come in window units: the pixel ratio turns them into drawable pixels and
        // the page scale into page pixels. With ratio 2 and upscale 4, x = 100 becomes 200 / 8 =
        // 25.
        sprites_.pointer = Xy{event.motion.x * window_.devicePixelRatio() / pageScale(),
                              event.motion.y * window_.devicePixelRatio() / pageScale()};
        break;
    case SDL_DROPFILE:
        overrideWith(event.drop.file);
        // SDL hands the dropped file's name over to the receiver of the event, so it is freed here
        // once overrideWith has finished with it.
        SDL_free(event.drop.file);
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_UP || key == SDLK_DOWN) {
            scrollBy(key == SDLK_UP ? -lineScroll : lineScroll);
        } else if (key == SDLK_PAGEUP || key == SDLK_PAGEDOWN) {
            // Moves by exactly one visible screen, however large the current upscale makes that.
            scrollBy((key == SDLK_PAGEUP ? -1 : 1) * pageScreen().y);
        } else if (key == SDLK_HOME) {
            // Any step larger than the page would do, since scrollBy stops at 0.
            scrollBy(-1e9);
        } else if (kind_ == DeveloperPageKind::sprites) {
            spritesKey(key);
        }
        break;
    }
    default:
        break;
    }
}

void DeveloperPageSession::draw() {
    // Comes first because both the page's layout and its scale are worked out from the window's
    // current size.
    window_.refreshSize();
    const Xy screen = pageScreen();
    const gfx::Node& page =
        kind_ == DeveloperPageKind::sprites ? spritesPage_->draw(sprites_, screen) : lutPage_->draw(screen, lutScroll_);
    const double scale = pageScale();
    renderer_.render(page, 0x000000ff, gfx::Transform{scale, 0, 0, scale, 0, 0});
}

bool DeveloperPageSession::frame() {
    SDL_Event event;
    // The whole queue is emptied before drawing, so a frame shows the effect of all the input that
    // was waiting. A quit request ends the session without another draw.
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
    if (quit_) {
        return false;
    }
    draw();
    window_.context().swapBuffers();
    return true;
}

void DeveloperPageSession::run(std::optional<int> frameLimit) {
    const double frameMs = window_.refreshIntervalMs();
    // A limit of 0 draws nothing, and no limit runs until the user quits.
    for (int frames = 0; !frameLimit || frames < *frameLimit; ++frames) {
        const Uint64 started = SDL_GetPerformanceCounter();
        if (!frame()) {
            return;
        }
        const double spentMs = static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000 /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        // Waits out the rest of the refresh interval so that the loop does not spin when swapping
        // buffers returns at once. The cast drops the fraction: 16.6 ms less 5.2 ms spent gives a
        // wait of 11 ms. With a frame limit there is no wait, so such a run ends as soon as it
        // can.
        if (!frameLimit && spentMs < frameMs) {
            SDL_Delay(static_cast<Uint32>(frameMs - spentMs));
        }
    }
}

gfx::Image DeveloperPageSession::screenshot() {
    // The pixels are read without swapping first, because the back buffer's contents are undefined
    // after a swap.
    draw();
    return renderer_.readPixels();
}

} // namespace tw::app
