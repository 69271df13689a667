// The community database's remote functions, called over its REST interface.
#pragma once

#include "app/online/http_client.h"
#include "app/online/online_config.h"
#include "campaign/campaign.h"
#include "support/json_text.h"

#include <stdexcept>
#include <string>

namespace tw {

/// A call the database answered with its error body {message, details, hint, code}.
struct RemoteCallError : std::runtime_error {
    RemoteCallError(const std::string& what, Json body) : std::runtime_error(what), body(std::move(body)) {}
    Json body;
};

enum class DatabaseKey { anonymous, service };

class CommunityDatabase {
public:
    explicit CommunityDatabase(OnlineConfig config, HttpLimits limits = {});

    /// POSTs the arguments to "/rpc/" + `function` with the key's `apikey` and bearer headers and returns the
    /// answer's JSON. Throws "no community database is configured" without one, RemoteCallError for an error
    /// body, and a plain error for a transport failure or an answer that is not JSON.
    Json call(const std::string& function, const Json& arguments, DatabaseKey key = DatabaseKey::anonymous) const;

private:
    OnlineConfig config_;
    HttpLimits limits_;
};

/// `get_latest_campaign` for the locator (no `p_version` when it is -1): its row, or an error when none.
Json getLatestCampaignRow(const CommunityDatabase& database, const CampaignLocator& locator);

/// `get_all_users_latest_campaigns`: the author collection.
Json getAllUsersLatestCampaignsAnswer(const CommunityDatabase& database, bool publishedOnly);

/// A loaded database campaign from its row: {rooms (normalised), locator, meta: {published}}. A row whose
/// data cannot be decoded fails with "error decompressing object".
Json loadedCampaignFromRow(const Json& row);

/// `publish_campaign` with the service key: the version it became.
int publishCampaign(const CommunityDatabase& database, const std::string& userId, const std::string& name,
                    const std::string& packedData, bool published);

} // namespace tw
