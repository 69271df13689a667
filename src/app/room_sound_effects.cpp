// Sound-effect items: loading on demand, playing once, fading out with their room.
#include "app/room_sound_effects.h"

#include "audio/sound_ids.h"
#include "campaign/item_in_play.h"
#include "campaign/room_state.h"
#include "support/error_chain.h"

#include <algorithm>
#include <iostream>

namespace tw::app {

RoomSoundEffects::RoomSoundEffects(audio::SoundEngine& engine, std::shared_ptr<audio::AudioNode> destination)
    : engine_(engine), destination_(std::move(destination)) {}

RoomSoundEffects::~RoomSoundEffects() {
    // This calls into the engine, which is held by reference, so the engine must outlive this
    // object.
    fadeOutAll();
}

void RoomSoundEffects::fadeOutAll() {
    for (const Playing& sound : playing_) {
        engine_.stopWithFade(sound.source, sound.gain);
    }
    playing_.clear();
}

bool RoomSoundEffects::ready(const std::string& soundId) {
    if (engine_.samples().buffer(soundId)) {
        return true;
    }
    // One load runs per sound id: try_emplace inserts an entry only on the first request, and
    // later frames find the same future.
    auto [load, isNew] = loading_.try_emplace(soundId);
    if (isNew) {
        load->second = engine_.samples().loadSound(soundId);
        return false;
    }
    // A zero wait polls the future, so the frame never blocks on decoding.
    if (load->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    // The copy keeps the future alive past the erase. get() rethrows a failed load, and with the
    // entry already gone, another item asking for this id starts a new load.
    const auto future = load->second;
    loading_.erase(load);
    future.get();
    return true;
}

void RoomSoundEffects::frame(const std::shared_ptr<RoomState>& room) {
    // A null room also differs from the last one, so leaving play fades the sounds. Holding room_
    // keeps its address from being reused by a new room.
    if (room != room_) {
        fadeOutAll();
        room_ = room;
    }
    std::erase_if(playing_, [](const Playing& sound) { return sound.source->ended(); });
    // While muted, items stay unmarked, so those of the room still on screen play once sound
    // returns.
    if (!room_ || engine_.muted()) {
        return;
    }
    for (const auto& item : room_->items) {
        if (item->type != ItemType::soundEffect) {
            continue;
        }
        const auto* config = configAs<SoundEffectConfig>(*item);
        const auto* state = statePart<SoundEffectState>(*item);
        if (!config || (state && state->played)) {
            continue;
        }
        try {
            if (!audio::isSoundId(config->soundId)) {
                throw std::runtime_error("\"" + config->soundId + "\" is not a sound id");
            }
            if (!ready(config->soundId)) {
                // Skips the marking below, so the item is tried again next frame.
                continue;
            }
            const audio::SoundOptions options{
                .soundId = config->soundId, .playbackRate = config->playbackRate, .gain = config->gain};
            auto source = engine_.playSound(options);
            playing_.push_back({source, engine_.attachGain(source, options, destination_, false)});
        } catch (const std::exception& error) {
            // A sound that cannot be had is given up on, so that one bad item does not complain every frame.
            std::cerr << "sound effect \"" << item->id << "\" not played: " << formatErrorChain(error) << '\n';
        }
        // Reached after a successful start and after a caught error alike.
        item->state.typeState = SoundEffectState{true};
    }
}

} // namespace tw::app
