// Choosing, throttling and playing the menu sounds.
#include "audio/interface_sounds.h"

namespace tw::audio {

// A changed number of open menus means one was opened or closed. The manual's sound needs a page
// to be the only menu left open, so closing a menu on top of it plays that sound too.
std::optional<SoundOptions> menuSound(const std::vector<OpenMenuFocus>& before,
                                      const std::vector<OpenMenuFocus>& after) {
    if (before.size() != after.size()) {
        const bool manualPage = after.size() == 1 && after.front().menuId.starts_with("markdown/");
        return SoundOptions{.soundId = manualPage ? "scrollOpen" : "menuSofter", .gain = 0.3};
    }
    // Only the front menu is compared, and it must be the same one. Requiring an earlier focus
    // keeps the first focus a menu receives silent.
    if (!after.empty() && !before.empty() && after.front().menuId == before.front().menuId &&
        before.front().focusedItemId && after.front().focusedItemId != before.front().focusedItemId) {
        return SoundOptions{.soundId = "menuSofter", .gain = 0.07};
    }
    return std::nullopt;
}

SoundOptions toggleSound(bool switchedOn) {
    return SoundOptions{.soundId = switchedOn ? "setting1" : "setting0"};
}

// Only an allowed sound restarts the 200 ms wait. After one at 0, a request at 150 is refused and
// one at 210 passes, because the refusal did not move `lastMs_`.
bool InterfaceSoundThrottle::allow(double nowMs) {
    if (lastMs_ && nowMs - *lastMs_ < 200.0) {
        return false;
    }
    lastMs_ = nowMs;
    return true;
}

std::shared_ptr<BufferSourceNode> InterfaceSounds::play(const SoundOptions& options, double nowMs) {
    // Muting is tested first, so a muted request does not use up the throttle's turn. Callers get
    // null when nothing plays.
    if (engine_.muted() || !throttle_.allow(nowMs)) {
        return nullptr;
    }
    auto source = engine_.playSound(options);
    engine_.attachGain(source, options, engine_.context().output(), false);
    return source;
}

void InterfaceSounds::startTitleTune() {
    // Repeated calls leave a running tune alone; one that has ended is started afresh.
    if (engine_.muted() || (titleTune_ && !titleTune_->ended())) {
        return;
    }
    const SoundOptions options{.soundId = "intro", .loop = true};
    titleTune_ = engine_.playSound(options);
    titleTuneGain_ = engine_.attachGain(titleTune_, options, engine_.context().output(), false);
}

void InterfaceSounds::stopTitleTune() {
    if (titleTune_) {
        engine_.stopWithFade(titleTune_, titleTuneGain_);
    }
    // Forgetting the handles lets `startTitleTune` begin a new tune even while the old one is
    // still fading.
    titleTune_.reset();
    titleTuneGain_.reset();
}

// Takes the wanted state, so it can be called repeatedly: a loop already running is left as it is,
// and a different `gain` has no effect until the loop is started again.
void InterfaceSounds::loop(const std::string& soundId, double gain, bool playing) {
    const auto found = loops_.find(soundId);
    if (!playing) {
        if (found != loops_.end()) {
            engine_.stopWithFade(found->second.source, found->second.gain);
            // Erased at once, so a call that wants the loop back starts a new source instead of
            // finding the fading one.
            loops_.erase(found);
        }
        return;
    }
    // A sound not decoded yet is tried again by the next call.
    if (engine_.muted() || (found != loops_.end() && !found->second.source->ended()) ||
        !engine_.samples().buffer(soundId)) {
        return;
    }
    const SoundOptions options{.soundId = soundId, .gain = gain, .loop = true};
    auto source = engine_.playSound(options);
    auto node = engine_.attachGain(source, options, engine_.context().output(), false);
    // Replaces the entry of a source that has ended, if there was one.
    loops_[soundId] = {std::move(source), std::move(node)};
}

} // namespace tw::audio
