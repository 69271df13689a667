// Keeping one sound renderer per item of the room.
#include "audio/items/room_item_sounds.h"

#include "support/error_chain.h"

namespace tw::audio {

// Keeps a map from item id to sound renderer in step with the items of one room. Each tick raises
// a counter, makes entries for items it has not met, stamps those present, ticks their renderers,
// and then sweeps out entries with an old stamp. The frame's room is const, so tick returns the
// ids of started sound effects, and markSoundEffectsPlayed writes their flags afterwards.
RoomItemSounds::RoomItemSounds(SoundEngine& engine, RoomSoundOutput* roomOutput, RoomItemSoundSettings settings,
                               ScreenXOf screenX)
    : engine_(engine), roomOutput_(roomOutput), settings_(settings), screenX_(std::move(screenX)) {}

RoomItemSounds::~RoomItemSounds() {
    destroy();
}

// A null result is final for the entry: tick calls this only when it creates one, so items first
// met while muted or paused stay silent until this object is rebuilt or the item is replaced.
std::unique_ptr<ItemSoundRenderer> RoomItemSounds::makeRenderer(const ItemInPlay& item) {
    if (engine_.muted() || settings_.paused) {
        return nullptr;
    }
    auto renderer = createItemSoundRenderer(engine_, item, settings_.items);
    if (!renderer) {
        return nullptr;
    }
    // The panner takes over the renderer, and the connection comes after it so that the panned
    // output is what reaches the room.
    if (!item.presentation->noSoundPan) {
        renderer = std::make_unique<ItemSoundPanner>(engine_.context(), std::move(renderer));
    }
    connectItemSound(roomOutput_, renderer->output());
    return renderer;
}

std::vector<std::string> RoomItemSounds::tick(const RoomSoundFrame& frame) {
    ++tickCount_;
    // Measured on the first tick and then kept, so an object of this class must serve a single
    // room.
    if (!roomExtent_) {
        roomExtent_ = roomSoundExtent(frame.room);
    }
    std::vector<std::string> played;
    for (const auto& owned : frame.room.items) {
        const ItemInPlay& item = *owned;
        auto found = entries_.find(item.id);
        // An item replaced by another of the same id gets a renderer of its own.
        if (found != entries_.end() && found->second.item != &item) {
            if (found->second.renderer) {
                found->second.renderer->destroy();
            }
            entries_.erase(found);
            found = entries_.end();
        }
        if (found == entries_.end()) {
            // A null renderer is stored too, which spares asking the factory again on every frame.
            // The zero stamp is overwritten just below.
            found = entries_.emplace(item.id, Entry{&item, makeRenderer(item), 0}).first;
        }
        Entry& entry = found->second;
        // Stamped before the renderer is checked, otherwise silent items would be swept out and
        // made again each tick.
        entry.seenOnTick = tickCount_;
        if (!entry.renderer) {
            continue;
        }
        const Box& box = item.state.box;
        // Panning follows the middle of the box: x 10 with width 4 gives 12.
        const Xyz centre{box.x + box.xd / 2, box.y + box.yd / 2, box.z + box.zd / 2};
        const ItemSoundTickContext context{.gameState = frame.gameState,
                                           .room = frame.room,
                                           .item = item,
                                           .deltaMS = frame.deltaMS,
                                           .screenX = screenX_(centre, frame.cameraAngle),
                                           .cameraAngle = frame.cameraAngle,
                                           .roomExtent = *roomExtent_,
                                           .userSetting = frame.userSetting,
                                           .progress = frame.progress,
                                           .playedSoundEffects = &played};
        try {
            entry.renderer->tick(context);
        } catch (const std::exception&) {
            throwWithCause("could not tick the sounds of item \"" + item.id + "\"");
        }
    }
    // Entries not stamped in this tick belong to items that have left. The iterator comes from
    // erase, since the erased one is no longer valid.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.seenOnTick == tickCount_) {
            ++it;
            continue;
        }
        if (it->second.renderer) {
            it->second.renderer->destroy();
        }
        it = entries_.erase(it);
    }
    return played;
}

void RoomItemSounds::destroy() {
    for (auto& [id, entry] : entries_) {
        if (entry.renderer) {
            entry.renderer->destroy();
        }
    }
    entries_.clear();
}

std::size_t RoomItemSounds::soundingItemCount() const {
    std::size_t count = 0;
    for (const auto& [id, entry] : entries_) {
        count += entry.renderer ? 1 : 0;
    }
    return count;
}

// Ids whose item has gone, or whose item has no sound effect state, are skipped.
void markSoundEffectsPlayed(RoomState& room, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        if (ItemInPlay* item = room.items.find(id)) {
            if (auto* state = statePart<SoundEffectState>(*item)) {
                state->played = true;
            }
        }
    }
}

// The two axes are measured separately: floors ending at x 128 and x 192, both at y 96, give 192
// and 96. A room without floors gives 0 and 0.
double roomSoundExtent(const RoomState& room) {
    double endX = 0;
    double endY = 0;
    for (const auto& item : room.items) {
        if (item->type == ItemType::floor) {
            endX = std::max(endX, item->state.box.x + item->state.box.xd);
            endY = std::max(endY, item->state.box.y + item->state.box.yd);
        }
    }
    return soundRoomExtent(endX, endY);
}

} // namespace tw::audio
