// `tibbitwendle render --menu`: one frame of a dialog, drawn as in play, over a black screen or the start room.
#include "cli/menu_render_command.h"

#include "app/menus/dialog_resources.h"
#include "app/menus/menu_layer.h"
#include "app/store/actions.h"
#include "app/store/store_listeners.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/render_target.h"
#include "cli/room_in_play.h"
#include "render/room/room_render_chain.h"
#include "render/screen/upscale.h"
#include "support/json_text.h"

#include <iostream>

namespace tw::cli {

namespace {

// Opens the dialog the way the game would, with its parameters.
void openMenu(store::Store& store, const std::string& menuId, const Json& param) {
    namespace actions = store::actions;
    // The main menu is opened by the same action as the key press, and only over a running game.
    // Without one, nothing is dispatched and the store keeps the menus it started with.
    if (menuId == "mainMenu") {
        if (store.getState().gameInPlay.gameRunning) {
            store.dispatch(actions::menuOpenOrExitPressed(true));
        }
        return;
    }
    store.dispatch(actions::closeAllMenus());
    if (menuId == "death") {
        store.dispatch(actions::deathDialogShown(param));
    } else if (menuId == "errorCaught") {
        // Anything but an array becomes an empty one, including the empty object that stands for a
        // missing `--menu-param`.
        store.dispatch(actions::errorCaught(param.is_array() ? param : Json::array()));
    } else if (menuId == "markdown/inline") {
        store.dispatch(actions::scrollContentMenuShown(actions::scrollContentFromJson(
            Json{{"source", "inline"}, {"markdown", param.value("markdown", Json(""))}})));
    } else if (menuId == "crowns") {
        store.dispatch(actions::crownsMenuShown(param.value("playMusic", false), false));
    } else {
        // Every other id is passed on as it is; no list of known menus is checked here.
        store.dispatch(actions::goToSubmenu(menuId));
    }
}

// Starts a throwaway game with no input and its events ignored, just to learn which room the
// campaign begins in. The id is copied out before the game is stopped, and is empty when there is
// no current room.
std::string startRoomOf(const std::shared_ptr<const Campaign>& campaign) {
    InputStateTracker tracker;
    IgnoredGameEvents events;
    auto game = gameMain(campaign, &tracker, events, GameStartOptions{});
    const auto& room = currentRoom(game->gameState());
    std::string id = room ? room->id : std::string();
    game->stop();
    return id;
}

} // namespace

void runMenuRender(const MenuRenderOptions& options) {
    // An empty object by default, so that the lookups in `openMenu` find no keys and use their
    // fallbacks.
    Json param = Json::object();
    if (!options.menuParam.empty()) {
        try {
            param = parseJsonText(options.menuParam);
        } catch (const std::exception&) {
            throw UsageError("--menu-param is not JSON: " + options.menuParam);
        }
    }
    // Owns the context that `renderer` draws with and the resolution that the pointer below refers
    // to, so it has to outlive both.
    const RenderTarget target = hiddenRenderTarget(options.resolution, options.upscale);
    const render::EmulatedResolution* resolution = &target.resolution;
    gfx::Renderer renderer(*target.context);

    store::StoreEnvironment environment;
    environment.deviceType = store::DeviceType::desktop;
    environment.windowSize = {resolution->width, resolution->height};
    const auto created = store::createStore(environment);
    store::Store& store = *created;
    // The art choice is given three times, here, in the room's settings and in the dialog's
    // surface; all three must agree or the dialog and the room behind it would differ.
    store.dispatch(store::actions::setSpritesOption(options.sprites, options.uncolourised));
    store.dispatch(store::actions::setEmulatedResolution(options.resolution));

    // Declared outside the `if` because the room's graphics are drawn only at the end, and its
    // settings hold pointers to the game state, the sheets, the clock and the renderer.
    std::shared_ptr<const Campaign> campaign;
    std::unique_ptr<RoomInPlay> play;
    std::unique_ptr<render::RoomRenderChain> chain;
    render::RoomSpritesheets sheets;
    gfx::FrameClock roomClock;
    if (options.gameRunning) {
        campaign = loadCampaign(options.campaignFile);
        // The store is told of the built-in locator even when a campaign file was loaded; the
        // loaded campaign itself is handed directly to whatever needs it.
        store.dispatch(store::actions::gameStarted(CampaignLocator::builtIn(), true));
        const std::string startRoom = startRoomOf(campaign);
        store.dispatch(store::actions::roomExplored(startRoom));
        play = std::make_unique<RoomInPlay>(campaign, startRoom);
        render::RoomRenderSettings settings;
        settings.gameState = &play->gameState();
        settings.campaign = &play->campaign();
        settings.renderer = &renderer;
        settings.spritesheets = &sheets;
        settings.clock = &roomClock;
        settings.spriteOption = {options.sprites, options.uncolourised};
        settings.gameEngineUpscale = options.upscale;
        settings.screenSize = {resolution->width, resolution->height};
        // Every dialog but the death dialog holds the game, and the death dialog's game runs on slowly.
        settings.paused = options.menuId != "death";
        settings.deathMenuOpen = options.menuId == "death";
        chain = std::make_unique<render::RoomRenderChain>(settings, play->room());
        // The only tick the room gets: no time passes, and its graphics are then drawn as they
        // stand.
        chain->tick(0);
    }
    // The map, the cheats panel and --room need a game in play: a new one, its character moved to the room.
    InputStateTracker gameTracker;
    IgnoredGameEvents gameEvents;
    std::unique_ptr<GameApi> game;
    if (options.menuId == "map" || options.menuId == "cheats" || !options.roomId.empty()) {
        // Reuses the campaign already loaded for the room in the background, if there is one.
        if (!campaign) {
            campaign = loadCampaign(options.campaignFile);
        }
        if (!options.roomId.empty() && !campaign->findRoom(options.roomId)) {
            throw UsageError("no room in the campaign with id=\"" + options.roomId + "\"");
        }
        // Skipped when the background room has already started the game in the store, so that it
        // is not started twice.
        if (!store.getState().gameInPlay.gameRunning) {
            store.dispatch(store::actions::gameStarted(CampaignLocator::builtIn(), true));
        }
        GameStartOptions start;
        if (!options.roomId.empty()) {
            start.levelSelectRoomId = options.roomId;
        }
        game = gameMain(campaign, &gameTracker, gameEvents, start);
        // Explored rooms take effect only in this branch, that is with the map, the cheats panel
        // or `--room`.
        for (const std::string& room : options.explored) {
            store.dispatch(store::actions::roomExplored(room));
        }
    }
    // Comes after the game has been started in the store, because the main menu opens only if one
    // is running. With just a page to draw there is no dialog to open.
    if (!options.menuId.empty()) {
        openMenu(store, options.menuId, param);
    }

    menus::DialogResources resources(renderer);
    menus::MenuServices services;
    if (campaign) {
        // Both callbacks capture locals by reference, so the services must not be used after this
        // function returns. The room count is left unset without a campaign, while `services.game`
        // is always set and gives null when there is no game.
        services.campaignRoomCount = [&campaign] { return campaign->rooms.size(); };
    }
    services.game = [&game] { return game.get(); };
    menus::MenuLayer layer(store, services);
    if (!options.pagePath.empty()) {
        layer.openPage(options.pagePath);
    }
    menus::MenuFrame frame;
    frame.surface = resources.surface({options.sprites, options.uncolourised}, {resolution->width, resolution->height},
                                      options.resolution == "handheld", 0);
    frame.surface.upscale = options.upscale;
    // The first frame focuses the first item; the second shows it focused.
    layer.frame(frame);
    layer.frame(frame);
    if (options.menuId == "map") {
        // The map glides to the current room when it opens: drawn once it has got there.
        for (int step = 0; step < 20; ++step) {
            // Twenty steps of 100 ms give the glide 2000 ms. The frame and its surface each carry
            // a time, and the two are kept equal.
            frame.timeMs += 100;
            frame.surface.timeMs = frame.timeMs;
            layer.frame(frame);
        }
    }

    // Dialogs and the room are laid out in emulated pixels and enlarged only here: with an upscale
    // of 3, the point (10, 20) lands on (30, 60).
    const double scale = static_cast<double>(options.upscale);
    const gfx::Transform toTarget{scale, 0, 0, scale, 0, 0};
    if (chain) {
        renderer.render(chain->graphics(), 0x000000ff, toTarget);
    }
    if (gfx::Node* scene = layer.scene()) {
        // The black background is passed only when no room was drawn; clearing again would wipe
        // the room out from behind the dialog.
        renderer.render(*scene, chain ? std::nullopt : std::optional<gfx::Rgba>(0x000000ff), toTarget);
    } else if (!chain) {
        // With neither a room nor a dialog, an empty node is drawn so that the target is still
        // cleared and the PNG comes out black.
        gfx::Node nothing;
        renderer.render(nothing, 0x000000ff, toTarget);
    }
    gfx::writePng(options.out, renderer.readPixels());
}

} // namespace tw::cli
