// Keeping the persisted slices in storage: reading them at start, and writing changed members off the frame.
#pragma once

#include "app/saved_games/persisted_slices.h"
#include "app/storage/storage.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tw::app {

/// A persisted member's value as the function that writes its JSON text. It runs on the persistence thread,
/// so it owns, or shares without changing, whatever it reads. An empty function: the member is absent.
using MemberText = std::function<std::string()>;

/// A MemberText that owns `value`.
MemberText jsonText(Json value);

/// The store's side: restore each slice at start (merging what it gives over the slice's members, then
/// reporting every member with memberChanged, which writes the slice back in the current form); after that,
/// memberChanged after every action that replaced a persisted member. Serialising and writing happen on a
/// thread of their own, one queued member at a time; once none is queued, the slice's staged members are
/// written to its key as one value. flush() waits until everything reported is on disk.
class Persistence {
public:
    Persistence(Storage& storage, std::ostream& log);
    /// Flushes, then stops the thread.
    ~Persistence();
    Persistence(const Persistence&) = delete;
    Persistence& operator=(const Persistence&) = delete;

    /// The slice's stored members, parsed and migrated; an empty object when nothing is stored or the stored
    /// value cannot be read (one line on the log says which key).
    Json restore(PersistedSlice slice) const;

    void memberChanged(PersistedSlice slice, std::string_view member, MemberText text);

    void flush();

private:
    struct Queued {
        PersistedSlice slice;
        std::string member;
        MemberText text;
    };

    void run();
    void stage(const Queued& queued);
    void writeStaged();

    Storage& storage_;
    std::ostream& log_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Queued> queue_;
    /// Each slice's members as JSON text, as last serialised; only the thread touches these two.
    std::array<std::map<std::string, std::string, std::less<>>, persistedSlices.size()> staging_;
    std::array<bool, persistedSlices.size()> unwritten_{};
    bool working_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace tw::app
