// The room-entry tune rules.
#include "audio/room_entry_tune.h"

#include "audio/sound_ids.h"

#include <stdexcept>

namespace tw::audio {

// Maps the setting's text to its enum value and picks the tune for a room entry by a chain of
// early returns, where the first matching rule wins. Muting therefore beats the new-game fanfare,
// and the fanfare beats a setting of never.
RoomEntryTunes roomEntryTunesNamed(std::string_view name) {
    if (name == "always") {
        return RoomEntryTunes::always;
    }
    if (name == "sparse") {
        return RoomEntryTunes::sparse;
    }
    if (name == "never") {
        return RoomEntryTunes::never;
    }
    throw std::invalid_argument("roomEntryTunes must be \"always\", \"sparse\" or \"never\", not \"" +
                                std::string(name) + "\"");
}

std::optional<std::string> roomEntryTune(const RoomEntry& entry) {
    if (entry.muted) {
        return std::nullopt;
    }
    if (entry.newGameStartRoom) {
        return "fanfare";
    }
    // The previousPlanet test must come before the sparse rule, which dereferences it.
    if (entry.setting == RoomEntryTunes::never || !entry.previousPlanet) {
        return std::nullopt;
    }
    // Going from "safari" to "safari" is silent under sparse but plays under always.
    if (entry.setting == RoomEntryTunes::sparse && *entry.previousPlanet == entry.planet) {
        return std::nullopt;
    }
    // A planet's name doubles as its tune's sound id, so a planet without one stays silent.
    if (!isSoundId(entry.planet)) {
        return std::nullopt;
    }
    return entry.planet;
}

SoundOptions roomEntrySoundOptions(const std::string& tune) {
    return SoundOptions{.soundId = tune, .playbackRate = 1.2, .gain = 1.0};
}

} // namespace tw::audio
