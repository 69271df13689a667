// The RIFF/WAVE container for 16-bit PCM.
#include "audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace tw::audio {
namespace {

// Appends the low `bytes` bytes of `value`, lowest first: 48000 is 0xbb80, so four bytes come out
// as 80 bb 00 00. `bytes` must not exceed 4, the width of the value.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

std::string wavFileBytes(const AudioBuffer& buffer) {
    constexpr int bytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * bytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes, so it is the 44-byte header less 8, plus
    // the data.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, channelCount, 2);
    putLittleEndian(out, sampleRate, 4);
    // Bytes per second: 48000 * 2 * 2 = 192000 for stereo.
    putLittleEndian(out, sampleRate * channelCount * bytesPerSample, 4);
    putLittleEndian(out, channelCount * bytesPerSample, 2);
    putLittleEndian(out, 8 * bytesPerSample, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (float sample : buffer.samples) {
        // Clamping first keeps the result within 16 bits. The scale is symmetric: 1 gives 32767,
        // -1 gives -32767, and 0.5 gives 16384.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        putLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

void writeWavFile(const std::string& path, const AudioBuffer& buffer) {
    const std::string bytes = wavFileBytes(buffer);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot open " + path + " for writing");
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Closing flushes what is still buffered, so a failed write may not show until now.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace tw::audio
