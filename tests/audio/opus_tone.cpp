// Sine tones and their Opus encoding for the audio tests and benchmarks.
#include "opus_tone.h"

#include <opus/opusenc.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tw::audio::testing {

// Makes interleaved 48 kHz float sines in memory and turns such samples into the bytes of an Ogg
// Opus file. The encoder hands its output to a callback that appends it to the string being
// returned, so nothing touches the disk. The channel count travels apart from the samples and has
// to match their layout, because the encoder's frame count comes from dividing by it.
std::vector<float> sineTone(double frequency, double seconds, float amplitude, int channels) {
    // Rounds instead of truncating, so a product that falls just under a whole number doesn't lose
    // a frame: 0.05 s gives 2400.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 48000));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto value =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / 48000));
        for (int c = 0; c < channels; ++c) {
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
        }
    }
    return samples;
}

std::string encodeOpus(const std::vector<float>& samples, int channels) {
    std::string out;
    OpusEncCallbacks callbacks{[](void* user, const unsigned char* data, opus_int32 length) {
                                   static_cast<std::string*>(user)->append(reinterpret_cast<const char*>(data),
                                                                           static_cast<std::size_t>(length));
                                   // Zero tells libopusenc that the write succeeded.
                                   return 0;
                               },
                               [](void*) { return 0; }};
    OggOpusComments* comments = ope_comments_create();
    int error = 0;
    OggOpusEnc* encoder = ope_encoder_create_callbacks(&callbacks, &out, comments, 48000, channels, 0, &error);
    if (encoder == nullptr) {
        ope_comments_destroy(comments);
        throw std::runtime_error("ope_encoder_create_callbacks failed: " + std::to_string(error));
    }
    ope_encoder_ctl(encoder, OPUS_SET_BITRATE(96000));
    const int frames = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    ope_encoder_write_float(encoder, samples.data(), frames);
    // Draining pushes the audio still buffered in the encoder through the callback, so `out` is
    // complete only after this call.
    ope_encoder_drain(encoder);
    ope_encoder_destroy(encoder);
    ope_comments_destroy(comments);
    return out;
}

} // namespace tw::audio::testing
