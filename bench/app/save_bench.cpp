// What a save of the busiest rooms costs. On the UI thread, the frame that saves pays only for copying the game
// state (target: at most 0.2 ms more than a frame without a save), and a later frame for putting the finished
// record into the store; off the frame, making the record's JSON, its stored form and the SQLite commit with
// synchronous=FULL (target: under 5 ms).
#include "app/saved_games/game_state_copy.h"
#include "app/saved_games/persistence.h"
#include "app/saved_games/save_maker.h"
#include "app/saved_games/saved_game.h"
#include "app/saved_games/store_saving.h"
#include "app/store/actions.h"
#include "app/store/store_listeners.h"
#include "campaign/campaign.h"
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "support/asset_table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace tw {
namespace {

/// The rooms with the most items in play and the most going on.
constexpr const char* busiestRooms[] = {"penitentiary2", "safari2", "moonbase4"};
constexpr double frameMs = 1000.0 / 60;

const Json locator{{"userId", "@@original"}, {"campaignName", "original"}, {"version", -1}};

struct RunningRoom {
    explicit RunningRoom(const std::string& roomId) {
        GameStartOptions start;
        start.levelSelectRoomId = roomId;
        game = gameMain(campaign(), &tracker, events, start);
        for (int warm = 0; warm < 30; ++warm) {
            game->frame(frameMs, FrameSettings{});
        }
    }
    static std::shared_ptr<const Campaign> campaign() {
        static const auto built = loadCampaignText(loadAsset("campaign/original.col1.json"));
        return built;
    }
    InputStateTracker tracker;
    IgnoredGameEvents events;
    std::unique_ptr<GameApi> game;
};

Json progressRecord(const std::string& roomId) {
    return Json{{"campaignLocator", locator}, {"roomsExplored", {{roomId, true}}}};
}

/// A frame of play, with (range 1) or without (range 0) a save taken in it; compare the two rows.
void frameWithSave(benchmark::State& state) {
    const std::string roomId = busiestRooms[state.range(0)];
    const bool save = state.range(1) != 0;
    state.SetLabel(roomId + (save ? " saving" : ""));
    RunningRoom room(roomId);
    app::SaveMaker maker;
    const Json progress = progressRecord(roomId);
    for (auto _ : state) {
        room.game->frame(frameMs, FrameSettings{});
        if (save) {
            maker.take(
                room.game->gameState(), locator, [progress] { return progress; }, app::saveTimeNow());
        }
        state.PauseTiming();
        // The record is made off the frame; waiting for it here keeps the thread from competing with the next
        // measured frame.
        benchmark::DoNotOptimize(maker.drain());
        state.ResumeTiming();
    }
}
BENCHMARK(frameWithSave)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

/// The copy alone, which is all the saving frame adds to play.
void copyForSave(benchmark::State& state) {
    RunningRoom room(busiestRooms[state.range(0)]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::copySavedMembers(room.game->gameState()));
    }
}
BENCHMARK(copyForSave)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

/// The later frame that puts a finished record into the store: `savedGames/saveGameRecorded` through the
/// reducers, and the persisted members handed to the persistence thread.
void recordIntoStore(benchmark::State& state) {
    const std::string roomId = busiestRooms[state.range(0)];
    state.SetLabel(roomId);
    RunningRoom room(roomId);
    const Json record = app::createSavedGame(room.game->gameState(), progressRecord(roomId), app::saveTimeNow());
    auto storage = app::makeMemoryStorage();
    std::ostringstream log;
    app::Persistence persistence(*storage, log);
    auto store = store::createStore(store::StoreEnvironment{});
    app::StorePersistence persisted(*store, persistence, log);
    store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn()));
    for (auto _ : state) {
        state.PauseTiming();
        store::Action recorded = store::actions::saveGameRecorded(record, CampaignLocator::fromJson(locator));
        persistence.flush();
        state.ResumeTiming();
        store->dispatch(recorded);
    }
}
BENCHMARK(recordIntoStore)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

/// A temporary data directory on the disk the benchmark runs from, removed afterwards.
struct BenchDirectory {
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-save-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchDirectory() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

/// The work off the frame: the record's JSON from the copy, its stored text, and the commit to SQLite.
void writeOffFrame(benchmark::State& state) {
    const std::string roomId = busiestRooms[state.range(0)];
    state.SetLabel(roomId);
    RunningRoom room(roomId);
    BenchDirectory directory;
    std::ostringstream log;
    auto storage = app::openStorage(directory.path, log);
    app::Persistence persistence(*storage, log);
    app::SaveMaker maker;
    const Json progress = progressRecord(roomId);
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        room.game->frame(frameMs, FrameSettings{});
        maker.take(
            room.game->gameState(), locator, [progress] { return progress; }, app::saveTimeNow());
        state.ResumeTiming();
        auto finished = maker.drain();
        auto saves = std::make_shared<Json>(Json{{"key", std::move(finished.front().save)}});
        persistence.memberChanged(app::PersistedSlice::savedGames, "saves", [saves] { return saves->dump(); });
        persistence.flush();
        bytes = storage->get(app::savedGamesKey)->size();
    }
    state.counters["storedBytes"] = static_cast<double>(bytes);
    if (!log.str().empty()) {
        state.SkipWithError(log.str().c_str());
    }
}
BENCHMARK(writeOffFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tw
