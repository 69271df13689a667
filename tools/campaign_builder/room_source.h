// The hand-editable room source format and its expansion into plain room definitions.
#pragma once

#include "support/json_text.h"

#include <string>

namespace tw::tools {

/// Expands one planet file ({"planet", "rooms": {id: room source}}) into plain room definitions keyed by id.
/// Floors, walls (with gaps for doors) and doors come from the room's "floor" and "doors" shorthands; items
/// are copied, positions given as [x, y, z] lists. Throws with the room id on malformed sources.
Json expandPlanetSource(const Json& planetFile, const std::string& fileName);

} // namespace tw::tools
