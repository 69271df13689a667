// Loading sounds: reading, decoding on the pool's workers, caching, and forgetting failures.
#include "audio/sample_cache.h"

#include "audio/opus_decode.h"
#include "support/error_chain.h"

#include <stdexcept>

namespace tw::audio {

// Loads sounds in the background and keeps one cache entry per address. loadAddress records an
// entry with a shared future and queues decode, which fills in the buffer or removes the entry on
// failure. The group and list loaders collect such futures into a SoundLoad that the caller can
// poll or wait on. The mutex guards the entries and the generation counter, but is not held while
// reading or decoding.
SoundLoad::SoundLoad(std::string what, std::vector<std::shared_future<AudioBufferPtr>> loads)
    : what_(std::move(what)), loads_(std::move(loads)) {}

// A failed load counts as ready too, and so does an empty request; only wait reports failures.
bool SoundLoad::ready() const {
    for (const auto& load : loads_) {
        if (load.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
    }
    return true;
}

void SoundLoad::wait() const {
    // Waiting for all of them first means that a failure is thrown only once no sound of this
    // request is still loading.
    for (const auto& load : loads_) {
        load.wait();
    }
    for (const auto& load : loads_) {
        try {
            load.get();
        } catch (const std::exception&) {
            throwWithCause("could not load " + what_);
        }
    }
}

// The reader is called on the workers without the lock, so it must tolerate concurrent calls.
SampleCache::SampleCache(Reader reader, unsigned workers) : reader_(std::move(reader)), pool_(workers) {}

std::shared_future<AudioBufferPtr> SampleCache::loadAddress(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (auto found = entries_.find(address); found != entries_.end()) {
        return found->second.future;
    }
    auto promise = std::make_shared<std::promise<AudioBufferPtr>>();
    // The entry is complete before the job is queued, because decode looks it up by address and
    // generation.
    Entry& entry = entries_[address];
    entry.future = promise->get_future().share();
    entry.generation = nextGeneration_++;
    pool_.submit([this, address, generation = entry.generation, promise] { decode(address, generation, *promise); });
    return entry.future;
}

void SampleCache::decode(const std::string& address, unsigned generation, std::promise<AudioBufferPtr>& promise) {
    try {
        try {
            auto buffer = std::make_shared<const AudioBuffer>(decodeOpus(reader_(address)));
            {
                // The buffer is stored before the promise is fulfilled, so whoever wakes from the
                // future already finds it through buffer().
                std::lock_guard lock(mutex_);
                if (auto found = entries_.find(address); found != entries_.end()) {
                    found->second.buffer = buffer;
                }
            }
            promise.set_value(std::move(buffer));
        } catch (const std::exception&) {
            throwWithCause("audio decode failed for " + address);
        }
    } catch (const std::exception&) {
        {
            // The entry goes before the exception is published, so a waiter that retries at once
            // starts a new decode instead of getting the failed future again. The generation check
            // limits the removal to the entry this job was started for.
            std::lock_guard lock(mutex_);
            if (auto found = entries_.find(address);
                found != entries_.end() && found->second.generation == generation) {
                entries_.erase(found);
            }
        }
        promise.set_exception(std::current_exception());
    }
}

std::shared_future<AudioBufferPtr> SampleCache::loadSound(std::string_view id) {
    if (!isSoundId(id)) {
        throw std::invalid_argument("\"" + std::string(id) + "\" is not a sound id");
    }
    return loadAddress(soundAddress(id));
}

SoundLoad SampleCache::loadSoundGroup(LoadGroup group) {
    std::vector<std::string> ids;
    for (std::string_view id : soundsInGroup(group)) {
        ids.emplace_back(id);
    }
    return loadAll("sound group " + std::string(loadGroupName(group)), ids);
}

SoundLoad SampleCache::loadSounds(const std::vector<std::string>& ids) {
    return loadAll(ids.size() == 1 ? "sound \"" + ids.front() + "\"" : "sounds", ids);
}

SoundLoad SampleCache::loadAll(std::string what, const std::vector<std::string>& ids) {
    std::vector<std::shared_future<AudioBufferPtr>> loads;
    loads.reserve(ids.size());
    for (const auto& id : ids) {
        // An unknown id throws here, but loads already queued for earlier ids carry on and stay
        // cached.
        loads.push_back(loadSound(id));
    }
    return SoundLoad(std::move(what), std::move(loads));
}

// Never waits: an id that is unknown, still loading or failed gives null.
AudioBufferPtr SampleCache::buffer(std::string_view id) const {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(soundAddress(id));
    return found != entries_.end() ? found->second.buffer : nullptr;
}

} // namespace tw::audio
