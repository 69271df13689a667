// Reading note names.
#include "note_names.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tw::sound {

namespace {

// Turns note text into MIDI numbers, and MIDI numbers into frequencies. letterSemitone gives a
// letter's distance above C, with -1 for anything else; looksLikeNoteName uses that to reject
// text, and parseNoteName runs the shape check before it computes, so its own lookup never sees
// -1.
int letterSemitone(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return -1;
    }
}

} // namespace

bool looksLikeNoteName(std::string_view text) {
    if (text.size() < 2 || letterSemitone(text[0]) < 0) {
        return false;
    }
    std::size_t digits = (text[1] == '#' || text[1] == 'b') ? 2 : 1;
    if (digits >= text.size()) {
        return false;
    }
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

int parseNoteName(std::string_view text) {
    // Five characters leave at most four octave digits, so std::stoi below cannot overflow.
    if (!looksLikeNoteName(text) || text.size() > 5) {
        throw std::runtime_error("unknown note " + std::string(text));
    }
    int semitone = letterSemitone(text[0]);
    std::size_t octaveAt = 1;
    if (text[1] == '#') {
        ++semitone;
        ++octaveAt;
    } else if (text[1] == 'b') {
        --semitone;
        ++octaveAt;
    }
    int octave = std::stoi(std::string(text.substr(octaveAt)));
    // "A4" gives (4 + 1) * 12 + 9 = 69. Accidentals may cross an octave: "Cb4" gives 60 - 1 = 59,
    // the same as "B3".
    int note = (octave + 1) * 12 + semitone;
    if (note < lowestNote || note > highestNote) {
        throw std::runtime_error("note " + std::string(text) + " out of range (C1 to B7)");
    }
    return note;
}

double noteFrequency(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

} // namespace tw::sound
