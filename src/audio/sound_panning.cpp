// The item panning law and the Web Audio panner geometry it relies on.
#include "audio/sound_panning.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace tw::audio {
namespace {

double normalise(double value, double low, double high) {
    return (value - low) / (high - low) * 2 - 1;
}

constexpr double rollOffFactor = 2.0;
constexpr double referenceDistance = 1.0;

/// Azimuth in degrees of a source seen by a listener at the origin facing -z with +y up, as Web Audio computes it
/// (0 ahead, positive to the right), folded into [-90, 90] the way its equal-power panner does.
double foldedAzimuth(const SoundPosition& position) {
    const double length = std::hypot(position.x, position.y, position.z);
    if (length == 0.0) {
        return 0.0;
    }
    const double sx = position.x / length;
    const double sz = position.z / length;
    const double projectedLength = std::hypot(sx, sz);
    if (projectedLength == 0.0) {
        return 0.0;
    }
    const double px = sx / projectedLength;
    const double pz = sz / projectedLength;
    double azimuth = std::acos(std::clamp(px, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    // In front (towards -z) or behind.
    if (-pz < 0.0) {
        azimuth = 360.0 - azimuth;
    }
    azimuth = azimuth <= 270.0 ? 90.0 - azimuth : 450.0 - azimuth;
    azimuth = std::clamp(azimuth, -180.0, 180.0);
    if (azimuth < -90.0) {
        azimuth = -180.0 - azimuth;
    } else if (azimuth > 90.0) {
        azimuth = 180.0 - azimuth;
    }
    return azimuth;
}

} // namespace

double soundRoomExtent(double floorEndX, double floorEndY) {
    return std::max({floorEndX, floorEndY, 16.0});
}

SoundPosition itemSoundPosition(const ItemSoundPlace& place) {
    const double rx = place.centreX * place.cameraX - place.centreY * place.cameraY;
    const double ry = place.centreX * place.cameraY + place.centreY * place.cameraX;
    const double r = place.roomExtent;
    SoundPosition position{0.3 * normalise(place.screenX, -r, r), normalise(place.centreZ, -12, 120),
                           0.3 * normalise(rx + ry, 0, 256)};
    if (!std::isfinite(position.y)) {
        std::ostringstream message;
        message << "y position for sound rendering is not finite; centre (" << place.centreX << ", " << place.centreY
                << ", " << place.centreZ << "), screen x " << place.screenX << ", camera angle (" << place.cameraX
                << ", " << place.cameraY << "), room extent " << r;
        throw std::runtime_error(message.str());
    }
    return position;
}

PannerEffect pannerEffect(const SoundPosition& position) {
    const double distance = std::hypot(position.x, position.y, position.z);
    const double gain = std::pow(std::max(distance, referenceDistance) / referenceDistance, -rollOffFactor);
    // The panner's equal-power law depends on the azimuth only, through pan = azimuth / 90.
    return {static_cast<float>(foldedAzimuth(position) / 90.0), static_cast<float>(gain)};
}

// The samples are mono (decoded onto two equal channels), so the panner takes the mono law, as Web Audio's
// panner does for a mono source.
SoundPanner::SoundPanner(AudioContext& context)
    : input_(context.createGain()), output_(context.createStereoPanner(PanInput::mono)) {
    input_->connect(output_);
}

void SoundPanner::place(const SoundPosition& position) {
    const PannerEffect effect = pannerEffect(position);
    input_->setGain(effect.distanceGain);
    output_->setPan(effect.pan);
}

} // namespace tw::audio
