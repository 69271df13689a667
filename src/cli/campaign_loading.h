// The campaign a command plays or inspects: a file named on the command line, or the built-in one.
#pragma once

#include "campaign/campaign.h"

#include <memory>
#include <string>

namespace tw::cli {

/// The campaign in `file`, or the built-in one when `file` is empty. Throws "could not read campaign ..."
/// with the cause.
std::shared_ptr<const Campaign> loadCampaign(const std::string& file);

/// The room's definition; throws "unknown room ..." for an id the campaign does not have.
const RoomDefinition& requireRoom(const Campaign& campaign, const std::string& roomId);

} // namespace tw::cli
