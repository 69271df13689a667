// Which tune, if any, greets the player when a room is entered.
#pragma once

#include "audio/sound_options.h"

#include <optional>
#include <string>
#include <string_view>

namespace tw::audio {

/// The `soundSettings.roomEntryTunes` setting.
enum class RoomEntryTunes { always, sparse, never };

/// Throws for a name that is not "always", "sparse" or "never".
RoomEntryTunes roomEntryTunesNamed(std::string_view name);

struct RoomEntry {
    bool muted = false;
    RoomEntryTunes setting = RoomEntryTunes::sparse;
    /// The game was just started new and the room holds the `tibbit` start marker.
    bool newGameStartRoom = false;
    std::string planet;
    /// Planet of the room the character came from; absent when there was none.
    std::optional<std::string> previousPlanet;
};

/// The sound id of the tune for entering a room, or nothing.
std::optional<std::string> roomEntryTune(const RoomEntry& entry);

/// The id, gain and rate the room-entry sound-effect item ("roomEntrySound") plays `tune` with.
inline constexpr std::string_view roomEntrySoundItemId = "roomEntrySound";
SoundOptions roomEntrySoundOptions(const std::string& tune);

} // namespace tw::audio
