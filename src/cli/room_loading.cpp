// Loading campaigns and looking rooms up for the command line.
#include "cli/room_loading.h"

#include "campaign/campaign_text.h"
#include "cli/cli_files.h"
#include "support/error_chain.h"

#include <stdexcept>

namespace tw::cli {

// Builds a campaign from a named file or the built-in text, and looks up rooms in it by id, with
// messages that name what was asked for.
std::shared_ptr<const Campaign> loadCampaign(const std::string& file) {
    try {
        return buildCampaign(expandCampaignText(file.empty() ? builtInCampaignText() : readTextFile(file)));
    } catch (const std::exception&) {
        throwWithCause("could not read campaign " + (file.empty() ? std::string("(built in)") : file));
    }
}

const RoomDefinition& requireRoom(const Campaign& campaign, const std::string& roomId) {
    // Broken rooms count as known, so only an id found in neither place is refused here.
    if (!campaign.findRoom(roomId) && !campaign.brokenRooms.contains(roomId)) {
        throw std::runtime_error("unknown room \"" + roomId + "\"");
    }
    return campaign.requireRoom(roomId);
}

} // namespace tw::cli
