// Decoded samples cached by address and shared by every request, decoded on worker threads.
#pragma once

#include "audio/audio_buffer.h"
#include "audio/decode_pool.h"
#include "audio/sound_ids.h"

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tw::audio {

/// Waits for the sounds of one load request.
class SoundLoad {
public:
    SoundLoad() = default;
    SoundLoad(std::string what, std::vector<std::shared_future<AudioBufferPtr>> loads);

    bool ready() const;
    /// Blocks until every sound is decoded; throws "could not load <what>" around the first failure.
    void wait() const;

private:
    std::string what_;
    std::vector<std::shared_future<AudioBufferPtr>> loads_;
};

class SampleCache {
public:
    /// Reads the bytes stored at an address (the program passes the asset table's `loadAsset`); throws when there
    /// are none.
    using Reader = std::function<std::string(const std::string& address)>;

    explicit SampleCache(Reader reader, unsigned workers = DecodePool::defaultWorkerCount());
    SampleCache(const SampleCache&) = delete;
    SampleCache& operator=(const SampleCache&) = delete;

    /// Starts decoding the file at `address` unless it is decoded or decoding; a second request for an address
    /// that is still loading shares the first. A failed decode is reported through the future and forgotten,
    /// so a later request tries again.
    std::shared_future<AudioBufferPtr> loadAddress(const std::string& address);
    /// `loadAddress` of the sound's asset; throws at once for a string that is not a sound id.
    std::shared_future<AudioBufferPtr> loadSound(std::string_view id);
    SoundLoad loadSoundGroup(LoadGroup group);
    SoundLoad loadSounds(const std::vector<std::string>& ids);

    /// The decoded buffer of a sound, or null when it is not (yet) loaded.
    AudioBufferPtr buffer(std::string_view id) const;

private:
    struct Entry {
        std::shared_future<AudioBufferPtr> future;
        AudioBufferPtr buffer;
        unsigned generation = 0;
    };

    SoundLoad loadAll(std::string what, const std::vector<std::string>& ids);
    void decode(const std::string& address, unsigned generation, std::promise<AudioBufferPtr>& promise);

    Reader reader_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
    unsigned nextGeneration_ = 0;
    // Last, so that its workers are joined before the entries they write to go away.
    DecodePool pool_;
};

} // namespace tw::audio
