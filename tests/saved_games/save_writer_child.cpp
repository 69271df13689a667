// The child of the kill test: plays a campaign with an input script and saves on every frame through the whole
// saving stack (store, save maker, persistence, SQLite), flushing every few frames and printing
// "flushed SAVETIME" each time the store's save is on disk. It runs until it is killed.
//     save_writer_child DATA_DIR CAMPAIGN.json SCRIPT.json
#include "app/saved_games/persistence.h"
#include "app/saved_games/store_saving.h"
#include "app/storage/storage.h"
#include "app/store/actions.h"
#include "app/store/store_listeners.h"
#include "campaign/campaign.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "engine/input/scripted_input_source.h"
#include "harness/run_binary.h"

#include <unistd.h>

#include <iostream>
#include <string>

namespace {

class StoreEvents final : public tw::GameEvents {
public:
    explicit StoreEvents(tw::store::Store& store) : store_(store) {}
    void dispatch(const tw::StoreAction& action) override { store_.dispatch(tw::store::actionFromEngine(action)); }
    /// Every frame saves anyway.
    void saveGame() override {}

private:
    tw::store::Store& store_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: save_writer_child DATA_DIR CAMPAIGN.json SCRIPT.json\n";
        return 2;
    }
    using namespace tw;
    auto storage = app::openStorage(argv[1], std::cerr);
    app::migrateLegacyKey(*storage);
    app::Persistence persistence(*storage, std::cerr);
    store::StoreEnvironment environment;
    auto appStore = store::createStore(environment);
    app::StorePersistence persisted(*appStore, persistence, std::cerr);
    app::GameSaver saver(*appStore);

    const auto campaign = buildCampaign(parseJsonText(tw::testing::readFile(argv[2])));
    ScriptedInputSource script(parseInputScript(tw::testing::readFile(argv[3])));
    InputStateTracker tracker(&script);
    StoreEvents events(*appStore);
    appStore->dispatch(store::actions::gameStarted({"test", "killed", -1}, true));
    auto game = gameMain(campaign, &tracker, events, {});

    const double frameMs = 16;
    for (long frame = 0;; ++frame) {
        tracker.sample(static_cast<double>(frame) * frameMs);
        game->frame(frameMs, FrameSettings{});
        saver.saveGame(game->gameState());
        saver.recordFinished();
        if (frame % 8 == 0) {
            saver.recordAll();
            persistence.flush();
            const auto& saves = appStore->getState().savedGames.saves;
            const std::string line =
                "flushed " + std::to_string(saves.begin()->second->at("saveTime").get<std::int64_t>()) + "\n";
            if (write(STDOUT_FILENO, line.data(), line.size()) < 0) {
                return 1;
            }
        }
    }
}
