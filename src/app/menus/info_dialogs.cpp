// The pages of words and links: about, install, the editor question, the update notice, the error report, and
// the places later features fill (community list, markdown pages), the map's wiring, and the unknown dialog.
#include "app/manual/manual_pages.h"
#include "app/map/map_dialog.h"
#include "app/menus/dialog_builders.h"
#include "app/menus/dialog_parts.h"
#include "app/menus/markdown_view.h"
#include "app/menus/menu_links.h"
#include "app/online/relative_time.h"
#include "app/store/query_cache.h"
#include "app/store/selectors.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <sstream>

namespace tw::menus {

using ui::Themed;

namespace {

// Builds on menuItem without passing an action; the href is what makes the entry a link. Both it
// and the id are moved in, so callers can pass temporaries cheaply.
ui::MenuItem linkItem(std::string id, std::string label, std::string href) {
    ui::MenuItem item = menuItem(std::move(id), std::move(label));
    item.href = std::move(href);
    return item;
}

// Strips spaces, tabs and carriage returns from both ends. A newline is not in the set because the
// caller feeds it lines already split by getline; the carriage return matters for stacks with CRLF
// line ends.
std::string trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r");
    // Text that is empty or all blanks has no first kept character. Without this return, substr
    // would be given npos as its start and throw.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A stack with its error-class prefix, the message and empty lines taken away.
std::string sanitisedStack(const std::string& message, std::string stack) {
    const auto colon = stack.find(": ");
    if (colon != std::string::npos && colon > 0 && std::isupper(static_cast<unsigned char>(stack[0])) &&
        stack.compare(colon - 5, 5, "Error") == 0 && stack.find_first_of(" \n") >= colon) {
        stack.erase(0, colon + 2);
    }
    // Cuts the message as a whole before the split into lines, so a message spanning several lines
    // goes too. With message "boom" and stack "Error: boom\n    at f", the prefix step leaves
    // "boom\n    at f", this step leaves "    at f", and the loop returns "at f".
    if (!message.empty() && stack.starts_with(message)) {
        stack.erase(0, message.size());
        // The newline that ended the message goes with it, so that the loop's first line is the
        // first real stack line and not an empty one.
        if (stack.starts_with("\n")) {
            stack.erase(0, 1);
        }
    }
    std::istringstream lines(stack);
    std::string line;
    std::string out;
    bool first = true;
    while (std::getline(lines, line)) {
        line = trim(line);
        // Only the first line is compared with the message; a later line that happens to equal it
        // is kept. This catches headers that the prefix and message steps above missed, such as an
        // indented "  Error: boom", which starts with a blank and matches only once trimmed.
        if (first && (line == message || line == "Error: " + message)) {
            first = false;
            continue;
        }
        first = false;
        if (!line.empty()) {
            // The separator goes before each line except the first, so the result has no leading
            // or trailing newline. A stack with nothing left gives an empty string.
            out += (out.empty() ? "" : "\n") + line;
        }
    }
    return out;
}

// Repeats a whole string, which std::string's count constructor cannot do for a character that
// takes several bytes in UTF-8. A count of zero or less gives an empty string.
std::string repeated(std::string_view piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

} // namespace

// Assembles the plain text that errorCaughtDialog both shows and copies: where the game runs, the
// campaign in play, then the chain of errors. If errors is not an array, the chain is left out and
// the rest is still produced.
std::string errorReport(const store::RootState& state, const store::Store& store, const Json& errors) {
    // The rule is 27 copies of a multi-byte character, hence repeated; the underscore line further
    // down is single-byte and can use the string constructor.
    const std::string rule = repeated("\u23af", 27);
    std::string report = "\n";
    // A server has neither a native or browser deployment nor a user agent to report, so it gets
    // one line in place of two.
    if (state.deviceType == store::DeviceType::server) {
        report += "running as: server\n";
    } else {
        report += "running as: " + std::string(isNativeDeployment(store) ? "native" : "browser") + "\n";
        report += "user agent: TibbitWendle desktop " + std::string(TW_REPORT_PLATFORM) + "\n";
    }
    report += std::string(44, '_') + "\n\n";
    // The locator may be absent, as when the error comes before any campaign is loaded; the report
    // then says so instead of dereferencing it.
    const auto& locator = state.gameInPlay.gameInPlay.campaignLocator;
    report += "Campaign Locator: " + (locator ? locator->toJson().dump() : std::string("No game api loaded")) + "\n";
    report += rule + "\n";
    if (errors.is_array()) {
        // Walks from the last record to the first. The index is unsigned, so it is tested before
        // being decremented: with three records the body sees 2, 1 and 0, and an empty array never
        // enters it.
        for (std::size_t i = errors.size(); i-- > 0;) {
            const Json& record = errors[i];
            // The message is read once and also handed to sanitisedStack, which needs the same
            // text to remove its repetition from the stack. Missing fields read as empty strings.
            const std::string message = record.value("message", "");
            report += "\n" + message + "\n\n" + sanitisedStack(message, record.value("stack", "")) + "\n";
            // The banner stands between two records and so is not written after record 0. Three
            // records give two banners.
            if (i > 0) {
                report += rule + "\n\u2b06 ERROR        CAUGHT, WRAPPED, & RETHROWN \u2b07\n" + rule + "\n";
            }
        }
    }
    report += rule + "\n\nNo store actions were captured\n";
    return report;
}

ui::DialogContent aboutDialog(const DialogContext& c) {
    const MenuLinks& links = menuLinks();
    ui::DialogContent content;
    content.id = "about";
    useMainMenuColours(content, c.theme);
    // Assigned after useMainMenuColours so that this border is the one that stands.
    content.border = Themed{"metallicBlue", "zxRed", "quinceCool3"}.in(c.theme);
    content.titleBar = ui::TitleBar{};
    // textColours reads from content, so the dialog's colours have to be set before this call; the
    // other builders keep the same order.
    const ui::TextColours colours = textColours(content, c.theme);
    ui::MenuList list;
    ui::MenuItem manual = menuItem("manual", "Read the manual");
    // This has to match the id of readTheManualDialog, since the entry opens it by name.
    manual.subMenuId = "readTheManual";
    manual.hint = {markdownBlock("The original game manual, readable online", colours)};
    list.items.push_back(std::move(manual));
    ui::MenuItem chat = linkItem("chatLink", links.chatServiceName, links.chatInvite);
    chat.leaderGlyph = "\xef\x87\xbf";
    chat.hint = {markdownBlock("Join the community - the game\u2019s " + links.chatServiceName + " server", colours)};
    list.items.push_back(std::move(chat));
    ui::MenuItem source = linkItem("sourceLink", links.codeHostName, links.projectHome);
    source.leaderGlyph = "\xee\x9c\x89";
    source.hint = {markdownBlock("View the source code on " + links.codeHostName, colours)};
    list.items.push_back(std::move(source));
    ui::MenuItem changelog = linkItem("changelog", "Changelog", links.releasePage);
    changelog.leaderGlyph = "\xee\x9c\x89";
    changelog.hint = {markdownBlock("What's new?", colours)};
    list.items.push_back(std::move(changelog));
    // Done in one pass once the list is complete, so an entry added above gets the double height
    // without further code. The loop must take each item by reference for the change to stick.
    for (ui::MenuItem& item : list.items) {
        item.doubleHeight = true;
    }
    content.blocks.push_back(std::move(list));
    return content;
}

ui::DialogContent installGuideDialog(const DialogContext& c) {
    ui::DialogContent content;
    content.id = "installGuide";
    useMainMenuColours(content, c.theme);
    content.titleBar = ui::TitleBar{{"Install instructions"}};
    const ui::TextColours colours = textColours(content, c.theme);
    content.blocks.push_back(markdownBlock(
        "The game works on *any modern web browser*: phone, desktop, or tablet, including offline.", colours));
    ui::TextBlock better = markdownBlock("But, it is better to **install the game**, either as a PWA", colours);
    // Appended as a separate span so that this sentence stays in the same block as the bold text;
    // the leading newline puts it on its own line.
    better.spans.push_back(span("\nor by downloading the app."));
    content.blocks.push_back(std::move(better));
    ui::MenuList list;
    ui::MenuItem pwa = menuItem("manual", "P.W.A. install guide");
    // The part after "markdown/" is the page name that markdownDialog looks up, here "installPwa".
    // A name with no manual page would open its "no title found" text.
    pwa.subMenuId = "markdown/installPwa";
    list.items.push_back(std::move(pwa));
    ui::MenuItem native = menuItem("nativeBuilds", "Native builds (beta)");
    native.subMenuId = "markdown/installNative";
    list.items.push_back(std::move(native));
    content.blocks.push_back(std::move(list));
    return content;
}

ui::DialogContent sureWantEditorDialog(const DialogContext& c) {
    // Bound to the services object itself, so the handler below holds a reference to that and not
    // to the context c, which need not last until the entry is chosen. The services must outlive
    // the dialog content.
    MenuServices& services = c.services;
    ui::DialogContent content;
    content.id = "sureWantEditor";
    content.background = Themed{"shadowHalfbrite", "zxBlack", "quinceGrey3"}.in(c.theme);
    content.border = ui::uiColour("pureBlack");
    content.borderGoesBack = true;
    content.text = Themed{"lightGrey", "zxWhite", "quinceGrey1"}.in(c.theme);
    content.focused = Themed{"white", "zxYellow", "quinceWarm1"}.in(c.theme);
    content.titleBar = ui::TitleBar{{"Tiw-Ed"}};
    const ui::TextColours colours = textColours(content, c.theme);
    content.blocks.push_back(markdownBlock("The Cubewrighting TibbitWendle level editor", colours));
    ui::SpriteRow base;
    base.centred = false;
    base.entries.push_back(ui::SpriteSpec{"headlessBase"});
    content.blocks.push_back(std::move(base));
    for (const char* line :
         {"**Design puzzles**!", "**Create adventures**!", "*Challenge* others to **solve them**!"}) {
        content.blocks.push_back(markdownBlock(line, colours));
    }
    ui::MenuList list;
    // This build has no editor of its own: without an address configured the editor's page says so.
    list.items.push_back(menuItem("yes", "Take me to the editor", [&services] {
        // The address is looked up when the entry is chosen, not when the dialog is built.
        const std::string& editor = menuLinks().levelEditor;
        if (!editor.empty()) {
            // A configured address wins outright: if there is no openUrl to hand it to, nothing
            // happens, and the built-in page is not tried instead.
            if (services.openUrl) {
                services.openUrl(editor);
            }
        } else if (services.openPage) {
            services.openPage("/editor");
        }
    }));
    content.blocks.push_back(std::move(list));
    return content;
}

ui::DialogContent needRefreshDialog(const DialogContext& c) {
    // Handlers capture this reference and so reach the store directly, without keeping the
    // short-lived context c.
    store::Store& store = c.store;
    ui::DialogContent content;
    content.id = "needRefresh";
    content.frame = ui::FrameKind::small;
    content.background = Themed{"metallicBlueHalfbrite", "zxBlack", "quinceCool4"}.in(c.theme);
    content.border = Themed{"metallicBlue", "zxBlue", "quinceCool3"}.in(c.theme);
    content.borderGoesBack = true;
    content.text = Themed{"highlightBeige", "zxCyan", "quinceWarm3"}.in(c.theme);
    content.focused = ui::uiColour("white");
    const ui::TextColours colours = textColours(content, c.theme);
    ui::TextBlock heading;
    heading.spans = {span("Update required", ui::uiColour("white"))};
    heading.style = ui::LineStyle::doubleHeight;
    heading.background = ui::uiColour("midRed");
    content.blocks.push_back(std::move(heading));
    content.blocks.push_back(
        markdownBlock("To see what\u2019s new, go to *About* \u27a1 *Changelog* after updating", colours));
    ui::MenuList list;
    list.items.push_back(
        menuItem("yes", "Upgrade", [&store] { store.dispatch(store::actions::continueWithRefresh()); }));
    // Declining only steps back a menu. The refresh is started solely by the entry above.
    list.items.push_back(menuItem("no", "Not now", [&store] { store.dispatch(store::actions::backToParentMenu()); }));
    content.blocks.push_back(std::move(list));
    return content;
}

ui::DialogContent errorCaughtDialog(const DialogContext& c) {
    store::Store& store = c.store;
    MenuServices& services = c.services;
    DialogLocal& local = c.local;
    const MenuLinks& links = menuLinks();
    ui::DialogContent content;
    content.id = "errorCaught";
    content.frame = ui::FrameKind::tallWide;
    content.loadingBorder = true;
    content.background = Themed{"white", "zxRed", "quinceWarm1"}.in(c.theme);
    content.text = Themed{"redShadow", "zxBlack", "quinceCool4"}.in(c.theme);
    content.focused = Themed{"midRed", "zxWhite", "quincePink2"}.in(c.theme);
    const ui::TextColours colours = textColours(content, c.theme);
    content.blocks.push_back(markdownBlock("## Uh-oh! The game crashed!", colours));
    content.blocks.push_back(markdownBlock("You could:", colours));
    // Stands in for each contact address that is empty, so that a bullet never ends in a bare
    // colon.
    const std::string nowhere = "(not configured)";
    content.blocks.push_back(markdownBlock("\u2022 report it on the project's issue tracker: " +
                                               (links.issueTracker.empty() ? nowhere : links.issueTracker),
                                           colours));
    content.blocks.push_back(
        markdownBlock("\u2022 e-mail: " + (links.reportEmail.empty() ? nowhere : links.reportEmail), colours));
    content.blocks.push_back(markdownBlock(
        "\u2022 tell the community chat: " + (links.chatInvite.empty() ? nowhere : links.chatInvite), colours));
    content.blocks.push_back(markdownBlock("\u2022 or play another remake meanwhile: " +
                                               (links.otherRemake.empty() ? nowhere : links.otherRemake),
                                           colours));

    // The menu's parameter carries the caught errors. The text is built once and used for both the
    // clipboard and the block at the bottom, so what the player copies is what the dialog shows.
    const std::string report = errorReport(c.state, store, c.menu.menuParam);
    ui::MenuList list;
    list.items.push_back(menuItem("tryContinue", "Ignore, hope it goes away",
                                  [&store] { store.dispatch(store::actions::errorDismissed()); }));
    // Offered only when there is a saved point to return to and a service able to do it.
    if (c.state.gameInPlay.gameInPlay.reincarnationPoint && services.reincarnateFrom) {
        // Captures a copy of the context, because reincarnate needs all of it and the caller's c
        // may be gone when the entry is chosen.
        list.items.push_back(menuItem("reincarnate", "Try reincarnating", [c] { reincarnate(c); }));
    }
    list.items.push_back(menuItem("clearAllData", "Clear all data, reboot game",
                                  [&store] { store.dispatch(store::actions::clearAllData()); }));
    const double now = c.timeMs;
    // The label is chosen at build time from the deadline that the handler sets. The handler takes
    // the report by value, since the local string ends with this function, but takes local by
    // reference so that its write reaches the next build.
    list.items.push_back(menuItem("copyClipboard",
                                  local.copiedUntilMs > now ? "Error report copied" : "Copy error to clipboard",
                                  [&services, &local, report, now] {
                                      if (services.copyToClipboard) {
                                          services.copyToClipboard(report);
                                      }
                                      // Counts from the time of the build that made this entry.
                                      // Built at 10000 ms, it sets 12000, so builds before 12000
                                      // read "Error report copied" and later ones return to the
                                      // usual label.
                                      local.copiedUntilMs = now + 2000;
                                  }));
    content.blocks.push_back(std::move(list));
    content.blocks.push_back(markdownBlock("Error message for nerds:", colours, ui::LineStyle::doubleHeight));
    ui::TextBlock pre;
    // A plain span and not markdownBlock, so that asterisks or hashes in a message or stack are
    // shown as they are and not taken as markup.
    pre.spans = {span(report, ui::uiColour("white"))};
    pre.background = Themed{"shadow", "zxBlack", "quinceCool4"}.in(c.theme);
    pre.style = ui::LineStyle::multi;
    content.blocks.push_back(std::move(pre));
    return content;
}

// Chooses between three pages from the cached directory query: a failure notice, a spinner for a
// first load, or the campaigns grouped by author. It only reads the cache and does not start the
// query.
ui::DialogContent communityGamesDialog(const DialogContext& c) {
    ui::DialogContent content;
    content.id = "communityGames";
    content.frame = ui::FrameKind::fullScreen;
    useMainMenuColours(content, c.theme);
    content.titleBar = ui::TitleBar{{"Play", "Community"}};
    const Json* query = store::queryEntry(c.state.campaignsApi, store::directoryQueryKey(true));
    // A query that was never made has no entry; it is given an empty status and falls into the
    // failure branch below.
    const std::string status = query ? query->value("status", "") : "";
    // A rejected query shows the failure even if older data is still cached. Any other status
    // except "pending" fails only when there is no data to show.
    if (status == "rejected" || (status != "pending" && (!query || !query->contains("data")))) {
        ui::SpriteRow failed;
        failed.entries = {ui::SpriteSpec{"dalek", true}};
        content.blocks.push_back(std::move(failed));
        content.blocks.push_back(markdownBlock("Failed to load campaigns", textColours(content, c.theme)));
        content.blocks.push_back(hiddenBackList(c.store));
        return content;
    }
    // The status can be "pending" only if the entry exists, so query is not null here or anywhere
    // below.
    if (status == "pending" && !query->contains("data")) {
        content.loadingBorder = true;
        ui::SpriteRow spinner;
        spinner.entries = {ui::SpriteSpec{"tibbit.walking.d2", true}};
        content.blocks.push_back(std::move(spinner));
        content.blocks.push_back(hiddenBackList(c.store));
        return content;
    }
    // Reached while pending only when earlier data is there: the old list stays usable during a
    // reload, and the border alone shows the activity.
    content.loadingBorder = status == "pending";
    // Whole seconds, the unit of parseTimestampSeconds, as the two are subtracted below.
    const double now = static_cast<double>(std::time(nullptr));
    const ui::Rgb authorColour = Themed{"metallicBlue", "zxYellow", "quinceWarm3"}.in(c.theme);
    store::Store& store = c.store;
    for (const auto& author : query->at("data")) {
        // A missing user becomes an empty object, so the lookups that follow fall back to defaults
        // instead of failing.
        const Json user = author.value("user", Json::object());
        const std::string userId = user.value("id", "");
        ui::TextBlock heading;
        // An author without a username is shown by id.
        heading.spans = {span("By " + user.value("username", userId) + ":", authorColour)};
        heading.style = ui::LineStyle::doubleHeight;
        content.blocks.push_back(std::move(heading));
        ui::MenuList list;
        for (const auto& campaign : author.value("campaigns", Json::array())) {
            const std::string name = campaign.value("name", "");
            // The author's id is part of the entry's id, which keeps campaigns of the same name by
            // different authors apart. The handler copies userId and name because both are gone
            // after their loop turn.
            ui::MenuItem item =
                menuItem("campaign-" + userId + "-" + name, "\u2018" + name + "\u2019", [&store, userId, name] {
                    store.dispatch(store::actions::gameStarted({userId, name, -1}));
                });
            item.doubleHeight = true;
            try {
                // Timestamp minus now, so past times are negative: a campaign dated an hour ago
                // passes -3600 to relativeTimeText.
                item.hint = {markdownBlock(
                    "Updated " +
                        relativeTimeText(parseTimestampSeconds(campaign.value("created_at", std::string())) - now),
                    textColours(content, c.theme))};
            } catch (const std::exception&) {
                // A row without a readable time is still a campaign to play.
            }
            list.items.push_back(std::move(item));
        }
        content.blocks.push_back(std::move(list));
        content.blocks.push_back(ui::Gap{8});
    }
    return content;
}

ui::DialogContent mapDialog(const DialogContext& c) {
    // State, store and the map's view are passed by address. The view belongs to the dialog's
    // local data and not to the content, so it lasts from one build to the next.
    return map::mapDialogContent({&c.state, &c.store, c.theme, c.services.game, &c.local.mapView});
}

ui::DialogContent markdownDialog(const DialogContext& c) {
    ui::DialogContent content;
    // The full menu id, prefix included, so each page counts as a dialog of its own.
    content.id = c.menu.menuId;
    content.background = Themed{"highlightBeige", "zxCyanDimmed", "quinceCool1"}.in(c.theme);
    content.text = Themed{"shadow", "zxWhite", "quinceCool4"}.in(c.theme);
    content.focused = content.text;
    content.clickGoesBack = true;
    content.scrollsFromInput = true;
    const auto& menus = c.state.gameMenus.openMenus;
    // A page opened on its own, with no dialog beneath, keeps the default frame and gets neither
    // border nor title bar.
    if (menus.size() > 1) {
        // Over other dialogs (the manual's index, say): tall, over a border that goes back when clicked.
        content.frame = ui::FrameKind::tall;
        content.border = Themed{"midGrey", "zxWhiteDimmed", "quinceGrey2"}.in(c.theme);
        content.borderGoesBack = true;
        // Searches the whole stack, not just the parent, so a page reached through another page
        // still carries the "Manual" title. Opened from elsewhere, such as the install guide, it
        // gets a title bar with no titles.
        const bool fromManual = std::any_of(menus.begin(), menus.end(),
                                            [](const store::OpenMenu& menu) { return menu.menuId == "readTheManual"; });
        content.titleBar = ui::TitleBar{fromManual ? std::vector<std::string>{"Manual"} : std::vector<std::string>{}};
    }
    // Relies on the id starting with "markdown/". Dropping those nine characters turns
    // "markdown/installPwa" into "installPwa".
    const std::string page = c.menu.menuId.substr(std::string_view("markdown/").size());
    // "markdown/inline" is reserved: its text comes with the menu's parameter, so a manual page
    // named "inline" could not be reached. Other names go to the manual, and an unknown one gets a
    // heading in place of an empty dialog.
    const std::string markdown = c.menu.menuId == "markdown/inline" ? c.menu.menuParam.value("markdown", "")
                                 : hasManualPage(page)              ? manualPageText(page)
                                                                    : "## no title found";
    content.blocks = markdownBlocks(parseMarkdown(markdown), {content.text}, c.theme);
    // Goes after the assignment to blocks, which would otherwise overwrite it.
    content.blocks.push_back(hiddenBackList(c.store));
    return content;
}

ui::DialogContent readTheManualDialog(const DialogContext& c) {
    ui::DialogContent content;
    content.id = "readTheManual";
    content.frame = ui::FrameKind::tall;
    content.background = Themed{"highlightBeige", "zxCyanDimmed", "quinceCool1"}.in(c.theme);
    content.text = Themed{"redShadow", "zxWhite", "quinceCool4"}.in(c.theme);
    content.focused = Themed{"shadow", "zxBlack", "quinceBlack"}.in(c.theme);
    content.border = Themed{"midGrey", "zxCyan", "quinceCool2"}.in(c.theme);
    content.borderGoesBack = true;
    content.titleBar = ui::TitleBar{};
    ui::SpriteRow heading;
    heading.entries = {ui::SpriteSpec{"book.d0"},
                       ui::Span{"Read the manual", Themed{"moss", "zxBlack", "quinceCool3"}.in(c.theme), std::nullopt},
                       ui::SpriteSpec{"book.d2"}};
    content.blocks.push_back(std::move(heading));
    ui::MenuList list;
    // The order of the index is that of manualIndexOrder, and each label is taken from the page's
    // own text, so renaming a page's title changes its entry here too.
    for (const std::string& page : manualIndexOrder()) {
        ui::MenuItem item = menuItem("markdown/" + page, manualPageTitle(manualPageText(page)));
        // The "markdown/" prefix is what markdownDialog strips to find the page again, so the two
        // must change together.
        item.subMenuId = "markdown/" + page;
        item.doubleHeightWhenFocussed = !c.handheld;
        list.items.push_back(std::move(item));
    }
    content.blocks.push_back(std::move(list));
    content.blocks.push_back(ui::Gap{16});
    return content;
}

ui::DialogContent unknownDialog(const DialogContext& c) {
    ui::DialogContent content;
    content.id = c.menu.menuId;
    useMainMenuColours(content, c.theme);
    content.titleBar = ui::TitleBar{};
    // Quoting the requested id shows which name had no builder, for example after a mistyped
    // subMenuId.
    content.blocks.push_back(
        markdownBlock("unknown dialog: \u2018" + c.menu.menuId + "\u2019", textColours(content, c.theme)));
    return content;
}

} // namespace tw::menus
