// Campaign and room loading shared by the commands that work on one room.
#pragma once

#include "campaign/campaign.h"

#include <memory>
#include <string>

namespace tw::cli {

/// The campaign in the file, or the built-in one for an empty name; errors name the file.
std::shared_ptr<const Campaign> loadCampaign(const std::string& file);

/// Throws "unknown room ..." for a room the campaign lacks.
const RoomDefinition& requireRoom(const Campaign& campaign, const std::string& roomId);

} // namespace tw::cli
