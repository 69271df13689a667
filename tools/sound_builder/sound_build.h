// Building one catalogued sound from its source, and the listing of every sound the game reads.
#pragma once

#include "render.h"
#include "sound_catalogue.h"
#include "support/json_text.h"

#include <string>
#include <vector>

namespace tw::sound {

/// Bit rates: effects are short and carry sharp attacks; tunes are long and soft-edged, so they need fewer bits.
inline constexpr int effectBitrate = 48000;
inline constexpr int tuneBitrate = 40000;

struct BuiltSound {
    CatalogueEntry entry;
    RenderedSound sound;
    std::string opus;
};

/// Parses, renders and encodes one sound. Throws "cannot build sound "ID" from PATH" around the cause.
BuiltSound buildSound(const CatalogueEntry& entry);

/// The sounds.json listing: every sound's asset name, load groups, loop flag, length and loop points.
Json soundListing(const std::vector<BuiltSound>& sounds);

} // namespace tw::sound
