// The main menu and the choice of game.
#include "app/menus/dialog_builders.h"
#include "app/menus/dialog_parts.h"
#include "app/menus/menu_links.h"
#include "app/online/release_check.h"
#include "app/store/query_cache.h"
#include "app/store/selectors.h"

#include <cmath>

namespace tw::menus {

using ui::Themed;

// Builds the main menu and the choice of game as plain data: blocks of headings, lists and text
// whose items carry either a submenu id or a handler. The handlers dispatch to the store or change
// the dialog's local state, and the next build reads both again, which is how a selection becomes
// visible. What the main menu offers depends on whether a game is running, on the device type, on
// the handheld flag and on native or browser deployment. The helpers before it make the sprite
// heading, the coloured subtitle and the credit columns.
ui::SpriteRow productHeading(ui::Theme theme) {
    ui::SpriteRow row;
    row.entries.push_back(span("TIBBIT", Themed{"pastelBlue", "zxYellow", "quinceCool2"}, theme));
    ui::SpriteSpec tibbit{"tibbit.standing.d4"};
    tibbit.facesPointer = "tibbit";
    tibbit.walkingSound = "tibbitWalk";
    ui::SpriteSpec wendle{"wendle.standing.d6"};
    wendle.facesPointer = "wendle";
    wendle.walkingSound = "wendleWalk";
    row.entries.push_back(std::move(tibbit));
    row.entries.push_back(std::move(wendle));
    row.entries.push_back(span("WENDLE", Themed{"pink", "zxYellow", "quincePink1"}, theme));
    return row;
}

namespace {

// Resolves the colours for one theme, keeping their order, in the plain form lineCells takes.
std::vector<ui::Rgb> cycling(std::initializer_list<Themed> colours, ui::Theme theme) {
    std::vector<ui::Rgb> list;
    for (const Themed& colour : colours) {
        list.push_back(colour.in(theme));
    }
    return list;
}

ui::TextBlock subtitle(ui::Theme theme) {
    ui::TextBlock block;
    block.style = ui::LineStyle::single;
    block.centred = true;
    const auto name = ui::lineCells({span("Cubewright")}, 0,
                                    cycling({{"pastelBlue", "zxYellow", "quinceCool2"},
                                             {"pink", "zxMagenta", "quincePink1"},
                                             {"moss", "zxGreen", "quinceWarm3"}},
                                            theme));
    // A text block holds spans while lineCells gives glyph cells with a colour each, so a cell
    // becomes a span of its own.
    for (const ui::GlyphCell& cell : name) {
        block.spans.push_back({cell.glyph, cell.colour, {}});
    }
    // A separate call with its own colour list, so " remake" does not carry on with the colours of
    // the name. The leading space keeps the two words apart.
    const auto remake = ui::lineCells({span(" remake")}, 0,
                                      cycling({{"lightBeige", "zxCyan", "quinceWarm2"},
                                               {"midRed", "zxWhite", "quincePink2"},
                                               {"highlightBeige", "zxCyan", "quinceWarm1"}},
                                              theme));
    for (const ui::GlyphCell& cell : remake) {
        block.spans.push_back({cell.glyph, cell.colour, {}});
    }
    return block;
}

ui::TextBlock creditColumn(const std::string& heading, const Themed& headingColour, const std::string& names,
                           ui::Theme theme) {
    ui::TextBlock block;
    block.style = ui::LineStyle::single;
    block.centred = true;
    // The line break belongs to the heading's span, which puts the names beneath it. The heading
    // has one colour; the names take theirs from the list below.
    block.spans.push_back(span(heading + "\n", headingColour, theme));
    const auto cells = ui::lineCells({span(names)}, 0,
                                     cycling({{"lightGrey", "zxWhite", "quinceGrey1"},
                                              {"pastelBlue", "zxCyan", "quinceCool2"},
                                              {"highlightBeige", "zxYellow", "quinceWarm3"}},
                                             theme));
    for (const ui::GlyphCell& cell : cells) {
        block.spans.push_back({cell.glyph, cell.colour, {}});
    }
    return block;
}

} // namespace

ui::DialogContent mainMenuDialog(const DialogContext& c) {
    const store::RootState& state = c.state;
    const bool running = store::selectGameRunning(state);
    const bool desktop = state.deviceType == store::DeviceType::desktop;
    const bool phone = state.deviceType == store::DeviceType::mobile;
    // Whatever is not a native deployment counts as a browser, so the install item and the Exit
    // item exclude each other.
    const bool browser = !isNativeDeployment(c.store);
    store::Store& store = c.store;

    ui::DialogContent content;
    content.id = "mainMenu";
    useMainMenuColours(content, c.theme);
    content.blocks.push_back(productHeading(c.theme));
    if (!running && !c.handheld) {
        content.blocks.push_back(subtitle(c.theme));
    }

    ui::MenuList first;
    // The handler is run after this function has returned and the context is gone. It therefore
    // captures the store itself and a copy of running, not c.
    first.items.push_back(menuItem("playGame", running ? "Back to the game" : "Play the game", [&store, running] {
        store.dispatch(running ? store::actions::closeAllMenus() : store::actions::goToSubmenu("whichGame"));
    }));
    content.blocks.push_back(std::move(first));
    // The middle items, in two columns in a running game on the small screen.
    ui::MenuList list;
    list.columns = running && c.handheld ? 2 : 1;
    if (running) {
        ui::MenuItem map = menuItem("map", "View Map");
        map.subMenuId = "map";
        list.items.push_back(std::move(map));
        list.items.push_back(menuItem("viewCrowns", std::string(c.handheld ? "" : "Check ") + "Progress", [&store] {
            // The order counts: crowns is entered first and score after it, so score is the later
            // of the two.
            store.dispatch(store::actions::goToSubmenu("crowns"));
            store.dispatch(store::actions::goToSubmenu("score"));
        }));
    }
    ui::MenuItem options = menuItem("options", "Options");
    options.subMenuId = "modernisationOptions";
    list.items.push_back(std::move(options));
    ui::MenuItem about = menuItem("about", std::string("About") + (c.handheld ? "" : " & Links"));
    about.subMenuId = "about";
    list.items.push_back(std::move(about));
    // The editor is offered on a desktop device while no game runs, and it leads to the
    // sureWantEditor dialog first.
    if (!running && desktop) {
        ui::MenuItem editor = menuItem("levelEditor", "Level Editor");
        editor.subMenuId = "sureWantEditor";
        list.items.push_back(std::move(editor));
    }
    // In a browser this shows on any device before a game, but during one only on a desktop, so a
    // phone with a running game does not get it.
    if (browser && (!running || desktop)) {
        ui::MenuItem install = menuItem("installGuide", phone ? "Install" : "Download & Install");
        install.leaderGlyph = "\u2b07";
        install.colour = Themed{"moss", "zxGreen", "quinceCool2"}.in(c.theme);
        // Only the mobile device type gets the short label and the markdown page; the others open
        // the installGuide dialog.
        install.subMenuId = phone ? "markdown/installPwa" : "installGuide";
        list.items.push_back(std::move(install));
    }
    content.blocks.push_back(std::move(list));

    ui::MenuList ending;
    if (running) {
        // The reincarnation point changes only the label. Both wordings open the same
        // confirmation.
        const bool canReincarnate = state.gameInPlay.gameInPlay.reincarnationPoint != nullptr;
        ui::MenuItem quit = menuItem("quitGame", canReincarnate ? "End game / reincarnate" : "End game");
        quit.colour = Themed{"midRed", "zxYellow", "quincePink2"}.in(c.theme);
        quit.subMenuId = "quitGameConfirm";
        ending.items.push_back(std::move(quit));
    }
    if (isNativeDeployment(store)) {
        // Exit takes two selections. The first sets the flag in the local state, the next build
        // then shows "Again to exit", and the second selection leaves. MenuLayer clears the flag
        // when a focus is set or the menu key is pressed, so the two selections have to follow
        // each other directly.
        const bool armed = c.local.exitArmed;
        DialogLocal& local = c.local;
        MenuServices& services = c.services;
        ui::MenuItem exit = menuItem(armed ? "exit" : "exit", armed ? "Again to exit" : "Exit", [&local, &services] {
            // Tests the live flag through the reference, not the armed copy, which only describes
            // how the item looked when it was built.
            if (!local.exitArmed) {
                local.exitArmed = true;
                return;
            }
            // Saving comes before exitProcess, as nothing after the exit can be relied on to run.
            // A hook that is not set is skipped.
            if (services.saveAndFlush) {
                services.saveAndFlush();
            }
            if (services.exitProcess) {
                services.exitProcess(0);
            }
        });
        exit.leaderGlyph = armed ? "!" : "X";
        if (armed) {
            exit.focusedColour = Themed{"midRed", "midRed", "quincePink2"}.in(c.theme);
        }
        ending.items.push_back(std::move(exit));
    }
    // In a browser without a running game there is nothing to end or exit. The list is then empty,
    // and the gap above it is left out along with it.
    if (!ending.items.empty()) {
        content.blocks.push_back(ui::Gap{4});
        content.blocks.push_back(std::move(ending));
    }

    // The credits follow the same condition as the subtitle, so a running game or a handheld
    // screen shows neither.
    if (!running && !c.handheld) {
        const MenuLinks& links = menuLinks();
        content.footer.push_back(
            creditColumn("The Original", {"pastelBlue", "zxBlack", "quinceCool2"}, links.originalCredits, c.theme));
        content.footer.push_back(
            creditColumn("2026 Remake", {"pink", "zxBlack", "quincePink1"}, links.remakeCredits, c.theme));
    }
    if (c.pointerActive || settingBool(state, "onScreenControls")) {
        content.topBarLeft = {span(" v" + majorVersion())};
        // Once the release check answered with a newer major version, a flashing arrow says so.
        const Json* release = store::queryEntry(state.releaseApi, store::releaseQueryKey());
        // A missing entry, a missing "data" or a missing "tag_name" each end in an empty tag, and
        // an empty tag shows no arrow.
        const std::string tag = release ? release->value("data", Json::object()).value("tag_name", "") : "";
        // The arrow is on for the first half of each second: at 1200 ms it shows, at 1700 ms it
        // does not. It is inserted at the front, so it stands before the version.
        if (!tag.empty() && newerReleaseWarning(runningVersion, tag) && std::fmod(c.timeMs, 1000) < 500) {
            content.topBarLeft.insert(content.topBarLeft.begin(), span("\u2B06 "));
        }
        // On a handheld the words become empty strings and only the symbols remain, which saves
        // width.
        content.topBarRight = {span("\u2605"), span(c.handheld ? "" : " on"), span("\xee\x9c\x89"),
                               span(c.handheld ? "" : menuLinks().codeHostName)};
    }
    return content;
}

ui::DialogContent whichGameDialog(const DialogContext& c) {
    store::Store& store = c.store;
    ui::DialogContent content;
    content.id = "whichGame";
    content.frame = ui::FrameKind::fullScreen;
    useMainMenuColours(content, c.theme);
    content.titleBar = ui::TitleBar{{"Select which game"}};
    // Called after useMainMenuColours because it is given the content that call has worked on.
    const ui::TextColours colours = textColours(content, c.theme);
    // May hold nothing. An empty optional is unequal to any id, so without a focus both sprites
    // below are the idle ones.
    const std::optional<std::string>& focused = c.menu.focussedItemId;

    ui::MenuList list;
    ui::MenuItem original = menuItem("originalGame", "Original Remastered", [&store] {
        store.dispatch(store::actions::gameStarted(CampaignLocator::builtIn()));
    });
    // The focused game's sprite walks and the other idles. The choice is made anew in each build,
    // so it follows the focus.
    original.leaderSprite = ui::SpriteSpec{focused == "originalGame" ? "tibbit.walking.d4" : "tibbit.idle.d4", true};
    original.hint = {markdownBlock(
        "*Remaster* of the **300-some** rooms from the original game, lightly updated for modern play", colours)};
    list.items.push_back(std::move(original));

    ui::MenuItem remake = menuItem("remake", "38 Years Later", [&store] {
        store.dispatch(store::actions::gameStarted({menuLinks().sequelAuthorUserId, "sequel_26", -1}));
    });
    remake.leaderSprite = ui::SpriteSpec{focused == "remake" ? "wendle.walking.d4" : "wendle.idle.d4", true};
    remake.hint = {markdownBlock("*Unofficial sequel* - The empire is back! All-new levels designed for the remake. "
                                 "**Work in progress!**",
                                 colours)};
    list.items.push_back(std::move(remake));

    ui::MenuItem community = menuItem("community", "Community contributed");
    // This sprite is the same with and without the focus.
    community.leaderSprite = ui::SpriteSpec{"charles.d4"};
    community.subMenuId = "communityGames";
    community.hint = {markdownBlock("Check out what people have made in the editor", colours)};
    list.items.push_back(std::move(community));
    // Done in one pass at the end, so an item added to the list above gets the double height as
    // well.
    for (ui::MenuItem& item : list.items) {
        item.doubleHeight = true;
    }
    content.blocks.push_back(std::move(list));
    return content;
}

} // namespace tw::menus
