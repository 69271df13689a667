// Decoding an Ogg Opus file held in memory into a buffer the mixer can play.
#pragma once

#include "audio/audio_buffer.h"

#include <string_view>

namespace tw::audio {

/// The whole stream as 48 kHz stereo float (mono is spread to both channels). Throws on a malformed stream.
AudioBuffer decodeOpus(std::string_view bytes);

/// Throws, as decodeOpus would, when the bytes do not open as an Ogg Opus stream; decodes nothing.
void checkOpusStream(std::string_view bytes);

} // namespace tw::audio
