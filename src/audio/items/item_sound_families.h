// The sound renderers of each family of item types, and the tables that choose their sounds.
#pragma once

#include "audio/items/item_sound_base.h"
#include "campaign/definition_configs.h"

#include <memory>
#include <optional>

namespace tw::audio {

/// The settings the sound renderers are made with; a change rebuilds them.
struct ItemSoundSettings {
    /// `soundSettings.noFootsteps`: the characters make no walking sound.
    bool noFootsteps = false;
};

/// `tibbit`, `wendle` and `tibbitWendle`.
std::unique_ptr<ItemSoundRenderer> createCharacterSounds(SoundEngine& engine, const ItemInPlay& item,
                                                         const ItemSoundSettings& settings);

/// What each kind of monster sounds like; a rule without a sound is silent.
struct MonsterSoundTable {
    /// Generic collision sound.
    std::optional<SoundOptions> collision;
    /// Once on turning to another of the eight facings.
    std::optional<SoundOptions> turn;
    /// Looped while activated and not busy licking doughnuts off its face.
    std::optional<SoundOptions> activeLoop;
    /// While walking: a start sound, and a loop played together with it.
    std::optional<SoundOptions> walkStart;
    std::optional<SoundOptions> walkLoop;
};
MonsterSoundTable monsterSoundTable(MonsterKind which);
std::unique_ptr<ItemSoundRenderer> createMonsterSounds(SoundEngine& engine, const ItemInPlay& item);

/// Switches, buttons, conveyors, lifts, teleporters, moving platforms, charles, lamps, toasters and springs; null
/// for the other types.
std::unique_ptr<ItemSoundRenderer> createMechanismSounds(SoundEngine& engine, const ItemInPlay& item);

/// Balls, blocks that are pushed or slide, portable blocks, pickups and other movable items with only the generic
/// sounds; null for the other types.
std::unique_ptr<ItemSoundRenderer> createObjectSounds(SoundEngine& engine, const ItemInPlay& item);

/// The sound bubbles make once when they appear, by what vanished; none for a scroll.
std::optional<SoundOptions> bubblesSound(const BubblesWas& was);
/// The sound an emitter makes on each emission: its config `sound`, "emit" when the definition leaves it out,
/// none when it sets null.
std::optional<SoundOptions> emitterSound(const ItemInPlay& emitter);

/// Bubbles, fired doughnuts, crown particles, emitters and sound-effect items; null for the other types.
std::unique_ptr<ItemSoundRenderer> createOneShotSounds(SoundEngine& engine, const ItemInPlay& item);

} // namespace tw::audio
