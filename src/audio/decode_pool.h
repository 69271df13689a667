// Worker threads that decode samples in parallel, so that loading a group waits for the slowest, not the sum.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::audio {

class DecodePool {
public:
    /// `workers` threads (at least one).
    explicit DecodePool(unsigned workers);
    /// Waits for the job in hand on each worker; jobs not yet begun are dropped.
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    void submit(std::function<void()> job);

    /// One worker per hardware thread.
    static unsigned defaultWorkerCount();

private:
    void work(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::jthread> workers_;
};

} // namespace tw::audio
