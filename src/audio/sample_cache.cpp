// Loading sounds: reading, decoding on the pool's workers, caching, and forgetting failures.
#include "audio/sample_cache.h"

#include "audio/opus_decode.h"
#include "support/error_chain.h"

#include <stdexcept>

namespace tw::audio {

// Loads sounds on worker threads and shares each result between the callers that ask for the same
// address. load records an entry and queues a job; decode runs that job, fills the entry, then
// settles its promise; buffer later hands out what the entry holds, first decoding it if it was
// kept compressed. mutex_ guards the entries but is not held while bytes are read or decoded, so
// generation numbers tell an entry from a later one at the same address. SoundLoad bundles the
// futures of one request.
SoundLoad::SoundLoad(std::string what, std::vector<std::shared_future<AudioBufferPtr>> loads)
    : what_(std::move(what)), loads_(std::move(loads)) {}

// Polls with a zero timeout, so it does not block. A failed load counts as ready, and so does an
// empty request; only wait reports failures.
bool SoundLoad::ready() const {
    for (const auto& load : loads_) {
        if (load.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
    }
    return true;
}

void SoundLoad::wait() const {
    for (const auto& load : loads_) {
        load.wait();
    }
    // Rethrowing starts only after the first loop has seen every load finish, so no job of this
    // request is still running when this throws. The failure reported is the first in request
    // order, not in time.
    for (const auto& load : loads_) {
        try {
            load.get();
        } catch (const std::exception&) {
            throwWithCause("could not load " + what_);
        }
    }
}

SampleCache::SampleCache(Reader reader, unsigned workers) : reader_(std::move(reader)), pool_(workers) {}

std::shared_future<AudioBufferPtr> SampleCache::loadAddress(const std::string& address) {
    return load(address, false);
}

std::shared_future<AudioBufferPtr> SampleCache::load(const std::string& address, bool keepCompressed) {
    // Held from the lookup through the insertion, so two threads asking for the same new address
    // cannot both queue a job.
    std::lock_guard lock(mutex_);
    if (auto found = entries_.find(address); found != entries_.end()) {
        return found->second.future;
    }
    // A std::promise cannot be copied; holding it by shared_ptr keeps the job's lambda copyable.
    auto promise = std::make_shared<std::promise<AudioBufferPtr>>();
    Entry& entry = entries_[address];
    entry.future = promise->get_future().share();
    entry.generation = nextGeneration_++;
    pool_.submit([this, address, generation = entry.generation, keepCompressed, promise] {
        decode(address, generation, keepCompressed, *promise);
    });
    // The lock is still held, so a job that fails quickly cannot erase `entry` through forget
    // before its future is copied.
    return entry.future;
}

// The inner try adds the address to whatever went wrong; the outer one turns that into the
// future's exception, so load failures reach the waiting callers instead of the worker.
void SampleCache::decode(const std::string& address, unsigned generation, bool keepCompressed,
                         std::promise<AudioBufferPtr>& promise) {
    try {
        try {
            if (keepCompressed) {
                auto bytes = std::make_shared<const std::string>(reader_(address));
                checkOpusStream(*bytes);
                {
                    std::lock_guard lock(mutex_);
                    if (auto found = entries_.find(address); found != entries_.end()) {
                        found->second.compressed = std::move(bytes);
                    }
                }
                promise.set_value(nullptr);
                return;
            }
            auto buffer = std::make_shared<const AudioBuffer>(decodeOpus(reader_(address)));
            {
                std::lock_guard lock(mutex_);
                if (auto found = entries_.find(address); found != entries_.end()) {
                    found->second.buffer = buffer;
                }
            }
            // Set after the entry is filled, so a caller woken by the future already finds the
            // sound through buffer.
            promise.set_value(std::move(buffer));
        } catch (const std::exception&) {
            throwWithCause("audio decode failed for " + address);
        }
    } catch (const std::exception&) {
        // Forgetting comes before reporting: a caller that sees the failure and retries at once
        // then starts a new load instead of getting the failed future back.
        forget(address, generation);
        promise.set_exception(std::current_exception());
    }
}

// Erases only the entry the caller worked on. If two threads fail on generation 3 and a retry has
// added generation 4 between their calls, the second call leaves the new entry alone.
void SampleCache::forget(const std::string& address, unsigned generation) const {
    std::lock_guard lock(mutex_);
    if (auto found = entries_.find(address); found != entries_.end() && found->second.generation == generation) {
        entries_.erase(found);
    }
}

std::shared_future<AudioBufferPtr> SampleCache::loadSound(std::string_view id) {
    return loadSound(id, false);
}

std::shared_future<AudioBufferPtr> SampleCache::loadSound(std::string_view id, bool keepCompressed) {
    if (!isSoundId(id)) {
        throw std::invalid_argument("\"" + std::string(id) + "\" is not a sound id");
    }
    return load(soundAddress(id), keepCompressed);
}

SoundLoad SampleCache::loadSoundGroup(LoadGroup group) {
    std::vector<std::string> ids;
    for (std::string_view id : soundsInGroup(group)) {
        ids.emplace_back(id);
    }
    return loadAll("sound group " + std::string(loadGroupName(group)), ids);
}

SoundLoad SampleCache::keepSoundGroupCompressed(LoadGroup group) {
    std::vector<std::string> ids;
    for (std::string_view id : soundsInGroup(group)) {
        ids.emplace_back(id);
    }
    return loadAll("sound group " + std::string(loadGroupName(group)), ids, true);
}

SoundLoad SampleCache::loadSounds(const std::vector<std::string>& ids) {
    return loadAll(ids.size() == 1 ? "sound \"" + ids.front() + "\"" : "sounds", ids);
}

SoundLoad SampleCache::loadAll(std::string what, const std::vector<std::string>& ids, bool keepCompressed) {
    std::vector<std::shared_future<AudioBufferPtr>> loads;
    loads.reserve(ids.size());
    for (const auto& id : ids) {
        // A bad id throws out of the loop; the loads queued before it carry on and stay cached.
        loads.push_back(loadSound(id, keepCompressed));
    }
    return SoundLoad(std::move(what), std::move(loads));
}

AudioBufferPtr SampleCache::buffer(std::string_view id) const {
    const std::string address = soundAddress(id);
    std::shared_ptr<const std::string> compressed;
    unsigned generation = 0;
    {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(address);
        // Covers three cases: no entry gives null, a decoded entry gives its buffer, and one still
        // loading has neither field set and gives null.
        if (found == entries_.end() || found->second.buffer || !found->second.compressed) {
            return found != entries_.end() ? found->second.buffer : nullptr;
        }
        // Sharing ownership keeps the bytes alive during the unlocked decode, even if another
        // thread resets the entry's pointer meanwhile.
        compressed = found->second.compressed;
        generation = found->second.generation;
    }
    AudioBufferPtr decoded;
    try {
        decoded = std::make_shared<const AudioBuffer>(decodeOpus(*compressed));
    } catch (const std::exception&) {
        forget(address, generation);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    // Two threads may decode the same sound at once; each stores and returns its own equal copy.
    // If the entry was forgotten or replaced meanwhile, the result is returned without being
    // cached.
    if (auto found = entries_.find(address); found != entries_.end() && found->second.generation == generation) {
        found->second.buffer = decoded;
        found->second.compressed.reset();
    }
    return decoded;
}

} // namespace tw::audio
