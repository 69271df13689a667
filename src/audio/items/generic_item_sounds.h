// The sounds most movable items make: falling, landing, bumping into things and being pushed along.
#pragma once

#include "audio/items/item_sound_base.h"

#include <optional>

namespace tw::audio {

/// Which sound each generic rule plays; none disables the rule.
struct GenericSoundChoices {
    /// Looped while falling.
    std::optional<SoundOptions> fall = SoundOptions{.soundId = "fall", .gain = 0.3};
    /// Once on landing on an item.
    std::optional<SoundOptions> standingOn = SoundOptions{.soundId = "softBump"};
    /// Once on a new collision with anything.
    std::optional<SoundOptions> collision;
    /// Looped while pushed along.
    std::optional<SoundOptions> pushed =
        SoundOptions{.soundId = "scrape", .playbackRate = 0.8, .gain = 0.8, .randomiseStartPoint = true};
};

/// What the generic rules see of an item this frame.
struct GenericSoundValues {
    bool falling = false;
    bool landed = false;
    bool collided = false;
    bool pushed = false;
};

/// Reads the generic rules off the item: falling (z dropping under gravity with no support), landed (a new
/// collision with the item it now stands on), collided (a new collision), pushed (moved in x-y this frame by
/// something other than its support alone, while standing, and it really moved).
GenericSoundValues genericSoundValues(const ItemSoundTickContext& context, const ItemFrameMemory& memory);

class GenericItemSounds {
public:
    GenericItemSounds(SoundEngine& engine, const GenericSoundChoices& choices,
                      const std::shared_ptr<AudioNode>& destination);

    /// `suppressPushed`: the owning renderer makes its own sound for the movement (a rolling ball, a walker).
    void tick(const ItemSoundTickContext& context, bool suppressPushed);

private:
    std::optional<SoundSwitch> fall_;
    std::optional<SoundSwitch> standingOn_;
    std::optional<SoundSwitch> collision_;
    std::optional<SoundSwitch> pushed_;
    ItemFrameMemory memory_;
};

/// `activate` (varied, after up to 100 ms) when the item becomes activated and `deactivate` (after up to 100 ms)
/// when it stops being, never on the first frame.
SoundSwitchBehaviour activationSounds();

} // namespace tw::audio
