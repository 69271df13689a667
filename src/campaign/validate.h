// Consistency checks across a whole expanded campaign, one readable line per problem.
#pragma once

#include "support/json_fwd.h"

#include <string>
#include <vector>

namespace tw {

/// Checks the `rooms` map of an expanded campaign: definitions that do not parse, doors and teleporters to
/// missing rooms or items, modification targets that do not exist, the characters' starting rooms,
/// above/below links that do not point back, and room ids that differ from their keys. Empty when
/// consistent.
std::vector<std::string> validateCampaignRooms(const Json& expandedRooms);

} // namespace tw
