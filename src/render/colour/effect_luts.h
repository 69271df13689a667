// The lookup tables of the teleport and death effects: every colour of the option to the 8-bit machine's.
#pragma once

#include "render/colour/lookup_table.h"
#include "render/colour/option_palette.h"
#include "support/json_text.h"

#include <string_view>

namespace tw::render {

/// The option's palette to machine colours (`mapToZxSpectrumPalette`; Quince adds Cubewright's map), or for
/// the uncolourised record each machine colour's grey level back to that colour. `meta` is the option's record
/// (the uncolourised one in uncolourised mode); `cubewrightMeta` the Cubewright record. Throws "not available"
/// for options without one.
gfx::Image zxPaletteLut(const Json& meta, const Json& cubewrightMeta);
/// The option's `mapToZxSpectrumForDeathEffectPalette` as a nearest-colour table. Throws "not available".
gfx::Image deathEffectLut(const Json& meta);

} // namespace tw::render
