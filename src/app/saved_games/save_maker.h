// Saved-game records made off the frame: the frame copies the game state, a thread writes the record's JSON,
// and a later frame collects the finished records in the order they were asked for.
#pragma once

#include "support/json_text.h"
#include "world_state/game_state.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::app {

/// A record ready for `savedGames/saveGameRecorded`, or the failure that stopped it being made.
struct FinishedSave {
    Json save;
    Json campaignLocator;
    std::exception_ptr failure;

    /// The action's payload {`save`, `campaignLocator`}.
    Json payload() &&;
};

class SaveMaker {
public:
    SaveMaker();
    /// Finishes the records in hand, then stops the thread (uncollected records are dropped).
    ~SaveMaker();
    SaveMaker(const SaveMaker&) = delete;
    SaveMaker& operator=(const SaveMaker&) = delete;

    /// Copies the game state now (call from the thread that plays); `progressRecord` runs on the thread and gives the
    /// progress record as it was now (it owns what it reads).
    void take(const GameState& gameState, Json campaignLocator, std::function<Json()> progressRecord,
              std::int64_t saveTime);

    /// The records finished so far, in the order taken; none of the unfinished ones.
    std::vector<FinishedSave> collect();
    /// Waits for every record taken so far, then gives them all in order.
    std::vector<FinishedSave> drain();
    /// Forgets every record taken so far, finished or not: their campaign's save was removed after they were
    /// taken, and they must not bring it back.
    void discard();
    /// Records taken and not yet collected or discarded.
    bool pending() const;

private:
    struct Job {
        std::uint64_t serial = 0;
        std::unique_ptr<GameState> copy;
        Json campaignLocator;
        std::function<Json()> progressRecord;
        std::int64_t saveTime = 0;
    };

    void run();
    /// Called with the mutex held; the spent copies go to `spent`, to be freed once it is released.
    std::vector<FinishedSave> takeFinished(std::vector<std::unique_ptr<GameState>>& spent);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finishedOne_;
    std::deque<Job> jobs_;
    std::deque<FinishedSave> finished_;
    /// Copies already written, freed on the thread that made them: items come from a per-thread pool, and
    /// blocks freed on the maker's thread would never be reused by play.
    std::vector<std::unique_ptr<GameState>> spent_;
    /// Jobs taken, and jobs finished (or discarded), counted since the start.
    std::uint64_t taken_ = 0;
    std::uint64_t done_ = 0;
    /// Jobs with a serial up to this one are dropped when they finish.
    std::uint64_t discardedUpTo_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace tw::app
