// The renderer most item types use: a list of sound switches, each fed a value read off the item every frame,
// and optionally the generic item sounds.
#pragma once

#include "audio/items/generic_item_sounds.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tw::audio {

class SwitchedSounds final : public ItemSoundRendererBase {
public:
    using Reader = std::function<SoundSwitchValue(const ItemSoundTickContext&)>;

    explicit SwitchedSounds(SoundEngine& engine) : ItemSoundRendererBase(engine) {}

    /// A switch fed by `reader`, its sounds going through a gain of `throughGainOf`. Readers run in the order added.
    SwitchedSounds& add(SoundSwitchBehaviour behaviour, Reader reader, double throughGainOf = 1);
    /// The generic sounds, ticked after the switches; `suppressPushed` tells when the item's own sounds cover its
    /// being pushed.
    SwitchedSounds& withGeneric(const GenericSoundChoices& choices, Reader suppressPushed = nullptr);

private:
    void tickSounds(const ItemSoundTickContext& context) override;
    void releaseSounds() override;

    // Each switch in its own allocation: a SoundSwitch cannot move.
    std::vector<std::unique_ptr<std::optional<SoundSwitch>>> switches_;
    std::vector<Reader> readers_;
    std::optional<GenericItemSounds> generic_;
    Reader suppressPushed_;
};

} // namespace tw::audio
