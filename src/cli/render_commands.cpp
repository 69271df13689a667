// `tibbitwendle render` (one frame of a room as PNG, headless) and `tibbitwendle draworder`.
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/menu_render_command.h"
#include "cli/render_target.h"
#include "cli/room_in_play.h"
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/draw_order.h"
#include "render/draw_order/item_adapter.h"
#include "render/room/room_render_chain.h"
#include "render/screen/upscale.h"
#include "render/sprites/sprite_assets.h"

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
};

void runRender(const RenderOptions& options) {
    if (!(options.ms >= 0)) {
        throw UsageError("--ms must be 0 or more");
    }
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
    settings.gameEngineUpscale = options.upscale;
    settings.screenSize = {resolution->width, resolution->height};
    render::RoomRenderChain chain(settings, play.room());
    chain.tick(0);
    play.run(options.ms, [&](double frameMs) { chain.tick(frameMs); });

    // The stage scales game pixels to device pixels.
    const gfx::Transform toTarget{static_cast<double>(options.upscale), 0, 0,
                                  static_cast<double>(options.upscale), 0, 0};
    renderer.render(chain.graphics(), 0x000000ff, toTarget);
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
