// The save maker's thread: game-state copies into saved-game records.
#include "app/saved_games/save_maker.h"

#include "app/saved_games/saved_game.h"
#include "world_state/game_state.h"

namespace tw::app {

// Callable only on an expiring record, because it moves both parts out. The failure is not part of
// the payload, so callers check it first.
Json FinishedSave::payload() && {
    return Json{{"save", std::move(save)}, {"campaignLocator", std::move(campaignLocator)}};
}

SaveMaker::SaveMaker() : thread_([this] { run(); }) {}

SaveMaker::~SaveMaker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveMaker::take(const GameState& gameState, Json campaignLocator, std::function<Json()> progressRecord,
                     std::int64_t saveTime) {
    // The copy is made before the mutex is taken, so copying a large state does not hold up the
    // maker's thread. The serial stays 0 until the job is queued.
    Job job{0, copyGameState(gameState, false), std::move(campaignLocator), std::move(progressRecord), saveTime};
    {
        std::lock_guard lock(mutex_);
        // Numbering and queueing under one lock keep the queue in serial order, so done_ = n means
        // that every job up to n is finished.
        job.serial = ++taken_;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SaveMaker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        // Reached with no jobs only when stopping, so jobs already queued are still made before
        // the thread ends.
        if (jobs_.empty()) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        FinishedSave made{Json(), std::move(job.campaignLocator), nullptr};
        try {
            made.save = createSavedGame(*job.copy, job.progressRecord(), job.saveTime);
        } catch (const std::exception&) {
            // An exception leaving the thread would end the program, so it travels with the record
            // to whoever collects it.
            made.failure = std::current_exception();
        }
        lock.lock();
        spent_.push_back(std::move(job.copy));
        // With three jobs taken, discard() sets the mark to 3: jobs still being made are dropped
        // when they finish, while a job 4 taken later is kept. done_ advances in both cases,
        // otherwise drain() would wait forever.
        if (job.serial > discardedUpTo_) {
            finished_.push_back(std::move(made));
        }
        done_ = job.serial;
        finishedOne_.notify_all();
    }
}

std::vector<FinishedSave> SaveMaker::takeFinished(std::vector<std::unique_ptr<GameState>>& spent) {
    std::vector<FinishedSave> out(std::make_move_iterator(finished_.begin()), std::make_move_iterator(finished_.end()));
    finished_.clear();
    // Callers pass an empty list, so the swap also leaves spent_ empty for the next copies.
    spent.swap(spent_);
    return out;
}

std::vector<FinishedSave> SaveMaker::collect() {
    // Declared before the lock and therefore destroyed after it: the copies are freed on the
    // calling thread once the mutex is released. drain() and discard() rely on the same order.
    std::vector<std::unique_ptr<GameState>> spent;
    std::lock_guard lock(mutex_);
    return takeFinished(spent);
}

std::vector<FinishedSave> SaveMaker::drain() {
    std::vector<std::unique_ptr<GameState>> spent;
    std::unique_lock lock(mutex_);
    finishedOne_.wait(lock, [&] { return done_ >= taken_; });
    return takeFinished(spent);
}

void SaveMaker::discard() {
    std::vector<std::unique_ptr<GameState>> spent;
    std::lock_guard lock(mutex_);
    discardedUpTo_ = taken_;
    takeFinished(spent);
}

bool SaveMaker::pending() const {
    std::lock_guard lock(mutex_);
    return done_ < taken_ || !finished_.empty();
}

} // namespace tw::app
