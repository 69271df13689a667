// Menu and dialog sounds: which one an interface change makes, the 200 ms throttle, and playing them.
#pragma once

#include "audio/sound_engine.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::audio {

/// One entry of the open-menu stack as the menu sounds see it; index 0 of a stack is the top, shown menu.
struct OpenMenuFocus {
    std::string menuId;
    std::optional<std::string> focusedItemId;
};

/// The sound for a change of the open-menu stack: opening or closing plays "scrollOpen" when the only open menu
/// is a manual page ("markdown/..."), else "menuSofter", at gain 0.3; moving the focus within the same top menu
/// plays "menuSofter" at gain 0.07; anything else nothing.
std::optional<SoundOptions> menuSound(const std::vector<OpenMenuFocus>& before,
                                      const std::vector<OpenMenuFocus>& after);

/// A dialog's toggle switch: "setting1" switched on, "setting0" switched off.
SoundOptions toggleSound(bool switchedOn);

/// At most one interface sound every 200 ms.
class InterfaceSoundThrottle {
public:
    /// True, and counts as played, when 200 ms have passed since the last sound allowed.
    bool allow(double nowMs);

private:
    std::optional<double> lastMs_;
};

/// Plays interface sounds straight to the output: none while muted, and no more often than the throttle allows.
class InterfaceSounds {
public:
    explicit InterfaceSounds(SoundEngine& engine) : engine_(engine) {}

    /// The source when the sound was played.
    std::shared_ptr<BufferSourceNode> play(const SoundOptions& options, double nowMs);

    /// Loops the title tune "intro" until `stopTitleTune`; nothing while muted or when it already plays.
    void startTitleTune();
    void stopTitleTune();

    /// Starts looping a sound at a gain, unthrottled (nothing while muted, when it already loops or is not decoded
    /// yet), or, with `playing` false, fades it out.
    void loop(const std::string& soundId, double gain, bool playing);

private:
    struct Loop {
        std::shared_ptr<BufferSourceNode> source;
        std::shared_ptr<GainNode> gain;
    };

    SoundEngine& engine_;
    InterfaceSoundThrottle throttle_;
    std::map<std::string, Loop> loops_;
    std::shared_ptr<BufferSourceNode> titleTune_;
    std::shared_ptr<GainNode> titleTuneGain_;
};

} // namespace tw::audio
