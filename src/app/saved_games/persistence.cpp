// The persistence thread: members serialised one at a time, slices written once their queue is empty.
#include "app/saved_games/persistence.h"

#include "support/error_chain.h"

#include <algorithm>
#include <ostream>

namespace tw::app {

// The value moves into the function, so the caller pays only for handing it over; dump() runs
// later, when the persistence thread calls the function.
MemberText jsonText(Json value) {
    return [value = std::move(value)] { return value.dump(); };
}

// The thread is the last member declared, so the mutex, the queue and the staging arrays already
// exist when run() starts to use them.
Persistence::Persistence(Storage& storage, std::ostream& log)
    : storage_(storage), log_(log), thread_([this] { run(); }) {}

Persistence::~Persistence() {
    flush();
    {
        // stopping_ is set under the mutex, so run() cannot test its wait condition and then miss
        // the wake-up that follows.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

Json Persistence::restore(PersistedSlice slice) const {
    const auto& info = persistedSliceInfo(slice);
    const auto stored = storage_.get(info.key);
    if (!stored) {
        return Json::object();
    }
    try {
        return decodeStoredSlice(slice, *stored);
    } catch (const std::exception& error) {
        log_ << "tibbitwendle: the stored " << info.key << " cannot be read, so " << info.name
             << " starts from its initial state: " << formatErrorChain(error) << std::endl;
        return Json::object();
    }
}

void Persistence::memberChanged(PersistedSlice slice, std::string_view member, MemberText text) {
    {
        std::lock_guard lock(mutex_);
        // A member queued again before it was serialised is serialised once, with its latest value.
        const auto same = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& queued) {
            return queued.slice == slice && queued.member == member;
        });
        // A replaced entry keeps its place in the queue. The entry being serialised has already
        // left the queue, so a change reported meanwhile is queued anew and written after it.
        if (same != queue_.end()) {
            same->text = std::move(text);
        } else {
            queue_.push_back({slice, std::string(member), std::move(text)});
        }
    }
    wake_.notify_one();
}

void Persistence::flush() {
    {
        std::unique_lock lock(mutex_);
        // working_ covers the time when the last entry has left the queue but its slice has not
        // yet been written; an empty queue alone would end the wait too early.
        idle_.wait(lock, [&] { return queue_.empty() && !working_; });
    }
    storage_.flush();
}

void Persistence::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // An empty queue here means stopping_ woke the thread. While entries remain they are
        // handled first, even when stopping.
        if (queue_.empty()) {
            return;
        }
        working_ = true;
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        // Serialising and writing run without the mutex, so memberChanged never waits for them.
        lock.unlock();
        stage(next);
        lock.lock();
        // Writing is put off while entries wait: "saves" and "lastSavedCampaignLocator" queued
        // together are both staged first, then stored by a single set.
        if (!queue_.empty()) {
            continue;
        }
        lock.unlock();
        writeStaged();
        lock.lock();
        // Members may have been reported during the write; then working_ stays true and flush()
        // goes on waiting for the next round.
        if (queue_.empty()) {
            working_ = false;
            idle_.notify_all();
        }
    }
}

void Persistence::stage(const Queued& queued) {
    auto& members = staging_[static_cast<std::size_t>(queued.slice)];
    std::optional<std::string> text;
    if (queued.text) {
        try {
            text = queued.text();
        } catch (const std::exception& error) {
            log_ << "tibbitwendle: " << persistedSliceInfo(queued.slice).name << "." << queued.member
                 << " cannot be saved and is left out: " << formatErrorChain(error) << std::endl;
        }
    }
    // No text means the member is absent or could not be serialised. Either way its earlier text
    // goes too, so the stored slice leaves the member out rather than keeping an old value.
    if (text) {
        members.insert_or_assign(queued.member, std::move(*text));
    } else if (const auto found = members.find(queued.member); found != members.end()) {
        members.erase(found);
    }
    unwritten_[static_cast<std::size_t>(queued.slice)] = true;
}

void Persistence::writeStaged() {
    for (PersistedSlice slice : persistedSlices) {
        const auto index = static_cast<std::size_t>(slice);
        if (!unwritten_[index]) {
            continue;
        }
        unwritten_[index] = false;
        // The whole slice is encoded from its staged texts, so unchanged members go along with
        // their last text. This is why every member has to be reported once after the start.
        storage_.set(persistedSliceInfo(slice).key, encodeStoredSlice(slice, staging_[index]));
    }
}

} // namespace tw::app
