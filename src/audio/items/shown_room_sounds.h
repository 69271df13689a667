// The sounds of the room on screen, followed frame by frame: the room's gain node and its items' sounds are made
// anew whenever the room shown changes and whenever the game pauses or resumes.
#pragma once

#include "audio/items/room_item_sounds.h"

#include <memory>

namespace tw::audio {

class ShownRoomSounds {
public:
    /// `engine` and `mainGain` must outlive this.
    ShownRoomSounds(SoundEngine& engine, std::shared_ptr<GainNode> mainGain, ItemSoundSettings settings,
                    ScreenXOf screenX);
    ~ShownRoomSounds();
    ShownRoomSounds(const ShownRoomSounds&) = delete;
    ShownRoomSounds& operator=(const ShownRoomSounds&) = delete;

    /// After each frame of the game, with the room on screen (null for none): the sounds follow the state the
    /// frame left, and the sound effects that started are marked played.
    void frame(const GameState& gameState, const std::shared_ptr<RoomState>& room, bool paused, double deltaMS,
               const Xy& cameraAngle, const GameProgress* progress);

private:
    void release();

    SoundEngine& engine_;
    std::shared_ptr<GainNode> mainGain_;
    ItemSoundSettings settings_;
    ScreenXOf screenX_;
    std::shared_ptr<RoomState> room_;
    bool paused_ = false;
    std::unique_ptr<RoomSoundOutput> roomOutput_;
    std::unique_ptr<RoomItemSounds> itemSounds_;
};

} // namespace tw::audio
