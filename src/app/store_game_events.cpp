// Forwarding engine events to the store and keeping the engine's copy of the progress record current.
#include "app/store_game_events.h"

#include "app/saved_games/store_saving.h"
#include "app/store/user_settings.h"

namespace tw::app {

// Settings of the run come before the player's overrides and the defaults. Only null passes on to
// those, so a false in runSettings still wins over a stored true.
Json effectiveSetting(const store::RootState& state, const Json& runSettings, std::string_view path) {
    Json value = store::overrideAt(runSettings, path);
    return value.is_null() ? store::selectUserSetting(state, path) : value;
}

// Syncs at once, so a new simulation has the current progress before any event is dispatched. Null
// detaches.
void StoreGameEvents::attach(Simulation* simulation) {
    simulation_ = simulation;
    if (simulation_) {
        syncSimulation();
    }
}

void StoreGameEvents::dispatch(const StoreAction& action) {
    // Completes the engine's action from the state before the dispatch, then hands it to the other
    // overload.
    dispatch(withCompletedReincarnationPoint(action, store_.getState()));
}

void StoreGameEvents::dispatch(const store::Action& action) {
    // The store must change first, as the sync copies from its new state.
    store_.dispatch(action);
    syncSimulation();
}

void StoreGameEvents::saveGame() {
    // Does nothing without both a save callback and an attached simulation.
    if (save_ && simulation_) {
        save_(store_, simulation_->gameState);
    }
}

void StoreGameEvents::syncSimulation() {
    if (!simulation_) {
        return;
    }
    const store::RootState& state = store_.getState();
    // Both copies are rebuilt whole, so values the simulation held in them are overwritten.
    simulation_->progress = gameProgressFrom(state.gameInPlay.gameInPlay);
    simulation_->roomEntrySettings = roomEntrySettingsFrom(state, runSettings_);
}

GameProgress gameProgressFrom(const store::ProgressRecord& record) {
    GameProgress progress;
    for (const auto& page : record.scrollsRead) {
        progress.scrollsRead.insert(page);
    }
    for (const auto& [planet, liberated] : record.planetsLiberated) {
        // The record keys planets by name and the engine by enum value. Names that do not parse
        // are skipped.
        if (const auto parsed = parseEnum<Planet>(planet); parsed && liberated) {
            progress.planetsLiberated[static_cast<std::size_t>(*parsed)] = true;
        }
    }
    return progress;
}

RoomEntrySettings roomEntrySettingsFrom(const store::RootState& state, const Json& runSettings) {
    RoomEntrySettings settings;
    // Comparing with true makes a null or non-boolean setting count as off.
    settings.infiniteLives = effectiveSetting(state, runSettings, "pokesEnabled.infiniteLives") == true;
    settings.infiniteDoughnuts = effectiveSetting(state, runSettings, "pokesEnabled.infiniteDoughnuts") == true;
    settings.soundMuted = effectiveSetting(state, runSettings, "soundSettings.mute") == true;
    const Json tunes = effectiveSetting(state, runSettings, "soundSettings.roomEntryTunes");
    // A name that does not parse ends as sparse, the same as the default setting. The is_string
    // test keeps get from throwing on another type.
    settings.roomEntryTunes =
        parseEnum<RoomEntryTunes>(tunes.is_string() ? tunes.get<std::string>() : "").value_or(RoomEntryTunes::sparse);
    return settings;
}

} // namespace tw::app
