// The sounds of one room's items: a sound renderer per item, made as items appear, placed by a panner, ticked
// after the simulation and destroyed as items go.
#pragma once

#include "audio/items/item_sound_factory.h"
#include "audio/room_sound_output.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw::audio {

/// The screen x, in game pixels, of a world point under a camera angle: the renderer's projection.
using ScreenXOf = std::function<double(const Xyz& point, const Xy& cameraAngle)>;

struct RoomSoundFrame {
    const GameState& gameState;
    const RoomState& room;
    /// Game time that passed during the frame, in ms.
    double deltaMS = 0;
    Xy cameraAngle{1, 0};
    const UserSettingReader* userSetting = nullptr;
    const GameProgress* progress = nullptr;
};

struct RoomItemSoundSettings {
    ItemSoundSettings items;
    /// Made while the game is paused: the room is silent, and its loops start again when it is rebuilt unpaused.
    bool paused = false;
};

class RoomItemSounds {
public:
    /// `roomOutput` is the room's gain node, null when sound is muted; `engine` and `roomOutput` must outlive this.
    RoomItemSounds(SoundEngine& engine, RoomSoundOutput* roomOutput, RoomItemSoundSettings settings, ScreenXOf screenX);
    ~RoomItemSounds();
    RoomItemSounds(const RoomItemSounds&) = delete;
    RoomItemSounds& operator=(const RoomItemSounds&) = delete;

    /// Makes a sound renderer for each item seen for the first time (none while muted or paused), ticks them in room
    /// item order, and destroys those whose item has left. Returns the ids of the sound-effect items that started
    /// playing, for the caller to set their `played` flag. Raises "item renderer has sound, but room renderer does
    /// not - ..." when sound is on but there is no room output.
    std::vector<std::string> tick(const RoomSoundFrame& frame);
    /// Destroys every item's sound; their loops fade out.
    void destroy();

    /// Items with a sound renderer now.
    std::size_t soundingItemCount() const;

private:
    struct Entry {
        const ItemInPlay* item = nullptr;
        /// Null for an item that makes no sound.
        std::unique_ptr<ItemSoundRenderer> renderer;
        std::uint64_t seenOnTick = 0;
    };

    std::unique_ptr<ItemSoundRenderer> makeRenderer(const ItemInPlay& item);

    SoundEngine& engine_;
    RoomSoundOutput* roomOutput_;
    RoomItemSoundSettings settings_;
    ScreenXOf screenX_;
    // Ordered, so that destroying the sounds of departed items happens in the same order on every run.
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t tickCount_ = 0;
    std::optional<double> roomExtent_;
};

/// Sets the `played` flag of the sound-effect items `tick` reported.
void markSoundEffectsPlayed(RoomState& room, const std::vector<std::string>& ids);

/// R for panning: the largest far end in x or y of the room's floors, at least 16.
double roomSoundExtent(const RoomState& room);

} // namespace tw::audio
