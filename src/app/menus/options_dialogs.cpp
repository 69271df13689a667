// The options pages: the options menu with the pokes and the reset, sounds, display and the emulated resolution.
#include "app/menus/dialog_builders.h"
#include "app/menus/dialog_parts.h"
#include "app/store/selectors.h"
#include "app/store/thunks.h"
#include "app/store/user_settings.h"
#include "render/screen/upscale.h"
#include "render/ui/switches.h"

#include <array>
#include <cmath>

namespace tw::menus {

using ui::Themed;

namespace {

// Builds the content of four settings pages from the store's state, keeping no settings of its
// own. A builder starts from optionsPage, takes its text colours from the content prepared there,
// then fills menu lists and pushes them as blocks in the order they are to appear. Items carry
// their effect as a callback, run on selection, that dispatches an action, cycles a setting or
// calls a service; a new value shows once the dialog is built again. The callbacks hold references
// to the store, the services or the dialog's local state, so those must outlive the content.
ui::DialogContent optionsPage(const DialogContext& c, std::string id, std::vector<std::string> path) {
    ui::DialogContent content;
    content.id = std::move(id);
    content.frame = ui::FrameKind::fullScreen;
    useOptionsColours(content, c.theme);
    content.titleBar = ui::TitleBar{std::move(path)};
    return content;
}

// The switch and its sound follow `shownOn`, while selecting flips the setting at `path`. The two
// are passed separately because the shown value can differ from the stored one, as with a setting
// that is stored negated. The path is captured by value since the callback runs after this call
// has returned.
ui::MenuItem toggleItem(const DialogContext& c, std::string id, std::string label, std::string path, bool shownOn) {
    store::Store& store = c.store;
    ui::MenuItem item = menuItem(std::move(id), std::move(label),
                                 [&store, path] { store.dispatch(store::actions::toggleUserSetting(path)); });
    item.value = {ui::onOffSwitch(shownOn, c.theme)};
    item.switchSound = ui::onOffSound(shownOn);
    return item;
}

std::string speedText(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", speed);
    std::string shown = text;
    if (const auto dot = shown.find('.'); dot != std::string::npos) {
        shown.replace(dot, 1, "\uff0e");
    }
    return shown + "x";
}

} // namespace

ui::DialogContent optionsDialog(const DialogContext& c) {
    const store::RootState& state = c.state;
    store::Store& store = c.store;
    ui::DialogContent content = optionsPage(c, "modernisationOptions", {"Options"});
    const ui::TextColours colours = textColours(content, c.theme);
    const bool running = store::selectGameRunning(state);

    ui::MenuList first;
    // Adds an item that opens a submenu and has no callback of its own. It appends to `first`
    // through a reference, so calls belong before that list is moved into the content.
    const auto page = [&](std::string id, std::string label, std::string menuId, std::string_view hint) {
        ui::MenuItem item = menuItem(std::move(id), std::move(label));
        item.subMenuId = std::move(menuId);
        item.hint = {markdownBlock(hint, colours)};
        first.items.push_back(std::move(item));
    };
    page("controlOptions", "Controls", "controlOptions", "*Select the keys* and other input settings");
    page("sound", "Sounds", "sound", "Footsteps getting annoying?");
    page("display", "Display", "displayOptions", "Change how the game looks");

    const std::vector<double> speeds{1, 1.2, 1.5, 2};
    const double speed = settingNumber(state, "gameSpeed");
    std::vector<std::string> speedLabels;
    // Stays -1 when the stored speed is none of the four offered, for example 1.3.
    int speedIndex = -1;
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        speedLabels.push_back(speedText(speeds[i]));
        // A small tolerance, because fractions such as 1.2 have no exact binary form and an
        // equality test could miss.
        if (std::abs(speeds[i] - speed) < 1e-9) {
            speedIndex = static_cast<int>(i);
        }
    }
    ui::MenuItem gameSpeed =
        menuItem("gameSpeed", "Game Speed", [&store] { store.dispatch(store::actions::setGameSpeed()); });
    // The text of the stored speed goes along with the index, so the value is still passed on when
    // no listed speed matches.
    gameSpeed.value = {ui::multiValueSwitch(speedLabels, speedIndex, c.theme, speedText(speed))};
    // A sound needs a valid position, so an unmatched speed (-1) uses that of the first, 0.
    gameSpeed.switchSound = ui::multiValueSound(std::max(speedIndex, 0));
    gameSpeed.hint = {markdownBlock(
        "Play at the original **1x** speed, **1.2x (default)** or faster **1.5x** or **2x** speeds", colours)};
    first.items.push_back(std::move(gameSpeed));
    content.blocks.push_back(std::move(first));

    content.blocks.push_back(markdownBlock("## Cheats", colours));
    content.blocks.push_back(markdownBlock("Magazines used to print memory locations to \u2018*poke*\u2019 values into "
                                           "so that readers could modify their games; usually to cheat.",
                                           colours));
    content.blocks.push_back(
        markdownBlock("A true hero leaves these **off**, but do modern gamers even know what lives are?", colours));

    ui::MenuList pokes;
    const bool infiniteLives = settingBool(state, "pokesEnabled.infiniteLives");
    ui::MenuItem lives = toggleItem(c, "livesModel", "\u221e Lives Poke", "pokesEnabled.infiniteLives", infiniteLives);
    lives.leaderSprite = ui::SpriteSpec{"whiteRabbit.extra-life"};
    // Both pokes are locked while a game runs, so they can be changed only between games.
    lives.disabled = running;
    lives.hint = infiniteLives
                     ? hintLines({"**On**: *Live forever*", "Extra life rabbits have no effect"}, colours)
                     : hintLines({"**Off**: Start with *8 lives*", "Extra life rabbits spread thinly through the game"},
                                 colours);
    pokes.items.push_back(std::move(lives));
    ui::MenuItem doughnuts =
        toggleItem(c, "infiniteDoughnutsPoke", "\u221e Doughnuts Poke", "pokesEnabled.infiniteDoughnuts",
                   settingBool(state, "pokesEnabled.infiniteDoughnuts"));
    doughnuts.leaderSprite = ui::SpriteSpec{"doughnuts"};
    doughnuts.disabled = running;
    pokes.items.push_back(std::move(doughnuts));
    content.blocks.push_back(std::move(pokes));

    content.blocks.push_back(markdownBlock("## Rest all data", colours));
    content.blocks.push_back(markdownBlock(
        "Wipes saved games, key bindings, display and sound preferences, and all other state. **Cannot be undone.**",
        colours));
    ui::MenuList reset;
    // The armed flag lives in the dialog's local state rather than here, because it has to survive
    // from the build that shows the first press to the one that shows the second.
    DialogLocal& local = c.local;
    ui::MenuItem clear = menuItem("clearAllData", local.clearAllArmed ? "Press again to confirm" : "Delete everything",
                                  [&local, &store] {
                                      // The first press only arms the item and returns; the next
                                      // build then labels it "Press again to confirm". A second
                                      // press while still armed dispatches the reset.
                                      if (!local.clearAllArmed) {
                                          local.clearAllArmed = true;
                                          return;
                                      }
                                      // Disarmed before the dispatch, so a further press has to be
                                      // confirmed afresh.
                                      local.clearAllArmed = false;
                                      store.dispatch(store::actions::clearAllData());
                                  });
    clear.leaderSprite = ui::SpriteSpec{"bubbles.white", true, c.menu.focussedItemId == "clearAllData"};
    reset.items.push_back(std::move(clear));
    content.blocks.push_back(std::move(reset));
    return content;
}

// Mute governs the rest of the page: while it is on, the other two items are disabled, though
// their stored settings are left as they are.
ui::DialogContent soundDialog(const DialogContext& c) {
    const store::RootState& state = c.state;
    store::Store& store = c.store;
    ui::DialogContent content = optionsPage(c, "sound", {"Options", "Sounds"});
    const ui::TextColours colours = textColours(content, c.theme);
    const bool muted = settingBool(state, "soundSettings.mute");

    ui::MenuList list;
    list.items.push_back(toggleItem(c, "mute", "Mute", "soundSettings.mute", muted));

    // These strings are both the labels and the values compared with the stored setting, so
    // rewording one here would stop it matching.
    const std::vector<std::string> tunes{"always", "sparse", "never"};
    const std::string current = settingText(state, "soundSettings.roomEntryTunes");
    const int index = indexOf(tunes, current);
    ui::MenuItem roomEntry =
        menuItem("roomEntry", "Room entry jingles", [&store] { store.dispatch(store::actions::nextRoomEntryTunes()); });
    roomEntry.value = {ui::multiValueSwitch(tunes, index, c.theme, current)};
    roomEntry.switchSound = ui::multiValueSound(std::max(index, 0));
    roomEntry.disabled = muted;
    // In the same order as `tunes`, since one index serves both: "sparse" is at 1 and gets the
    // hint about scenery changes.
    static const std::array<std::string_view, 3> tuneHints{"Like the original, plays the jingle in *every* room",
                                                           "Play jingles when the scenery changes", "Nope, off"};
    // A negative index cast to size_t would become huge and read far outside the array, so an
    // unknown value goes without a hint.
    if (index >= 0) {
        roomEntry.hint = {markdownBlock(tuneHints[static_cast<std::size_t>(index)], colours)};
    }
    list.items.push_back(std::move(roomEntry));

    // The setting is stored negated, so the switch shows on when `noFootsteps` is false and the
    // sound isn't muted. With mute on it shows off whatever is stored.
    ui::MenuItem footsteps = toggleItem(c, "footsteps", "Footsteps", "soundSettings.noFootsteps",
                                        !muted && !settingBool(state, "soundSettings.noFootsteps"));
    footsteps.disabled = muted;
    list.items.push_back(std::move(footsteps));
    content.blocks.push_back(std::move(list));
    return content;
}

ui::DialogContent displayOptionsDialog(const DialogContext& c) {
    const store::RootState& state = c.state;
    store::Store& store = c.store;
    MenuServices& services = c.services;
    ui::DialogContent content = optionsPage(c, "displayOptions", {"Options", "Display"});
    const ui::TextColours colours = textColours(content, c.theme);

    ui::MenuList list;
    ui::MenuItem fullScreen = menuItem("fullScreen", "Full Screen", [&services] {
        // The service may be unset, in which case selecting the item does nothing.
        if (services.toggleFullScreen) {
            services.toggleFullScreen();
        }
    });
    // Reads as off when no service can tell.
    const bool full = services.isFullScreen && services.isFullScreen();
    fullScreen.value = {ui::onOffSwitch(full, c.theme)};
    fullScreen.switchSound = ui::onOffSound(full);
    list.items.push_back(std::move(fullScreen));

    const Json sprites = store::selectUserSetting(state, "displaySettings.sprites");
    // A skin without a name counts as "Cubewright", and one without the flag as coloured.
    const std::string name = sprites.value("name", "Cubewright");
    const bool uncolourised = sprites.value("uncolourised", false);
    std::vector<std::string> skinLabels;
    int skinIndex = -1;
    for (const Json& option : store::spriteOptions(false)) {
        skinLabels.push_back(option.value("uncolourised", false) ? "Speccy" : option.value("name", ""));
        // Name and flag must both match, so a coloured and an uncolourised option of the same name
        // stay distinct. The label was pushed just above, hence the size less one.
        if (option.value("name", "") == name && option.value("uncolourised", false) == uncolourised) {
            skinIndex = static_cast<int>(skinLabels.size()) - 1;
        }
    }
    ui::MenuItem skin = menuItem("spritesOption", "Skin", [&store] { store::cycleSpritesOption(store); });
    skin.value = {ui::multiValueSwitch(skinLabels, skinIndex, c.theme, uncolourised ? "Speccy" : name)};
    skin.switchSound = ui::multiValueSound(std::max(skinIndex, 0));
    // The flag is tested before the name, so an uncolourised skin gets the two-tone text even if
    // it is named "Quince".
    const std::string_view description = uncolourised       ? "Original *two-tone* zx-spectrum graphics"
                                         : name == "Quince" ? "*Quince*'s pixel art"
                                                            : "Expanded 16-colour revision of the original";
    skin.hint = {markdownBlock(description, colours)};
    list.items.push_back(std::move(skin));

    ui::MenuItem crt =
        toggleItem(c, "crtFilter", "", "displaySettings.crtFilter", settingBool(state, "displaySettings.crtFilter"));
    // Replaces the empty label given above, since a plain string can't give the three letters
    // their own colours.
    crt.label = {span("C", ui::uiColour("midRed")), span("R", ui::uiColour("moss")),
                 span("T", ui::uiColour("pastelBlue")), span(" TV Effect")};
    crt.hint = hintLines(
        {"Here for the nostalgia?", "Make your fancy new screen look like it\u2019s the eighties again."}, colours);
    list.items.push_back(std::move(crt));

    ui::MenuItem resolution = menuItem("emulatedResolution", "Emulated Resolution");
    resolution.subMenuId = "emulatedResolution";
    resolution.hint = {markdownBlock("See more of the room by choosing a higher resolution to emulate.", colours)};
    list.items.push_back(std::move(resolution));

    ui::MenuItem fps = toggleItem(c, "showFps", "Show FPS", "showFps", settingBool(state, "showFps"));
    fps.hint = {markdownBlock("Frames per second shown during gameplay.", colours)};
    list.items.push_back(std::move(fps));
    content.blocks.push_back(std::move(list));

    ui::SpriteRow row;
    // Only the first entry spells out std::pair: the list's element type is deduced from it, and
    // the braced entries convert to that type.
    for (const auto& [id, animated] : {std::pair{"wendle.walking.d5", true},
                                       {"turtle.d6", true},
                                       {"crown.grimhold", false},
                                       {"whiteRabbit.extra-life", false},
                                       {"drum", false},
                                       {"charles.d6", false},
                                       {"switch", true}}) {
        row.entries.push_back(ui::SpriteSpec{id, animated});
    }
    content.blocks.push_back(std::move(row));
    return content;
}

ui::DialogContent emulatedResolutionDialog(const DialogContext& c) {
    store::Store& store = c.store;
    ui::DialogContent content = optionsPage(c, "emulatedResolution", {"Options", "Display", "Res."});
    const ui::TextColours colours = textColours(content, c.theme);
    const std::string current = settingText(c.state, "displaySettings.emulatedResolution");
    ui::MenuList list;
    for (const std::string& key : store::emulatedResolutionNames()) {
        // A name with no known resolution is left out of the list rather than shown without its
        // size.
        const auto resolution = render::findEmulatedResolution(key);
        if (!resolution) {
            continue;
        }
        // The current choice is marked by a "* " prefix instead of a switch. The callback copies
        // `key`, as the loop's reference is gone by the time the item is selected.
        ui::MenuItem item = menuItem(key, (key == current ? "* " : "") + std::string(resolution->name),
                                     [&store, key] { store.dispatch(store::actions::setEmulatedResolution(key)); });
        // The casts make the hint show whole numbers, without decimals.
        item.hint = {markdownBlock(std::to_string(static_cast<int>(resolution->width)) + " x " +
                                       std::to_string(static_cast<int>(resolution->height)),
                                   colours)};
        list.items.push_back(std::move(item));
    }
    content.blocks.push_back(std::move(list));
    return content;
}

} // namespace tw::menus
