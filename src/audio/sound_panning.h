// Where an item's sound sits: its screen position mapped into the panner's space, and what the panner makes of it.
#pragma once

#include "audio/audio_context.h"

#include <memory>

namespace tw::audio {

struct SoundPosition {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct ItemSoundPlace {
    /// Centre of the item's box, in game units.
    double centreX = 0.0;
    double centreY = 0.0;
    double centreZ = 0.0;
    /// Screen x of the centre in game pixels, as the renderer projects it under the current camera angle.
    double screenX = 0.0;
    /// The current camera angle, a unit vector.
    double cameraX = 1.0;
    double cameraY = 0.0;
    /// R: the largest floor footprint end of the room in x or in y, and at least 16.
    double roomExtent = 16.0;
};

/// The room's extent for panning: the larger of the floors' far ends in x and y, and never below 16.
double soundRoomExtent(double floorEndX, double floorEndY);

/// The panner position of an item's sound: across the screen for x, by height for y, by depth (the centre turned
/// by the camera angle) for z.
/// Throws when y is not finite ("y position for sound rendering is not finite;" and the inputs).
SoundPosition itemSoundPosition(const ItemSoundPlace& place);

/// What a Web Audio PannerNode with the equal-power model, the exponential distance model (reference distance 1,
/// roll-off factor 2) and the listener at the origin facing -z does to a mono input at `position`: the pan of the
/// same law and the distance gain.
struct PannerEffect {
    float pan = 0.0f;
    float distanceGain = 1.0f;
};
PannerEffect pannerEffect(const SoundPosition& position);

/// A distance gain feeding a mono equal-power panner: the nodes an item's sound passes through to be placed.
class SoundPanner {
public:
    explicit SoundPanner(AudioContext& context);

    /// Connect sounds here.
    const std::shared_ptr<GainNode>& input() const { return input_; }
    /// Connect this onwards.
    const std::shared_ptr<StereoPannerNode>& output() const { return output_; }

    void place(const SoundPosition& position);

private:
    std::shared_ptr<GainNode> input_;
    std::shared_ptr<StereoPannerNode> output_;
};

} // namespace tw::audio
