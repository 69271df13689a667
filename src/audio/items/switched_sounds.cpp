// Sound switches fed by readers of the item's state.
#include "audio/items/switched_sounds.h"

namespace tw::audio {

// A tick hands switch i the value that reader i takes from the item, so add must grow both vectors
// together. The generic sounds follow, told whether to leave out pushing. Switches and generic
// sounds play into the renderer's output, directly or through a gain.
SwitchedSounds& SwitchedSounds::add(SoundSwitchBehaviour behaviour, Reader reader, double throughGainOf) {
    auto& slot = switches_.emplace_back(std::make_unique<std::optional<SoundSwitch>>());
    addSwitch(*slot, std::move(behaviour), throughGainOf == 1 ? nullptr : throughGain(throughGainOf));
    readers_.push_back(std::move(reader));
    return *this;
}

SwitchedSounds& SwitchedSounds::withGeneric(const GenericSoundChoices& choices, Reader suppressPushed) {
    generic_.emplace(engine(), choices, output());
    suppressPushed_ = std::move(suppressPushed);
    return *this;
}

void SwitchedSounds::tickSounds(const ItemSoundTickContext& context) {
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        (**switches_[i])(readers_[i](context));
    }
    if (generic_) {
        generic_->tick(context, suppressPushed_ && isOn(suppressPushed_(context)));
    }
}

// Readers may stay behind, since the tick loop counts switches.
void SwitchedSounds::releaseSounds() {
    switches_.clear();
    generic_.reset();
}

} // namespace tw::audio
