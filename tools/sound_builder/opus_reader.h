// Decoding Ogg Opus bytes back to samples, so the builder can measure what the game will actually play.
#pragma once

#include <string>
#include <vector>

namespace tw::sound {

/// The samples of a mono Ogg Opus file held in memory. Throws when the bytes do not decode.
std::vector<float> decodeOpus(const std::string& bytes);

} // namespace tw::sound
