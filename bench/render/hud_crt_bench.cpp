// Per-frame cost of the HUD when nothing on it changes (target: under 20 us of CPU, with and without the
// on-screen controls), and of the CRT chain over a 1280 x 800 frame through the GL renderer (Mesa's software
// rasteriser here), read back so the GPU work is counted.
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "render/gfx/gl_context.h"
#include "render/hud/hud_renderer.h"
#include "render/room/room_render_chain.h"
#include "render/screen/crt_filter_chain.h"
#include "support/asset_table.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace tw::render {
namespace {

struct StartingRoom {
    StartingRoom(int width, int height)
        : context({.title = "bench", .width = width, .height = height, .hidden = true, .vsync = false}),
          renderer(context) {
        campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
        game = gameMain(campaign, &tracker, events, GameStartOptions{});
        RoomRenderSettings settings;
        settings.gameState = &game->gameState();
        settings.campaign = campaign.get();
        settings.renderer = &renderer;
        settings.spritesheets = &sheets;
        settings.clock = &clock;
        settings.screenSize = {256, 192};
        chain = std::make_unique<RoomRenderChain>(settings, *game->currentRoom());
        chain->tick(16);
        font = BitmapFont::load();
    }
    gfx::GlContext context;
    gfx::Renderer renderer;
    InputStateTracker tracker;
    IgnoredGameEvents events;
    std::shared_ptr<const Campaign> campaign;
    std::unique_ptr<GameApi> game;
    RoomSpritesheets sheets;
    gfx::FrameClock clock;
    std::unique_ptr<RoomRenderChain> chain;
    std::unique_ptr<BitmapFont> font;
};

void BM_HudFrameAtRest(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    StartingRoom room(256, 192);
    HudInputState input;
    HudRenderer hud(room.game->gameState(), room.chain->roomRenderer().sprites().sheet(), &room.clock, *room.font,
                    {.onScreenControls = state.range(0) != 0, .showFps = true}, input);
    HudTick tick{.screenSize = {256, 192}, .deltaMS = 16, .room = room.game->currentRoom(), .fps = 60.0};
    hud.tick(tick);
    for (auto _ : state) {
        tick.atMs += 16;
        hud.tick(tick);
        benchmark::DoNotOptimize(hud.output());
    }
}
BENCHMARK(BM_HudFrameAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CrtChainOn1280x800(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    StartingRoom room(1280, 800);
    // The 256 x 160 scene at upscale 5 fills the 1280 x 800 stage, as a window of that size shows it.
    Upscale upscale{.gameEngineUpscale = 5, .gameEngineScreenSize = {256, 160}, .canvasSize = {1280, 800}};
    CrtScreen crt(true, upscale);
    gfx::RenderTexture scene(256, 160);
    gfx::Node stage;
    auto* shown = stage.add(std::make_unique<gfx::Sprite>(gfx::wholeTexture(scene.texture())));
    shown->anchor = {0, 0};
    shown->scale = {5, 5};
    shown->filters = crt.filters();
    double ms = 0;
    for (auto _ : state) {
        crt.setTimeMs(ms += 16);
        room.renderer.render(room.chain->graphics(), scene, 0x000000ff);
        room.renderer.render(stage, 0x000000ff);
        benchmark::DoNotOptimize(room.renderer.readPixels());
    }
}
BENCHMARK(BM_CrtChainOn1280x800)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tw::render
