// Sounds of items that make one sound and are gone: bubbles, fired doughnuts, crown sparkles, each emission of an
// emitter, and the sound-effect items (room-entry tunes, door sounds).
#include "audio/items/item_sound_families.h"
#include "support/json_text.h"

#include <cassert>

namespace tw::audio {
namespace {

/// One sound when the item first appears, played as soon as it is decoded.
class SoundOnCreation final : public ItemSoundRendererBase {
public:
    SoundOnCreation(SoundEngine& engine, SoundOptions options) : ItemSoundRendererBase(engine), options_(options) {}

private:
    void tickSounds(const ItemSoundTickContext&) override {
        if (!played_) {
            played_ = sound_.tryPlay(engine(), options_, output());
        }
    }

    void releaseSounds() override {}

    SoundOptions options_;
    OnDemandSound sound_;
    bool played_ = false;
};

/// Every emission, the emitter's sound through a gain of 2.5.
class EmitterSounds final : public ItemSoundRendererBase {
public:
    EmitterSounds(SoundEngine& engine, SoundOptions options)
        : ItemSoundRendererBase(engine), options_(options), gain_(throughGain(2.5)) {}

private:
    void tickSounds(const ItemSoundTickContext& context) override {
        const auto* state = statePart<EmitterState>(context.item);
        assert(state && "emitter sounds are made only for emitters");
        if (lastEmitted_ && state->lastEmittedAtRoomTime > *lastEmitted_) {
            // A sound outside the gameplay group is asked for now and heard from the next emission on.
            if (engine().samples().buffer(options_.soundId)) {
                playOnce(engine(), options_, gain_);
            } else {
                engine().samples().loadSound(options_.soundId);
            }
        }
        lastEmitted_ = state->lastEmittedAtRoomTime;
    }

    void releaseSounds() override {}

    SoundOptions options_;
    std::shared_ptr<GainNode> gain_;
    std::optional<double> lastEmitted_;
};

/// A sound-effect item plays once per room visit: the `played` flag in its state survives the sounds being rebuilt
/// (pausing, changing sound settings). It is cut short with a fade when the room's sounds go.
class SoundEffectSounds final : public ItemSoundRendererBase {
public:
    SoundEffectSounds(SoundEngine& engine, SoundOptions options) : ItemSoundRendererBase(engine), options_(options) {}

private:
    void tickSounds(const ItemSoundTickContext& context) override {
        const auto* state = statePart<SoundEffectState>(context.item);
        if (started_ || (state && state->played)) {
            return;
        }
        started_ = sound_.tryPlay(engine(), options_, output());
        if (started_ && context.playedSoundEffects) {
            context.playedSoundEffects->push_back(context.item.id);
        }
    }

    void releaseSounds() override {
        if (sound_.source()) {
            engine().stopWithFade(sound_.source(), sound_.gain());
        }
    }

    SoundOptions options_;
    OnDemandSound sound_;
    bool started_ = false;
};

} // namespace

std::optional<SoundOptions> bubblesSound(const BubblesWas& was) {
    switch (was.type) {
    case BubblesWasType::disappearing:
        return SoundOptions{.soundId = "destroy"};
    case BubblesWasType::firedDoughnut:
        return SoundOptions{.soundId = "doughnutSplat"};
    case BubblesWasType::hushPuppy:
        return SoundOptions{.soundId = "hushPuppyVanish", .gain = 0.5};
    case BubblesWasType::pickup:
        break;
    }
    switch (was.gives.value_or(PickupGives::scroll)) {
    case PickupGives::reincarnation:
    case PickupGives::bag:
    case PickupGives::hooter:
    case PickupGives::doughnuts:
        return SoundOptions{.soundId = "collectedItem"};
    case PickupGives::extraLife:
    case PickupGives::fast:
    case PickupGives::jumps:
    case PickupGives::shield:
        return SoundOptions{.soundId = "collectedRabbit"};
    case PickupGives::crown:
        return SoundOptions{.soundId = "fanfare"};
    case PickupGives::scroll:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<SoundOptions> emitterSound(const ItemInPlay& emitter) {
    const auto* config = configAs<EmitterConfig>(emitter);
    if (config && config->sound) {
        return SoundOptions{.soundId = *config->sound};
    }
    // No sound both when the file leaves it out and when it sets null; only the latter silences the emitter.
    if (config && config->silent) {
        return std::nullopt;
    }
    return SoundOptions{.soundId = "emit"};
}

std::unique_ptr<ItemSoundRenderer> createOneShotSounds(SoundEngine& engine, const ItemInPlay& item) {
    switch (item.type) {
    case ItemType::bubbles: {
        const auto* config = configAs<BubblesConfig>(item);
        const auto sound = config ? bubblesSound(config->was) : std::nullopt;
        return sound ? std::make_unique<SoundOnCreation>(engine, *sound) : nullptr;
    }
    case ItemType::firedDoughnut:
        return std::make_unique<SoundOnCreation>(engine, SoundOptions{.soundId = "hooter"});
    case ItemType::particle: {
        const auto* config = configAs<ParticleConfig>(item);
        if (!config || config->forCharacter != "crown") {
            return nullptr;
        }
        return std::make_unique<SoundOnCreation>(
            engine, SoundOptions{.soundId = "crownSparkle", .gain = 1.2, .varyPlaybackRate = true});
    }
    case ItemType::emitter: {
        const auto sound = emitterSound(item);
        return sound ? std::make_unique<EmitterSounds>(engine, *sound) : nullptr;
    }
    case ItemType::soundEffect: {
        const auto* config = configAs<SoundEffectConfig>(item);
        if (!config) {
            return nullptr;
        }
        return std::make_unique<SoundEffectSounds>(
            engine,
            SoundOptions{.soundId = config->soundId, .playbackRate = config->playbackRate, .gain = config->gain});
    }
    default:
        return nullptr;
    }
}

} // namespace tw::audio
