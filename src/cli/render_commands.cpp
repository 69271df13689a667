// `tibbitwendle render` (one frame of a room as PNG, headless) and `tibbitwendle draworder`.
#include "app/stage.h"
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/menu_render_command.h"
#include "cli/render_target.h"
#include "cli/room_in_play.h"
#include "cli/scripted_game.h"
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/draw_order.h"
#include "render/draw_order/item_adapter.h"
#include "render/hud/hud_renderer.h"
#include "render/room/room_render_chain.h"
#include "render/screen/crt_filter_chain.h"
#include "render/screen/upscale.h"
#include "render/sprites/sprite_assets.h"
#include "render/text/bitmap_font.h"

#include <iostream>

namespace tw::cli {

namespace {

struct RenderOptions {
    std::string campaignFile;
    std::string roomId;
    std::string out;
    int turns = 0;
    std::string sprites = "Cubewright";
    bool uncolourised = false;
    std::string resolution = "zxSpectrum";
    int upscale = 1;
    double ms = 0;
    bool crt = false;
    bool hud = false;
    std::string device = "desktop";
    bool showFps = false;
};

/// The stage of a window exactly the size of the emulated screen at the upscale: the scene in game pixels, shown
/// scaled by the upscale, as play draws it.
app::ScreenPlacement renderPlacement(const render::EmulatedResolution& resolution, int upscale) {
    app::ScreenPlacement placement;
    const double k = upscale;
    placement.upscale = {.gameEngineUpscale = k,
                         .cssUpscale = 1,
                         .gameEngineScreenSize = {resolution.width, resolution.height},
                         .canvasSize = {resolution.width * k, resolution.height * k},
                         .rotate90 = false};
    placement.sceneWidth = static_cast<int>(resolution.width);
    placement.sceneHeight = static_cast<int>(resolution.height);
    placement.stageWidth = static_cast<int>(resolution.width * k);
    placement.stageHeight = static_cast<int>(resolution.height * k);
    placement.gameToStage = {k, 0, 0, k, 0, 0};
    return placement;
}

void runRender(const RenderOptions& options) {
    checkMilliseconds("--ms", options.ms, 0, longestRunMs);
    checkUncolourisedArt(options.sprites, options.uncolourised);
    const RenderTarget target = hiddenRenderTarget(options.resolution, options.upscale);
    const render::EmulatedResolution* resolution = &target.resolution;
    RoomInPlay play(loadCampaign(options.campaignFile), options.roomId);
    play.turnCamera(options.turns);
    gfx::Renderer renderer(*target.context);
    render::RoomSpritesheets sheets;
    gfx::FrameClock clock;
    render::RoomRenderSettings settings;
    settings.gameState = &play.gameState();
    settings.campaign = &play.campaign();
    settings.renderer = &renderer;
    settings.spritesheets = &sheets;
    settings.clock = &clock;
    settings.spriteOption = {options.sprites, options.uncolourised};
    // The scene is drawn in game pixels and scaled up at the end, as in play.
    settings.gameEngineUpscale = 1;
    settings.screenSize = {resolution->width, resolution->height};
    render::RoomRenderChain chain(settings, play.room());
    chain.tick(0);
    play.run(options.ms, [&](double frameMs) { chain.tick(frameMs); });

    // The stage scales game pixels to device pixels, as in play.
    const app::ScreenPlacement placement = renderPlacement(*resolution, options.upscale);
    app::Stage stage;
    stage.place(placement);
    render::CrtScreen crt(options.crt, placement.upscale);
    crt.setTimeMs(options.ms);
    stage.setFrameFilters(crt.filters());
    // The HUD as at the start of a new game; phones and tablets show the on-screen controls.
    std::unique_ptr<render::BitmapFont> font;
    std::unique_ptr<render::HudRenderer> hud;
    HudInputState hudInput;
    if (options.hud) {
        font = render::BitmapFont::load();
        hud = std::make_unique<render::HudRenderer>(
            play.gameState(), chain.roomRenderer().sprites().sheet(), &clock, *font,
            render::HudSettings{.onScreenControls = options.device != "desktop", .showFps = options.showFps}, hudInput);
        hud->tick({.screenSize = {resolution->width, resolution->height}, .room = &play.room()});
    }
    stage.draw(renderer, &chain.graphics(), hud ? &hud->output() : nullptr);
    gfx::writePng(options.out, renderer.readPixels());
    for (const std::string& id : chain.roomRenderer().sprites().missingIds()) {
        std::cerr << "warning: the art has no \"" << id << "\"; drawn as thisIsABug\n";
    }
}

struct DrawOrderOptions {
    std::string campaignFile;
    std::string roomId;
    int turns = 0;
};

void runDrawOrder(const DrawOrderOptions& options) {
    RoomInPlay play(loadCampaign(options.campaignFile), options.roomId);
    play.turnCamera(options.turns);
    const auto extents = render::parseRenderExtents(sprites::loadFrameTable("Cubewright").meta);
    render::DrawOrder order(&extents);
    std::vector<render::OrderedItem> items;
    for (const auto& item : play.room().items) {
        items.push_back(render::orderedItemFrom(*item));
    }
    const Xy angle = play.gameState().targetCameraAngle;
    order.update(items, angle, play.room().id);
    for (const render::OrderedItem* item : order.order()) {
        if (!render::hasFixedDrawPosition(*item, render::cameraQuarterAngle(angle))) {
            std::cout << item->id << "\n";
        }
    }
}

} // namespace

void addRenderCommands(CLI::App& app, int& /*exitCode*/) {
    static RenderOptions options;
    static MenuRenderOptions menuOptions;
    auto* renderCommand = app.add_subcommand(
        "render", "Draw one frame of a room, or of a dialog over the game, into a PNG, without a window");
    renderCommand->add_option("--campaign", options.campaignFile, "campaign file (default: the built-in one)");
    auto* room = renderCommand->add_option("--room", options.roomId, "room id");
    auto* menu = renderCommand->add_option("--menu", menuOptions.menuId, "a dialog's menu id, drawn as in play");
    room->excludes(menu);
    renderCommand->add_option("--menu-param", menuOptions.menuParam, "the dialog's parameters as JSON");
    renderCommand->add_flag("--game-running", menuOptions.gameRunning, "the dialog over the start room of a game");
    renderCommand->add_option("--out", options.out, "the PNG file to write")->required();
    renderCommand->add_option("--turns", options.turns, "quarter turns of the camera, clockwise");
    renderCommand->add_option("--sprites", options.sprites, "sprite option")
        ->check(CLI::IsMember({"Cubewright", "Quince", "Debug"}));
    renderCommand->add_flag("--uncolourised", options.uncolourised, "the two-tone look");
    renderCommand->add_option("--resolution", options.resolution, "emulated resolution (zxSpectrum, handheld, ...)");
    renderCommand->add_option("--upscale", options.upscale, "device pixels per game pixel");
    renderCommand->add_option("--ms", options.ms, "game time to run before drawing, in ms");
    renderCommand->add_flag("--crt", options.crt, "the whole frame through the CRT chain at the time --ms");
    renderCommand->add_flag("--hud", options.hud, "the HUD over the room, as in play for a new game");
    renderCommand->add_option("--device", options.device, "the kind of device the HUD is laid out for")
        ->check(CLI::IsMember({"desktop", "tablet", "mobile"}));
    renderCommand->add_flag("--show-fps", options.showFps,
                            "the frame-rate readout in the HUD (\"...\" before a measure)");
    renderCommand->callback([] {
        if (!menuOptions.menuId.empty()) {
            menuOptions.campaignFile = options.campaignFile;
            menuOptions.sprites = options.sprites;
            menuOptions.uncolourised = options.uncolourised;
            menuOptions.resolution = options.resolution;
            menuOptions.upscale = options.upscale;
            menuOptions.out = options.out;
            runMenuRender(menuOptions);
        } else if (options.roomId.empty()) {
            throw UsageError("render needs --room ID or --menu MENU_ID");
        } else {
            runRender(options);
        }
    });

    static DrawOrderOptions orderOptions;
    auto* orderCommand = app.add_subcommand("draworder", "Print a room's sortable item ids, back to front");
    orderCommand->add_option("--campaign", orderOptions.campaignFile, "campaign file (default: the built-in one)");
    orderCommand->add_option("--room", orderOptions.roomId, "room id")->required();
    orderCommand->add_option("--turns", orderOptions.turns, "quarter turns of the camera, clockwise");
    orderCommand->callback([] { runDrawOrder(orderOptions); });
}

} // namespace tw::cli
