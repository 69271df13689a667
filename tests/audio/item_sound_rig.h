// A room in play with items whose state a test sets by hand, ticked through their sound renderers frame by frame
// on a headless context where every sound id is a short tone.
#pragma once

#include "audio/items/item_sound_factory.h"
#include "audio/sound_ids.h"
#include "engine_rig.h"
#include "world_state/item_state_fields.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tw::audio::testing {

inline std::vector<std::string> everySoundId() {
    std::vector<std::string> ids;
    for (std::string_view id : soundIds()) {
        ids.emplace_back(id);
    }
    return ids;
}

struct ItemSoundRig : EngineRig {
    ItemSoundRig() : EngineRig(everySoundId()) { room.id = "room"; }

    ItemInPlay& add(std::string id, ItemType type, const Box& box = {16, 16, 0, 16, 16, 12}) {
        ItemInPlay& item = *newItemInPlay(id, type, box).release();
        room.items.put(std::unique_ptr<ItemInPlay>(&item));
        return item;
    }

    /// The item's sound renderer, its output connected to the context's output.
    std::unique_ptr<ItemSoundRenderer> soundsOf(const ItemInPlay& item, ItemSoundSettings settings = {}) {
        auto renderer = createItemSoundRenderer(engine, item, settings);
        if (renderer) {
            renderer->output()->connect(context->output());
        }
        return renderer;
    }

    /// One 16 ms frame: the room's clock advances, the renderer ticks, and the frame's sound is mixed. Returns the
    /// labels of the sounds the tick started, sorted.
    std::vector<std::string> frame(ItemSoundRenderer& renderer, const ItemInPlay& item) {
        std::set<const BufferSourceNode*> before;
        for (const auto& source : context->playingSources()) {
            before.insert(source.get());
        }
        room.roomTime += 16;
        const ItemSoundTickContext tickContext{.gameState = gameState,
                                               .room = room,
                                               .item = item,
                                               .deltaMS = 16,
                                               .userSetting = userSetting ? &userSetting : nullptr,
                                               .progress = &progress,
                                               .playedSoundEffects = &played};
        renderer.tick(tickContext);
        std::vector<std::string> started;
        for (const auto& source : context->playingSources()) {
            if (!before.contains(source.get())) {
                started.push_back(source->label());
            }
        }
        std::sort(started.begin(), started.end());
        render(768);
        return started;
    }

    /// The playing sources with this label.
    std::vector<std::shared_ptr<BufferSourceNode>> playing(const std::string& label) const {
        std::vector<std::shared_ptr<BufferSourceNode>> found;
        for (const auto& source : context->playingSources()) {
            if (source->label() == label && !source->stopping()) {
                found.push_back(source);
            }
        }
        return found;
    }

    GameState gameState;
    RoomState room;
    GameProgress progress;
    UserSettingReader userSetting;
    std::vector<std::string> played;
};

} // namespace tw::audio::testing
