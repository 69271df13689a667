// Opus round trips: a tone encoded here with libopusenc comes back with its length, pitch and level.
#include "audio/opus_decode.h"
#include "opus_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tw::audio {
namespace {

/// Signal power at `frequency` relative to the total, by correlating with a sine and a cosine (Goertzel's idea).
double powerShareAt(const std::vector<float>& samples, int channel, double frequency) {
    double sine = 0;
    double cosine = 0;
    double total = 0;
    // Samples are interleaved in pairs, left then right, so there are half as many frames as
    // samples.
    const std::size_t frames = samples.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        const double value = samples[2 * i + static_cast<std::size_t>(channel)];
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        // Correlating with both waves makes the result independent of the tone's phase, which a
        // round trip may shift.
        sine += value * std::sin(phase);
        cosine += value * std::cos(phase);
        total += value * value;
    }
    // Scaled so that a pure tone of whole cycles gives a share of 1. With amplitude 0.5 over 48000
    // frames the sine sum is 12000, so this is 2 * 12000 * 12000 / 48000 = 6000, equal to `total`.
    const double atFrequency = 2 * (sine * sine + cosine * cosine) / static_cast<double>(frames);
    return atFrequency / total;
}

// A sine of amplitude 0.5 gives 0.5 / sqrt(2), about 0.354.
double rms(const std::vector<float>& samples, int channel) {
    double sum = 0;
    const std::size_t frames = samples.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        sum += samples[2 * i + static_cast<std::size_t>(channel)] * samples[2 * i + static_cast<std::size_t>(channel)];
    }
    return std::sqrt(sum / static_cast<double>(frames));
}

// Mono input is also checked on both channels, since decoding yields stereo either way. The limits
// leave room for a lossy codec.
TEST(OpusDecode, ToneRoundTripKeepsLengthPitchAndLevel) {
    for (int channels : {1, 2}) {
        const auto tone = testing::sineTone(440.0, 1.0, 0.5f, channels);
        const AudioBuffer decoded = decodeOpus(testing::encodeOpus(tone, channels));
        ASSERT_EQ(decoded.frames(), 48000u) << channels << " channels";
        EXPECT_DOUBLE_EQ(decoded.duration(), 1.0);
        for (int channel : {0, 1}) {
            EXPECT_GT(powerShareAt(decoded.samples, channel, 440.0), 0.98) << channels << " channels";
            EXPECT_LT(powerShareAt(decoded.samples, channel, 660.0), 0.01) << channels << " channels";
            EXPECT_NEAR(rms(decoded.samples, channel), 0.5 / std::sqrt(2.0), 0.02) << channels << " channels";
        }
    }
}

// 0.01 s at 48000 Hz is 480 frames, and the second stream holds one. Any padding added to fill a
// packet must be trimmed again.
TEST(OpusDecode, StreamsShorterThanOnePacketKeepTheirLength) {
    EXPECT_EQ(decodeOpus(testing::encodeOpus(testing::sineTone(1000.0, 0.01, 0.3f, 1), 1)).frames(), 480u);
    EXPECT_EQ(decodeOpus(testing::encodeOpus(testing::sineTone(1000.0, 1.0 / 48000, 0.3f, 2), 2)).frames(), 1u);
}

TEST(OpusDecode, MalformedBytesAreAClearError) {
    try {
        decodeOpus("this is not an ogg file");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "cannot open Opus stream: not an Ogg Opus stream");
    }
    const std::string good = testing::encodeOpus(testing::sineTone(440.0, 0.5, 0.5f, 1), 1);
    // Thirty bytes end inside the first Ogg page, so the stream starts correctly but its header is
    // incomplete.
    EXPECT_THROW(decodeOpus(good.substr(0, 30)), std::runtime_error);
    EXPECT_THROW(decodeOpus(""), std::runtime_error);
}

} // namespace
} // namespace tw::audio
