// The equal-power pan laws of Web Audio's panners: on a stereo input (StereoPannerNode) and on a mono one.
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

/// What a pan position in [-1, 1] does to a mono input: gains cos and sin of (pan + 1) / 2 × π/2, so a centred
/// source plays at 0.707 on each side and one at the side at 1 on that side only. Our samples are mono, stored
/// on two equal channels, and are folded back to one before panning.
struct MonoPanGains {
    float gainLeft;
    float gainRight;

    static MonoPanGains forPan(float pan) {
        const double x = (std::clamp(pan, -1.0f, 1.0f) + 1.0) / 2;
        return {static_cast<float>(std::cos(x * std::numbers::pi / 2)),
                static_cast<float>(std::sin(x * std::numbers::pi / 2))};
    }

    void apply(float inLeft, float inRight, float& outLeft, float& outRight) const {
        const float mono = (inLeft + inRight) * 0.5f;
        outLeft = mono * gainLeft;
        outRight = mono * gainRight;
    }
};

} // namespace tw::audio
