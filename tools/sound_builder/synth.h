// The oscillators, noise and filter that turn one layer into samples.
#pragma once

#include "patch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw::sound {

inline constexpr int sampleRate = 48000;

/// `frames` samples of `layer` from its own time `from` (seconds, may be negative to let a filter settle), with its
/// pitch scaled by `freqScale`. Noise draws from a generator seeded with `seed`, so renders repeat exactly.
std::vector<double> renderLayer(const Layer& layer, double from, std::size_t frames, double freqScale,
                                std::uint32_t seed);

/// A state-variable filter (topology-preserving form) whose cutoff may change every sample without blowing up.
class StateVariableFilter {
public:
    double process(double input, double cutoff, double q, FilterType type);

private:
    double ic1 = 0.0;
    double ic2 = 0.0;
};

} // namespace tw::sound
