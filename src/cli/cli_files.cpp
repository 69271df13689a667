// Input scripts, recordings and campaigns named on the command line, read with errors that name the file.
#include "cli/cli_files.h"

#include "campaign/campaign_text.h"
#include "support/asset_table.h"
#include "support/error_chain.h"
#include "support/file_io.h"
#include "support/json_text.h"

#include <stdexcept>

namespace tw::cli {

// Reads what a command names and wraps a failure in an error that says which file it was, with the
// original cause kept inside. Scripts and recordings go through `readFile` and their own parser.
// Campaigns end in `loadCampaignText`, whether the text comes from a file, the asset table or the
// recording's own campaign name; `loadRecordedCampaign` only picks the source.
std::vector<InputScriptStep> readInputScript(const std::string& file) {
    try {
        return parseInputScript(readFile(file));
    } catch (const std::exception&) {
        throwWithCause("could not read input script " + file);
    }
}

std::optional<SessionRecording> readSessionRecording(const std::string& file) {
    try {
        return parseSessionRecording(parseJsonText(readFile(file)));
    } catch (const std::exception&) {
        throwWithCause("could not read input script " + file);
    }
}

std::shared_ptr<const Campaign> loadRecordedCampaign(const SessionRecording& recording) {
    const CampaignLocator& locator = recording.locator;
    // Only the author and the name are compared, so any version of the built-in locator counts as
    // built in.
    const bool builtIn = locator.userId == CampaignLocator::builtIn().userId &&
                         locator.campaignName == CampaignLocator::builtIn().campaignName;
    // A recorded file wins over the locator. Without one, the built-in locator passes an empty
    // path on, which `loadCampaign` takes as the built-in asset.
    if (!recording.campaignFile.empty() || builtIn) {
        return loadCampaign(recording.campaignFile);
    }
    if (locator.campaignName.starts_with("data:")) {
        try {
            return loadCampaignText(locator.campaignName);
        } catch (const std::exception&) {
            throwWithCause("could not read the recording's campaign");
        }
    }
    throw std::runtime_error("the recording's campaign \"" + locator.campaignName + "\" by \"" + locator.userId +
                             "\" is not available offline");
}

std::string builtInCampaignText() {
    return loadAsset("campaign/original.col1.json");
}

std::shared_ptr<const Campaign> loadCampaign(const std::string& file) {
    try {
        return loadCampaignText(file.empty() ? builtInCampaignText() : readFile(file));
    } catch (const std::exception&) {
        throwWithCause("could not read campaign " + (file.empty() ? std::string("(built in)") : file));
    }
}

const RoomDefinition& requireRoom(const Campaign& campaign, const std::string& roomId) {
    // Broken rooms are looked up separately, so that only an id missing from both places is
    // reported as unknown.
    if (!campaign.findRoom(roomId) && !campaign.brokenRooms.contains(roomId)) {
        throw std::runtime_error("unknown room \"" + roomId + "\"");
    }
    return campaign.requireRoom(roomId);
}

} // namespace tw::cli
