// Note names such as "C5", "F#3" or "Bb4", and their pitches.
#pragma once

#include <string_view>

namespace tw::sound {

/// The lowest and highest notes a source may name: C1 and B7.
inline constexpr int lowestNote = 24;
inline constexpr int highestNote = 107;

/// True when `text` has the shape of a note name (a letter A to G, an optional # or b, an octave number).
bool looksLikeNoteName(std::string_view text);

/// The MIDI number of a note name. Throws "note X out of range (C1 to B7)" or "unknown note X".
int parseNoteName(std::string_view text);

double noteFrequency(double midiNote);

} // namespace tw::sound
