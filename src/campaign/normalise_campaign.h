// Normalisation applied to campaigns that do not come with the program: wall tiles and tower blocks.
#pragma once

#include "support/json_text.h"

namespace tw {

/// Rewrites, in place, walls given by `times` into explicit `tiles` from the planet's tile cycle, and towers
/// spread in x or y into one stack per column.
void normaliseCampaign(Json& campaign);

} // namespace tw
