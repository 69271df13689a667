// Where the online services are and which keys they take: build defaults, then a file, then the environment.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tw {

struct OnlineConfig {
    /// The community database's REST base address (its host followed by "/rest/v1"); empty when none.
    std::string databaseUrl;
    /// The anonymous key every read sends; publishing needs the service key instead.
    std::string databaseKey;
    std::string databaseServiceKey;
    /// The code-hosting site's REST interface and the project there, asked for the latest release.
    std::string releaseApiUrl;
    std::string releaseOwner;
    std::string releaseRepository;
    std::string analyticsUrl;
    std::string analyticsSiteId;

    bool hasDatabase() const { return !databaseUrl.empty() && !databaseKey.empty(); }
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

/// The process environment.
std::optional<std::string> processEnvironment(const std::string& name);

/// `$XDG_CONFIG_HOME/tibbitwendle`, else `~/.config/tibbitwendle`; empty when neither can be told.
std::string configDirectory(const EnvironmentLookup& environment);

/// The build's defaults, overridden by the members of `online.json` in `configDirectory` (when it exists) and
/// then by TIBBITWENDLE_DB_URL, TIBBITWENDLE_DB_KEY, TIBBITWENDLE_DB_SERVICE_KEY, TIBBITWENDLE_RELEASE_API_URL,
/// TIBBITWENDLE_RELEASE_OWNER, TIBBITWENDLE_RELEASE_REPOSITORY, TIBBITWENDLE_ANALYTICS_URL and
/// TIBBITWENDLE_ANALYTICS_SITE_ID. A file that cannot be parsed is an error naming it.
OnlineConfig loadOnlineConfig(const EnvironmentLookup& environment = processEnvironment);

} // namespace tw
