// One worker thread: online calls are few and small, and one thread keeps their answers in request order.
#include "app/online/background_requests.h"

namespace tw {

BackgroundRequests::BackgroundRequests() : worker_([this] { run(); }) {}

BackgroundRequests::~BackgroundRequests() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    cancelled_ = true;
    wake_.notify_all();
    worker_.join();
}

void BackgroundRequests::submit(std::function<std::function<void()>()> work) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void BackgroundRequests::deliver() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(completed_);
    }
    for (auto& answer : ready) {
        answer();
    }
}

bool BackgroundRequests::busy() const {
    std::lock_guard lock(mutex_);
    return !queued_.empty() || running_ > 0 || !completed_.empty();
}

void BackgroundRequests::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) {
            return;
        }
        auto work = std::move(queued_.front());
        queued_.pop_front();
        ++running_;
        lock.unlock();
        std::function<void()> answer;
        try {
            answer = work();
        } catch (...) {
            // Work reports its own failures through its answer; anything else must not end the worker.
            answer = nullptr;
        }
        lock.lock();
        --running_;
        if (answer) {
            completed_.push_back(std::move(answer));
        }
    }
}

} // namespace tw
