// Encoding finished samples as Ogg Opus files.
#pragma once

#include <string>
#include <vector>

namespace tw::sound {

/// The bytes of a mono 48 kHz Ogg Opus file of `samples` at `bitrate` bits per second. The stream serial number
/// comes from `title`, so the same samples always give the same bytes.
std::string encodeOpus(const std::vector<float>& samples, int bitrate, const std::string& title);

} // namespace tw::sound
