// What every item sound renderer reads each frame: the game state around one item and the frame's timing.
#pragma once

#include "audio/item_sound_renderer.h"
#include "world_state/game_state.h"
#include "world_state/room_entry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::audio {

/// Boolean user settings read by dotted path ("displaySettings.crtFilter").
using UserSettingReader = std::function<bool(std::string_view path)>;

struct ItemSoundTickContext {
    const GameState& gameState;
    const RoomState& room;
    const ItemInPlay& item;
    /// Game time that passed during this frame, in ms.
    double deltaMS = 0;
    /// Where the item is drawn: the screen x (game pixels) of its box centre, and the camera angle now.
    double screenX = 0;
    Xy cameraAngle{1, 0};
    /// The room's extent for panning (soundRoomExtent).
    double roomExtent = 16;
    /// For "in-store" switches, which show a user setting; without one they show their own `setting`.
    const UserSettingReader* userSetting = nullptr;
    /// The store's progress record, for teleporters that work only once a planet is liberated; none reads as
    /// nothing liberated.
    const GameProgress* progress = nullptr;
    /// Sound-effect items append their id here when they start playing, so that the owner, which may write the
    /// game state, can set their `played` flag.
    std::vector<std::string>* playedSoundEffects = nullptr;
};

} // namespace tw::audio
