// A small fixed pool of decoding threads fed from one queue.
#include "audio/decode_pool.h"

#include <algorithm>

namespace tw::audio {

// Runs submitted jobs on a fixed set of threads sharing one queue. The mutex guards only the
// queue: a worker takes the front job under the lock and runs it after unlocking, so jobs run in
// parallel and may finish out of order.
DecodePool::DecodePool(unsigned workers) {
    const unsigned count = std::max(1u, workers);
    workers_.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        workers_.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
}

DecodePool::~DecodePool() {
    for (auto& worker : workers_) {
        worker.request_stop();
    }
    wake_.notify_all();
    workers_.clear();
}

void DecodePool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

unsigned DecodePool::defaultWorkerCount() {
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

void DecodePool::work(const std::stop_token& stop) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
            // Checked even when jobs are waiting, which is how a stop drops them.
            if (stop.stop_requested()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A job must not throw: an exception leaving the thread would end the program.
        job();
    }
}

} // namespace tw::audio
