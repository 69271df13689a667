// Community campaigns as the game loads them: through the database, with a copy of every answer kept in
// storage so that what was loaded once still loads offline.
#pragma once

#include "app/online/community_database.h"
#include "app/storage/storage.h"

#include <functional>
#include <string>

namespace tw {

/// "campaign/" + user id (or "$$noUserId") + "/" + name + "/" + version (-1 for the latest).
std::string offlineCampaignKey(const CampaignLocator& locator);
/// "campaignDirectory/true" or "campaignDirectory/false".
std::string offlineDirectoryKey(bool publishedOnly);

/// Makes the call; on success keeps its answer under `key` and returns it; on failure returns the kept answer
/// when there is one, else fails as the call did. A kept answer that no longer parses counts as none.
Json throughOfflineCopy(app::Storage& storage, const std::string& key, const std::function<Json()>& call);

/// The loaded database campaign {rooms, locator, meta} for the locator. A call failure (with no copy) fails
/// with "could not get campaign" around it; data that cannot be decoded with "error decompressing object".
Json loadCommunityCampaign(const CommunityDatabase& database, app::Storage& storage, const CampaignLocator& locator);

/// The author collection. A failure (with no copy) is "could not get user campaigns" around the cause.
Json loadAuthorCollection(const CommunityDatabase& database, app::Storage& storage, bool publishedOnly);

} // namespace tw
