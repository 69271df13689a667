// Test material: tones and Ogg Opus files made on the spot with libopusenc.
#pragma once

#include <string>
#include <vector>

namespace tw::audio::testing {

/// `seconds` of a sine at `frequency` Hz and peak `amplitude`, 48 kHz, `channels` interleaved channels.
std::vector<float> sineTone(double frequency, double seconds, float amplitude, int channels);

/// An Ogg Opus file of interleaved 48 kHz samples.
std::string encodeOpus(const std::vector<float>& samples, int channels);

} // namespace tw::audio::testing
