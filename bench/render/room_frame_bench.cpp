// Per-frame cost of drawing a room: the room renderer's CPU work for a busy room (draw order and item ticks)
// while things move and at rest (targets: under 0.5 ms and under 0.1 ms), and one whole 1920 x 1080 frame
// through the GL renderer (Mesa's software rasteriser here), read back so the GPU work is counted, also in the
// two-tone look, whose floor edges copy what is behind them.
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "render/gfx/draw_list.h"
#include "render/gfx/gl_context.h"
#include "render/room/room_render_chain.h"
#include "support/asset_table.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace tw::render {
namespace {

// The starting room with a crowd added: 120 stacked blocks and 30 wandering copies of the character.
struct BusyRoom {
    BusyRoom(int width, int height, bool uncolourised = false)
        : context({.title = "bench", .width = width, .height = height, .hidden = true, .vsync = false}),
          renderer(context) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
        game = gameMain(campaign, &tracker, events, GameStartOptions{});
        RoomState& room = *game->currentRoom();
        const ItemInPlay* block = nullptr;
        for (const auto& item : room.items) {
            if (item->type == ItemType::block) {
                block = item.get();
            }
        }
        for (int i = 0; i < 120 && block; ++i) {
            auto copy = std::make_unique<ItemInPlay>(*block);
            copy->id = "benchBlock" + std::to_string(i);
            copy->state.box = {(i * 5 % 8) * 16.0, (i * 7 % 8) * 16.0, (i % 3) * 12.0, 16, 16, 12};
            room.items.put(std::move(copy));
        }
        const ItemInPlay* character = currentPlayable(game->gameState());
        for (int i = 0; i < 30 && character; ++i) {
            auto copy = std::make_unique<ItemInPlay>(*character);
            copy->id = "benchMover" + std::to_string(i);
            copy->state.box.x = 8.0 + i * 4;
            copy->state.box.y = 10.0 + i * 3;
            copy->state.box.z = 36;
            movers.push_back(copy.get());
            room.items.put(std::move(copy));
        }
        RoomRenderSettings settings;
        settings.gameState = &game->gameState();
        settings.campaign = campaign.get();
        settings.renderer = &renderer;
        settings.spritesheets = &sheets;
        settings.clock = &clock;
        settings.gameEngineUpscale = 5;
        settings.screenSize = {384, 216};
        settings.spriteOption.uncolourised = uncolourised;
        chain = std::make_unique<RoomRenderChain>(settings, room);
        chain->tick(16);
    }

    void move(int frame) {
        for (ItemInPlay* mover : movers) {
            mover->state.box.x += std::sin(frame * 0.05 + mover->state.box.y) * 0.7;
            mover->state.box.y += std::cos(frame * 0.05 + mover->state.box.x) * 0.7;
        }
        ++game->currentRoom()->progression;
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
    std::vector<ItemInPlay*> movers;
};

void BM_BusyRoomFrameMoving(benchmark::State& state) {
    BusyRoom room(64, 64);
    int frame = 0;
    for (auto _ : state) {
        room.move(frame++);
        room.chain->tick(16);
    }
    state.counters["items"] = static_cast<double>(room.game->currentRoom()->items.size());
}
BENCHMARK(BM_BusyRoomFrameMoving)->Unit(benchmark::kMicrosecond);

void BM_BusyRoomFrameAtRest(benchmark::State& state) {
    BusyRoom room(64, 64);
    for (auto _ : state) {
        room.chain->tick(16);
    }
}
BENCHMARK(BM_BusyRoomFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_FullHdFrameSoftwareGl(benchmark::State& state) {
    BusyRoom room(1920, 1080);
    const gfx::Transform toTarget{5, 0, 0, 5, 0, 0};
    for (auto _ : state) {
        room.renderer.render(room.chain->graphics(), 0x000000ff, toTarget);
        benchmark::DoNotOptimize(room.renderer.readPixels());
    }
    // What the GL backend is handed per frame: fewer commands and quads once drawings are baked.
    const gfx::DrawList list = gfx::buildDrawList(room.chain->graphics(), 1920, 1080, toTarget);
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_FullHdFrameSoftwareGl)->Unit(benchmark::kMillisecond);

void BM_FullHdUncolourisedFrameSoftwareGl(benchmark::State& state) {
    BusyRoom room(1920, 1080, true);
    const gfx::Transform toTarget{5, 0, 0, 5, 0, 0};
    for (auto _ : state) {
        room.renderer.render(room.chain->graphics(), 0x000000ff, toTarget);
        benchmark::DoNotOptimize(room.renderer.readPixels());
    }
}
BENCHMARK(BM_FullHdUncolourisedFrameSoftwareGl)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tw::render
