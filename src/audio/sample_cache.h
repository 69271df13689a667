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
    /// Like loadSoundGroup, but each sound is only read and checked on the workers and stays compressed until
    /// its buffer is first asked for (when it is first played), which decodes it there and then: memory goes to
    /// the sounds a game plays, not to every sound it might. Sounds already loaded stay as they are.
    SoundLoad keepSoundGroupCompressed(LoadGroup group);
    SoundLoad loadSounds(const std::vector<std::string>& ids);

    /// The decoded buffer of a sound, or null when it is not (yet) loaded. A sound kept compressed is decoded
    /// now; when that fails it is forgotten (null), so that a later load tries again and reports why.
    AudioBufferPtr buffer(std::string_view id) const;

private:
    struct Entry {
        /// Resolves to the buffer, or to null for a sound kept compressed.
        std::shared_future<AudioBufferPtr> future;
        AudioBufferPtr buffer;
        std::shared_ptr<const std::string> compressed;
        unsigned generation = 0;
    };

    std::shared_future<AudioBufferPtr> loadSound(std::string_view id, bool keepCompressed);
    std::shared_future<AudioBufferPtr> load(const std::string& address, bool keepCompressed);
    SoundLoad loadAll(std::string what, const std::vector<std::string>& ids, bool keepCompressed = false);
    void decode(const std::string& address, unsigned generation, bool keepCompressed,
                std::promise<AudioBufferPtr>& promise);
    void forget(const std::string& address, unsigned generation) const;

    Reader reader_;
    mutable std::mutex mutex_;
    /// Mutable: reading the buffer of a sound kept compressed decodes it into its entry.
    mutable std::map<std::string, Entry, std::less<>> entries_;
    unsigned nextGeneration_ = 0;
    // Last, so that its workers are joined before the entries they write to go away.
    DecodePool pool_;
};

} // namespace tw::audio
