// Mixing layers and notes: loops are summed round a circle so tails wrap to the start, one-shots are summed
// once and trimmed to start at their first sound.
#include "render.h"

#include "note_names.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tw::sound {

namespace {

struct PlacedLayer {
    Layer layer;
    double at = 0.0;
    double freqScale = 1.0;
    std::uint32_t seed = 0;
};

std::size_t toFrames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

std::uint32_t mixSeed(std::uint32_t seed, std::size_t index) {
    std::uint32_t value = seed ^ (static_cast<std::uint32_t>(index) * 0x9e3779b1u);
    value ^= value >> 16;
    value *= 0x85ebca6bu;
    value ^= value >> 13;
    return value;
}

/// A rate nudged to a whole number of cycles (at least one) in `period` seconds, so it repeats with the loop.
double wholeCycles(double rate, double period) {
    return std::max(1.0, std::round(rate * period)) / period;
}

/// Adds a steady layer to a loop: its pitch and wobbles made to repeat with the loop, then rendered a little past
/// the end and that overhang blended into the start, so the join is smooth whatever the layer's filter is doing.
void addDrone(PlacedLayer placed, std::vector<double>& loop) {
    const std::size_t period = loop.size();
    const double seconds = static_cast<double>(period) / sampleRate;
    Layer& layer = placed.layer;
    if (layer.freq.isConstant() && layer.wave != Wave::noise) {
        layer.freq = Breakpoints::constant(wholeCycles(layer.freq.firstValue() * placed.freqScale, seconds));
        placed.freqScale = 1.0;
    }
    if (layer.vibrato) {
        layer.vibrato->rate = wholeCycles(layer.vibrato->rate, seconds);
    }
    if (layer.tremolo) {
        layer.tremolo->rate = wholeCycles(layer.tremolo->rate, seconds);
    }
    const std::size_t settle = toFrames(0.1);
    const std::size_t blend = std::min(toFrames(0.05), period / 4);
    std::vector<double> sound = renderLayer(layer, -0.1, settle + period + blend, placed.freqScale, placed.seed);
    for (std::size_t i = 0; i < period; ++i) {
        double value = sound[settle + i];
        if (i < blend) {
            double weight = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / blend);
            value = value * weight + sound[settle + period + i] * (1.0 - weight);
        }
        loop[i] += value;
    }
}

/// Adds a layer that starts and ends inside the sound; in a loop, what runs past the end continues at the start.
void addEvent(const PlacedLayer& placed, std::vector<double>& out, bool wrap) {
    std::size_t frames = toFrames(placed.layer.length()) + 1;
    std::vector<double> sound = renderLayer(placed.layer, 0.0, frames, placed.freqScale, placed.seed);
    std::size_t start = toFrames(placed.at);
    if (!wrap && out.size() < start + frames) {
        out.resize(start + frames, 0.0);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        out[wrap ? (start + i) % out.size() : start + i] += sound[i];
    }
}

std::vector<double> mix(const std::vector<PlacedLayer>& layers, bool loop, double duration) {
    std::vector<double> out(toFrames(duration), 0.0);
    for (const PlacedLayer& placed : layers) {
        if (placed.layer.drone) {
            addDrone(placed, out);
        } else {
            addEvent(placed, out, loop);
        }
    }
    return out;
}

std::vector<PlacedLayer> expandRepeats(const Patch& patch, std::uint32_t seed) {
    std::vector<PlacedLayer> placed;
    for (const Layer& layer : patch.layers) {
        for (int k = 0; k < layer.repeat.count; ++k) {
            PlacedLayer copy{layer, layer.start + k * layer.repeat.every,
                             std::pow(2.0, k * layer.repeat.pitchStep / 12.0), mixSeed(seed, placed.size())};
            copy.layer.gain *= std::pow(layer.repeat.gainStep, k);
            placed.push_back(std::move(copy));
        }
    }
    return placed;
}

/// A low-pass over the whole mix. Round a loop it runs twice, so its state at the join is the settled one.
void lowpassMix(std::vector<double>& samples, double cutoff, bool loop) {
    StateVariableFilter filter;
    if (loop) {
        for (double sample : samples) {
            filter.process(sample, cutoff, 0.707, FilterType::lowpass);
        }
    }
    for (double& sample : samples) {
        sample = filter.process(sample, cutoff, 0.707, FilterType::lowpass);
    }
}

RenderedSound underCeiling(RenderedSound sound) {
    double loudness = loudestWindowRms(sound.samples);
    if (loudness > loudnessCeiling) {
        auto gain = static_cast<float>(loudnessCeiling / loudness);
        for (float& sample : sound.samples) {
            sample *= gain;
        }
    }
    return sound;
}

/// Normalises to the peak level and lays the buffer out for playing: loops with their margins, one-shots from
/// their first audible sample with the last few milliseconds faded so they never end on a step.
RenderedSound finish(std::vector<double> samples, bool loop) {
    double peak = 0.0;
    for (double sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    if (peak < 1e-9) {
        throw std::runtime_error("the sound renders as silence");
    }
    RenderedSound result;
    result.loops = loop;
    double gain = peakLevel / peak;
    auto level = [&](double sample) { return static_cast<float>(sample * gain); };
    if (loop) {
        if (samples.size() <= loopMarginFrames) {
            throw std::runtime_error("the loop is shorter than its margins");
        }
        const std::size_t period = samples.size();
        for (std::size_t i = period - loopMarginFrames; i < period; ++i) {
            result.samples.push_back(level(samples[i]));
        }
        for (double sample : samples) {
            result.samples.push_back(level(sample));
        }
        for (std::size_t i = 0; i < loopMarginFrames; ++i) {
            result.samples.push_back(level(samples[i]));
        }
        result.loopStart = loopMarginFrames;
        result.loopEnd = loopMarginFrames + period;
        return underCeiling(std::move(result));
    }
    auto first = std::find_if(samples.begin(), samples.end(), [&](double s) { return std::abs(s) > peak * 1e-3; });
    auto last = std::find_if(samples.rbegin(), samples.rend(), [&](double s) { return std::abs(s) > peak * 1e-4; });
    samples = std::vector<double>(first, last.base());
    const std::size_t fade = std::min<std::size_t>(toFrames(0.005), samples.size());
    for (std::size_t i = 0; i < fade; ++i) {
        samples[samples.size() - fade + i] *= static_cast<double>(fade - i) / fade;
    }
    for (double sample : samples) {
        result.samples.push_back(level(sample));
    }
    return underCeiling(std::move(result));
}

/// The chip drum kit: a falling sine kick, a noisy snare with a short body, hats of filtered noise, a tom.
std::vector<Layer> drumLayers(char drum) {
    auto make = [](Wave wave, Breakpoints freq, Breakpoints amp) {
        Layer layer;
        layer.wave = wave;
        layer.freq = std::move(freq);
        layer.amp = std::move(amp);
        return layer;
    };
    auto filtered = [](Layer layer, FilterType type, double cutoff, double q) {
        layer.filter = FilterSpec{type, Breakpoints::constant(cutoff), q};
        return layer;
    };
    switch (drum) {
    case 'k':
        return {make(Wave::sine, {{{0, 150}, {0.08, 50}}}, {{{0, 0}, {0.002, 1}, {0.06, 0.6}, {0.22, 0}}})};
    case 's':
        return {filtered(make(Wave::noise, Breakpoints::constant(48000), {{{0, 0}, {0.001, 0.55}, {0.15, 0}}}),
                         FilterType::lowpass, 4500, 0.707),
                make(Wave::triangle, {{{0, 210}, {0.06, 160}}}, {{{0, 0}, {0.002, 0.6}, {0.09, 0}}})};
    case 'h':
        return {filtered(make(Wave::noise, Breakpoints::constant(48000), {{{0, 0}, {0.001, 0.3}, {0.04, 0}}}),
                         FilterType::bandpass, 7000, 1.2)};
    case 'o':
        return {filtered(make(Wave::noise, Breakpoints::constant(48000), {{{0, 0}, {0.002, 0.25}, {0.28, 0}}}),
                         FilterType::bandpass, 6500, 1.2)};
    case 't':
        return {make(Wave::triangle, {{{0, 160}, {0.2, 95}}}, {{{0, 0}, {0.002, 0.9}, {0.24, 0}}})};
    default:
        throw std::logic_error("drum letters are checked when the tune is read");
    }
}

/// One pitched note as a layer: its voice's waveform under an attack-decay-sustain envelope held for the note's
/// steps, then released.
Layer noteLayer(const TuneVoice& voice, int note, double gate) {
    Layer layer;
    layer.wave = voice.wave;
    layer.duty = voice.duty;
    layer.gain = voice.gain;
    layer.freq = Breakpoints::constant(noteFrequency(note));
    layer.vibrato = voice.vibrato;
    if (voice.lowpass > 0.0) {
        layer.filter = FilterSpec{FilterType::lowpass, Breakpoints::constant(voice.lowpass), 0.707};
    }
    const NoteEnvelope& env = voice.envelope;
    Breakpoints shape{{{0.0, 0.0}, {env.attack, 1.0}, {env.attack + env.decay, env.sustain}}};
    double held = shape.at(gate, false);
    std::erase_if(shape.points, [&](const auto& point) { return point.first >= gate; });
    shape.points.emplace_back(gate, held);
    shape.points.emplace_back(gate + env.release, 0.0);
    layer.amp = std::move(shape);
    return layer;
}

} // namespace

double loudestWindowRms(const std::vector<float>& samples) {
    const std::size_t window = std::min<std::size_t>(samples.size(), sampleRate * 2 / 5);
    if (window == 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    double best = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i] -
               static_cast<double>(samples[i - window]) * samples[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

RenderedSound renderPatch(const Patch& patch, std::uint32_t seed) {
    std::vector<PlacedLayer> placed = expandRepeats(patch, seed);
    double duration = patch.duration;
    if (!patch.loop && duration == 0.0) {
        for (const PlacedLayer& layer : placed) {
            duration = std::max(duration, layer.at + layer.layer.length());
        }
    }
    std::vector<double> samples = mix(placed, patch.loop, duration);
    return finish(std::move(samples), patch.loop);
}

RenderedSound renderTune(const Tune& tune, std::uint32_t seed) {
    const double step = tune.stepSeconds();
    std::vector<PlacedLayer> placed;
    placed.reserve(tune.notes.size());
    for (const TuneNote& note : tune.notes) {
        const TuneVoice& voice = tune.voices[note.voice];
        double at = note.startStep * step;
        if (voice.drums) {
            for (Layer layer : drumLayers(note.drum)) {
                layer.gain *= voice.gain;
                placed.push_back({std::move(layer), at, 1.0, mixSeed(seed, placed.size())});
            }
        } else {
            double gate = std::max(0.01, note.lengthSteps * step - 0.012);
            placed.push_back({noteLayer(voice, note.note, gate), at, 1.0, mixSeed(seed, placed.size())});
        }
    }
    std::vector<double> samples = mix(placed, tune.loop, tune.lengthSeconds());
    lowpassMix(samples, tune.lowpass, tune.loop);
    return finish(std::move(samples), tune.loop);
}

} // namespace tw::sound
