// Writing a buffer as a 48 kHz stereo 16-bit PCM WAV file.
#pragma once

#include "audio/audio_buffer.h"

#include <string>

namespace tw::audio {

/// The bytes of a WAV file holding `buffer`, each sample clamped to [-1, 1] and rounded to 16 bits.
std::string wavFileBytes(const AudioBuffer& buffer);

/// Writes `wavFileBytes(buffer)` to `path`; throws when the file cannot be written.
void writeWavFile(const std::string& path, const AudioBuffer& buffer);

} // namespace tw::audio
