// Ogg Opus decoding through libopusfile, from memory.
#include "opus_reader.h"

#include <opus/opusfile.h>

#include <memory>
#include <stdexcept>

namespace tw::sound {

// Decodes a whole in-memory stream into one vector, reading block by block until libopusfile
// reports the end with 0 frames. The unique_ptr frees the handle on return and on every throw.
std::vector<float> decodeOpus(const std::string& bytes) {
    int error = 0;
    std::unique_ptr<OggOpusFile, decltype(&op_free)> file(
        op_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &error), &op_free);
    if (!file) {
        throw std::runtime_error("the Opus stream does not open (error " + std::to_string(error) + ")");
    }
    if (op_channel_count(file.get(), -1) != 1) {
        throw std::runtime_error("the Opus stream is not mono");
    }
    std::vector<float> samples;
    // libopusfile decodes at 48 kHz, so this holds 120 ms of mono sound, the longest an Opus
    // packet can be.
    std::vector<float> buffer(5760);
    for (;;) {
        int frames = op_read_float(file.get(), buffer.data(), static_cast<int>(buffer.size()), nullptr);
        if (frames < 0) {
            throw std::runtime_error("the Opus stream does not decode (error " + std::to_string(frames) + ")");
        }
        if (frames == 0) {
            return samples;
        }
        // The result counts samples per channel, which equals the floats to copy only because the
        // stream was checked to be mono.
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + frames);
    }
}

} // namespace tw::sound
