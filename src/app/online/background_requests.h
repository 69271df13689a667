// Network calls off the frame: work runs on a worker thread, its answer is handed back on the UI thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tw {

class BackgroundRequests {
public:
    BackgroundRequests();
    /// Cancels what is in flight (see `cancelled`) and waits for the worker; undelivered answers are dropped.
    ~BackgroundRequests();
    BackgroundRequests(const BackgroundRequests&) = delete;
    BackgroundRequests& operator=(const BackgroundRequests&) = delete;

    /// Runs `work` on the worker; `work` returns what `deliver()` later runs on the calling thread. Work should
    /// give up soon once `cancelled()` is set (the HTTP client polls it).
    void submit(std::function<std::function<void()>()> work);

    /// Runs the completed answers on this thread, in completion order; call once a frame. Never blocks on work.
    void deliver();

    /// Set when the program is closing, for transfers in flight to stop.
    const std::atomic<bool>& cancelled() const { return cancelled_; }

    /// True while work is queued, running, or waiting to be delivered.
    bool busy() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<std::function<void()>()>> queued_;
    std::vector<std::function<void()>> completed_;
    int running_ = 0;
    bool stopping_ = false;
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

} // namespace tw
