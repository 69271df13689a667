// The engine's event sink in play: its actions go to the store, and its save requests to the save operation.
#pragma once

#include "app/store/store.h"
#include "engine/game_events.h"
#include "engine/simulation.h"
#include "world_state/game_state.h"

#include <functional>

namespace tw::app {

/// Records the running game as its campaign's save (the save-game thunk).
using SaveGameOperation = std::function<void(store::Store& store, const GameState& gameState)>;

class StoreGameEvents final : public GameEvents {
public:
    /// `runSettings` are overrides of this run only, over the stored ones (see effectiveSetting).
    StoreGameEvents(store::Store& store, const Json& runSettings, SaveGameOperation save)
        : store_(store), runSettings_(runSettings), save_(std::move(save)) {}

    /// The simulation whose game is saved and whose view of the progress record follows the store.
    void attach(Simulation* simulation);

    /// A reincarnation point comes from the engine as its game state only; the store gets the whole record.
    void dispatch(const StoreAction& action) override;
    /// An action of the application's own (restoring a save's progress) that the simulation must follow.
    void dispatch(const store::Action& action);
    void saveGame() override;

    /// Copies what the engine reads of the store (progress and room-entry settings) into the simulation.
    void syncSimulation();

private:
    store::Store& store_;
    const Json& runSettings_;
    SaveGameOperation save_;
    Simulation* simulation_ = nullptr;
};

/// The engine's view of a progress record: the manual pages read and the planets liberated.
GameProgress gameProgressFrom(const store::ProgressRecord& record);
/// The settings room entry reads, as in force for this run.
RoomEntrySettings roomEntrySettingsFrom(const store::RootState& state, const Json& runSettings);

/// The setting in force for this run: the run's own override (command-line options, never stored), else the
/// store's effective setting.
Json effectiveSetting(const store::RootState& state, const Json& runSettings, std::string_view path);

} // namespace tw::app
