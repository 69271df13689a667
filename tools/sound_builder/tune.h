// Tunes: voices, patterns and a song, read from the tracker-like score text in assets/sound/tunes.
#pragma once

#include "patch.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::sound {

struct NoteEnvelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;
};

struct TuneVoice {
    std::string name;
    bool drums = false;
    Wave wave = Wave::square;
    double duty = 0.5;
    double gain = 0.5;
    NoteEnvelope envelope;
    std::optional<Modulation> vibrato;
    /// Cutoff of the voice's own low-pass in Hz; 0 for none.
    double lowpass = 0.0;
    int octave = 0;
};

/// One note (or drum hit) of the song, in steps from the song's start.
struct TuneNote {
    std::size_t voice = 0;
    int startStep = 0;
    int lengthSteps = 1;
    /// MIDI note for pitched voices, after transposition and octave shift.
    int note = 0;
    /// 'k', 's', 'h', 'o' or 't' for drum voices.
    char drum = 0;
};

struct Tune {
    double tempo = 120.0;
    int stepsPerBeat = 4;
    bool loop = true;
    double lowpass = 6000.0;
    std::vector<TuneVoice> voices;
    std::vector<TuneNote> notes;
    int totalSteps = 0;

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    double lengthSeconds() const { return totalSteps * stepSeconds(); }
};

/// Reads a tune. Throws "line N: ..." naming the first problem (unknown word, waveform or voice, a note out of
/// range, patterns whose voices differ in length, a song naming no known pattern).
Tune parseTune(std::string_view text);

} // namespace tw::sound
