// The application store's side of saving: its persisted slices kept in storage, the save-game thunk with the
// records it makes off the frame, and the reincarnation point completed with the progress record.
#pragma once

#include "app/saved_games/persistence.h"
#include "app/saved_games/save_maker.h"
#include "app/store/engine_actions.h"
#include "app/store/store.h"

namespace tw::app {

/// For as long as it lives: every change of a persisted member of the store is written (compared by identity
/// for the shared saves, by value for the small members).
class StorePersistence {
public:
    /// Restores the three slices into the store (`persist/rehydrate`) and writes them straight back in the
    /// current form. A stored slice the store refuses leaves that slice as it was (one line on the log).
    StorePersistence(store::Store& store, Persistence& persistence, std::ostream& log);
    ~StorePersistence();
    StorePersistence(const StorePersistence&) = delete;
    StorePersistence& operator=(const StorePersistence&) = delete;

private:
    void writeChanged(const store::RootState& state, const store::RootState* before);

    store::Store& store_;
    Persistence& persistence_;
    int subscription_ = 0;
};

/// saveGameThunk, made in two halves so that the frame that saves only copies the game state: the record is
/// written on the save maker's thread, and recordFinished (once a frame) dispatches `savedGames/saveGameRecorded`
/// for each finished one. A save still in hand when the campaign's save is removed (game over, clearing all
/// data) is dropped.
class GameSaver {
public:
    explicit GameSaver(store::Store& store);
    ~GameSaver();
    GameSaver(const GameSaver&) = delete;
    GameSaver& operator=(const GameSaver&) = delete;

    /// Nothing for a campaign from a "data:" launch parameter. Throws "trying to save a game, but seems like
    /// there's no campaign to save against" when the progress record has no campaign locator.
    void saveGame(const GameState& gameState);
    /// The records finished since the last call go into the store; a record that could not be made throws.
    void recordFinished();
    /// Waits for the records in hand and puts them into the store, as closing needs.
    void recordAll();

private:
    void record(std::vector<FinishedSave> finished);

    store::Store& store_;
    SaveMaker maker_;
    int subscription_ = 0;
};

/// The close path (the window closed, the last frame of `--frames`, SIGINT or SIGTERM, "Exit"): the game,
/// when the store marks one as running, is saved and everything is on disk before the window or the process
/// goes. A game that just ended is not saved again (that would bring back the save its end removed). What is
/// in hand is written even when the save fails, and the failure is thrown after.
void saveBeforeClosing(GameSaver& saver, Persistence& persistence, const store::Store& store,
                       const GameState* loadedGame);

/// The engine's `gameInPlay/reincarnationFishEaten` carries only the saved members of the game state without
/// the fish; the store gets the whole record, with the time and the progress record as it is before the point
/// replaces its own (so points nest). Other actions are read as actionFromEngine reads them.
store::Action withCompletedReincarnationPoint(const StoreAction& action, const store::RootState& state);

} // namespace tw::app
