// Database answers and their offline copies.
#include "app/online/community_campaigns.h"

#include "support/error_chain.h"

namespace tw {

// Loads community data from the database and falls back to the copy stored at the last success.
// Both loaders hand their call to throughOfflineCopy under a key that holds every argument that
// changes the answer, so "campaign/$$noUserId/Castle/-1" and the same name at version 3 are kept
// apart.
std::string offlineCampaignKey(const CampaignLocator& locator) {
    return "campaign/" + (locator.userId.empty() ? std::string("$$noUserId") : locator.userId) + "/" +
           locator.campaignName + "/" + std::to_string(locator.version);
}

std::string offlineDirectoryKey(bool publishedOnly) {
    return std::string("campaignDirectory/") + (publishedOnly ? "true" : "false");
}

Json throughOfflineCopy(app::Storage& storage, const std::string& key, const std::function<Json()>& call) {
    try {
        Json answer = call();
        // Reached only once the call has succeeded, so a failed call leaves the earlier copy as it
        // was.
        storage.set(key, answer.dump());
        return answer;
    } catch (const std::exception&) {
        if (auto kept = storage.get(key)) {
            try {
                return parseJsonText(*kept);
            } catch (const std::exception&) {
                // A damaged copy is as good as none: the call's own failure is what the player should see.
            }
        }
        // The inner handler has ended by now, so this throws the call's exception again and not
        // the parse error.
        throw;
    }
}

Json loadCommunityCampaign(const CommunityDatabase& database, app::Storage& storage, const CampaignLocator& locator) {
    return throughOfflineCopy(storage, offlineCampaignKey(locator), [&] {
        Json row;
        try {
            row = getLatestCampaignRow(database, locator);
        } catch (const std::exception&) {
            throwWithCause("could not get campaign");
        }
        // Outside the inner try, so a decoding failure keeps its own message, yet still inside the
        // call, so a stored copy can stand in for it.
        return loadedCampaignFromRow(row);
    });
}

Json loadAuthorCollection(const CommunityDatabase& database, app::Storage& storage, bool publishedOnly) {
    return throughOfflineCopy(storage, offlineDirectoryKey(publishedOnly), [&] {
        try {
            return getAllUsersLatestCampaignsAnswer(database, publishedOnly);
        } catch (const std::exception&) {
            throwWithCause("could not get user campaigns");
        }
    });
}

} // namespace tw
