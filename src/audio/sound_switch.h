// SoundSwitch: turns a value sampled every frame into start, loop, stop and change sounds.
#pragma once

#include "audio/sound_engine.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace tw::audio {

struct SoundSwitchBehaviour {
    std::optional<SoundOptions> start;
    std::optional<SoundOptions> change;
    std::optional<SoundOptions> loop;
    std::optional<SoundOptions> stop;
    bool loopAlwaysFadesIn = false;
    /// Plays the loop together with the start sound rather than after it.
    bool startAndLoopTogether = false;
    bool noStartOnFirstFrame = true;
};

/// What an item renderer samples each frame: a flag, a number or a name. Absent, false, 0, NaN and the empty
/// string are off; everything else is on.
using SoundSwitchValue = std::variant<std::monostate, bool, double, std::string>;

bool isOn(const SoundSwitchValue& value);

/// The unit every item sound renderer is built from. Sounds go through their own gain nodes to `destination`.
/// Destroying the switch fades out any loop it still plays; one-shot sounds play to their end.
class SoundSwitch {
public:
    SoundSwitch(SoundEngine& engine, SoundSwitchBehaviour behaviour, std::shared_ptr<AudioNode> destination);
    ~SoundSwitch();
    SoundSwitch(const SoundSwitch&) = delete;
    SoundSwitch& operator=(const SoundSwitch&) = delete;

    /// Called once per frame with the current value.
    void operator()(const SoundSwitchValue& value);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tw::audio
