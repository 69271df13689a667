// A mono 16-bit PCM WAV writer.
#include "wav_file.h"

#include "support/file_io.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tw::sound {

namespace {

// Builds the whole WAV in memory, header then samples, and writes it with one call. Numbers go
// through put, which appends the lowest byte first, as RIFF requires, whatever the machine's own
// byte order.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, static_cast<std::uint32_t>(sampleRate), 4);
    put(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataBytes, 4);
    for (float sample : samples) {
        // Clamping first keeps the product within 16 bits: 1.5 becomes 32767.
        auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        put(out, static_cast<std::uint16_t>(value), 2);
    }
    writeFile(path, out);
}

} // namespace tw::sound
