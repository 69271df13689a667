// Writing samples as 16-bit WAV files, for listening to and measuring sounds outside the game.
#pragma once

#include <filesystem>
#include <vector>

namespace tw::sound {

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

} // namespace tw::sound
