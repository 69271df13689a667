// Synthesiser patches: the layers an effect is built from, read from the JSON sources in assets/sound/effects.
#pragma once

#include "breakpoints.h"
#include "support/json_text.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::sound {

enum class Wave { sine, triangle, square, saw, noise };
enum class FilterType { lowpass, highpass, bandpass };

struct FilterSpec {
    FilterType type = FilterType::lowpass;
    Breakpoints cutoff;
    double q = 0.707;
};

/// A periodic wobble: of pitch (depth in semitones) or of loudness (depth 0..1).
struct Modulation {
    double rate = 0.0;
    double depth = 0.0;
};

struct FmSpec {
    double ratio = 1.0;
    Breakpoints index;
};

struct RepeatSpec {
    int count = 1;
    double every = 0.0;
    double pitchStep = 0.0;
    double gainStep = 1.0;
};

/// One sounding part of a patch: an oscillator or noise, shaped by envelopes and an optional filter.
struct Layer {
    Wave wave = Wave::sine;
    Breakpoints freq;
    double duty = 0.5;
    bool shortNoise = false;
    Breakpoints amp;
    /// A steady sound through a whole loop (amp given as a plain number).
    bool drone = false;
    double gain = 1.0;
    double start = 0.0;
    std::optional<Modulation> vibrato;
    std::optional<Modulation> tremolo;
    std::optional<FmSpec> fm;
    std::optional<FilterSpec> filter;
    RepeatSpec repeat;

    /// Seconds from the layer's own start to its end (the last loudness point).
    double length() const { return amp.endTime(); }
};

struct Patch {
    std::string description;
    bool loop = false;
    /// The loop's length; for one-shots 0 unless given, meaning "until the last layer ends".
    double duration = 0.0;
    std::vector<Layer> layers;
};

/// Reads a patch. Throws with the offending key or layer named when the source is malformed.
Patch parsePatch(const Json& source);

Wave parseWave(const std::string& name);

} // namespace tw::sound
