// The equal-power law of a stereo panner on a stereo input, as Web Audio's StereoPannerNode applies it.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::audio {

/// What a pan position in [-1, 1] does to one stereo frame. Towards the left the right channel is folded into the
/// left one (and the other way round), so a centred pan leaves both channels as they are.
struct StereoPanGains {
    float pan;
    float gainLeft;
    float gainRight;

    static StereoPanGains forPan(float pan) {
        const float p = std::clamp(pan, -1.0f, 1.0f);
        const double x = p <= 0.0f ? p + 1.0 : p;
        return {p, static_cast<float>(std::cos(x * std::numbers::pi / 2)),
                static_cast<float>(std::sin(x * std::numbers::pi / 2))};
    }

    void apply(float inLeft, float inRight, float& outLeft, float& outRight) const {
        if (pan <= 0.0f) {
            outLeft = inLeft + inRight * gainLeft;
            outRight = inRight * gainRight;
        } else {
            outLeft = inLeft * gainLeft;
            outRight = inRight + inLeft * gainRight;
        }
    }
};

} // namespace tw::audio
