// Band-limited chip-style oscillators (polyBLEP edges), sample-and-hold noise and a state-variable filter.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::sound {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

/// Smooths the jump of a waveform edge at phase 0 over one sample either side, which removes most aliasing.
double polyBlep(double phase, double step) {
    // The correction runs from -1 at phase 0 up to 0 one step later, and on the other side from 0
    // up to 1 as the phase nears 1. A step of 0 enters neither branch, so it never divides by
    // zero.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Brings any phase into 0 to 1, negative ones too: 2.25 becomes 0.25 and -0.25 becomes 0.75.
double wrap(double phase) {
    return phase - std::floor(phase);
}

/// Noise drawn afresh whenever its phase wraps: a white-noise generator or, for "shortNoise", a 7-bit shift
/// register whose 127-step cycle buzzes like a sound chip's metallic noise.
class NoiseSource {
public:
    // Xorshift maps 0 to 0 for ever, so a zero seed is replaced by a nonzero constant.
    explicit NoiseSource(std::uint32_t seed) : state(seed == 0 ? 0x9e3779b9u : seed) {}

    double next(bool shortCycle) {
        if (shortCycle) {
            // The xor of the two lowest bits re-enters at bit 6. From 0x5b both are 1, so 0
            // enters, the register becomes 0x2d and its low bit gives 1.0; the next step gives
            // 0x56 and -1.0. The register must never be 0, or it would stay there.
            unsigned bit = ((shortRegister >> 0) ^ (shortRegister >> 1)) & 1u;
            shortRegister = static_cast<std::uint8_t>((shortRegister >> 1) | (bit << 6));
            return (shortRegister & 1u) ? 1.0 : -1.0;
        }
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by half the largest 32-bit value maps the state onto -1 to 1, with 4294967295
        // giving exactly 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state;
    std::uint8_t shortRegister = 0x5b;
};

} // namespace

double StateVariableFilter::process(double input, double cutoff, double q, FilterType type) {
    // The tangent grows without limit as the cutoff nears half the sample rate, so the cutoff is
    // held between 10 Hz and 21600 Hz.
    double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, 0.45 * sampleRate) / sampleRate);
    // q must not be 0. A larger q means less damping and a sharper resonance.
    double k = 1.0 / q;
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = input - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    // The two integrator states carry over to the next call, so one filter object serves one
    // continuous signal, fed in order.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (type) {
    case FilterType::lowpass:
        return v2;
    case FilterType::bandpass:
        return v1 * k;
    case FilterType::highpass:
        // The highpass is what remains of the input once the other two outputs are taken away, so
        // the three add up to the input.
        return input - k * v1 - v2;
    }
    return v2;
}

std::vector<double> renderLayer(const Layer& layer, double from, std::size_t frames, double freqScale,
                                std::uint32_t seed) {
    std::vector<double> out(frames);
    NoiseSource noise(seed);
    StateVariableFilter filter;
    double phase = 0.0;
    double modPhase = 0.0;
    // Drawn before the loop so that the first samples have a value, as the next draw waits for the
    // phase to wrap.
    double noiseValue = noise.next(layer.shortNoise);
    for (std::size_t i = 0; i < frames; ++i) {
        // Time is computed from the index instead of being summed, so rounding errors do not build
        // up over long sounds.
        double t = from + static_cast<double>(i) / sampleRate;
        double freq = layer.freq.at(t, true) * freqScale;
        if (layer.vibrato) {
            // Depth is in semitones: a depth of 12 swings the pitch between half and double.
            freq *= std::pow(2.0, layer.vibrato->depth * std::sin(twoPi * layer.vibrato->rate * t) / 12.0);
        }
        // With the step capped at 1, noise is drawn at most once per sample.
        double step = std::min(freq / sampleRate, 1.0);
        double value = 0.0;
        switch (layer.wave) {
        case Wave::sine: {
            double modulation = 0.0;
            if (layer.fm) {
                // The modulator keeps its own phase, advanced at the carrier's step times the
                // ratio, so it follows pitch sweeps and vibrato.
                modulation = layer.fm->index.at(t, false) * std::sin(twoPi * modPhase);
                modPhase = wrap(modPhase + step * layer.fm->ratio);
            }
            value = std::sin(twoPi * phase + modulation);
            break;
        }
        case Wave::triangle:
            // The 0.75 offset makes the triangle start at 0 and rise like the sine: phases 0,
            // 0.25, 0.5 and 0.75 give 0, 1, 0 and -1.
            value = 4.0 * std::abs(wrap(phase + 0.75) - 0.5) - 1.0;
            break;
        case Wave::saw:
            value = 2.0 * phase - 1.0 - polyBlep(phase, step);
            break;
        case Wave::square:
            // The rising edge is at phase 0 and the falling one at phase duty, which the wrap
            // shifts to 0 for polyBlep. The last term removes the wave's average: at a duty of
            // 0.25 the levels 1 and -1 become 1.5 and -0.5.
            value = (phase < layer.duty ? 1.0 : -1.0) + polyBlep(phase, step) -
                    polyBlep(wrap(phase + 1.0 - layer.duty), step) - (2.0 * layer.duty - 1.0);
            break;
        case Wave::noise:
            if (phase + step >= 1.0) {
                noiseValue = noise.next(layer.shortNoise);
            }
            value = noiseValue;
            break;
        }
        phase = wrap(phase + step);
        if (layer.filter) {
            value = filter.process(value, layer.filter->cutoff.at(t, true), layer.filter->q, layer.filter->type);
        }
        // The envelope is applied after the filter, so it also shapes the filter's ringing.
        double amp = layer.amp.at(t, false) * layer.gain;
        if (layer.tremolo) {
            // The factor starts at 1 at time 0 and falls to 1 - depth half a cycle later, so
            // tremolo only ever lowers the level.
            amp *= 1.0 - layer.tremolo->depth * (0.5 - 0.5 * std::cos(twoPi * layer.tremolo->rate * t));
        }
        out[i] = value * amp;
    }
    return out;
}

} // namespace tw::sound
