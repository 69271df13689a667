// Layered online configuration, so that addresses and keys change without a rebuild.
#include "app/online/online_config.h"

#include "support/error_chain.h"
#include "support/json_text.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tw {

namespace {

// Builds the online settings in layers: compiled-in values first, then the members of a JSON file,
// then environment variables, with a later layer overwriting an earlier one. One table ties a
// member of OnlineConfig to its key in the file and to its variable name, and the file pass and
// the environment pass both walk it, so a row added there is read from both places. The
// environment is reached through a lookup function that the caller hands in, which also decides
// the directory.
struct Setting {
    std::string OnlineConfig::*member;
    const char* fileKey;
    const char* environmentName;
};

// Raise the 8 with an added row: too many rows do not compile, while too few leave a zeroed row
// whose null names the loops would use.
const std::array<Setting, 8> settings{{
    {&OnlineConfig::databaseUrl, "databaseUrl", "TIBBITWENDLE_DB_URL"},
    {&OnlineConfig::databaseKey, "databaseKey", "TIBBITWENDLE_DB_KEY"},
    {&OnlineConfig::databaseServiceKey, "databaseServiceKey", "TIBBITWENDLE_DB_SERVICE_KEY"},
    {&OnlineConfig::releaseApiUrl, "releaseApiUrl", "TIBBITWENDLE_RELEASE_API_URL"},
    {&OnlineConfig::releaseOwner, "releaseOwner", "TIBBITWENDLE_RELEASE_OWNER"},
    {&OnlineConfig::releaseRepository, "releaseRepository", "TIBBITWENDLE_RELEASE_REPOSITORY"},
    {&OnlineConfig::analyticsUrl, "analyticsUrl", "TIBBITWENDLE_ANALYTICS_URL"},
    {&OnlineConfig::analyticsSiteId, "analyticsSiteId", "TIBBITWENDLE_ANALYTICS_SITE_ID"},
}};

// The service key has no built-in value: it stays empty unless the file or the environment gives
// one.
OnlineConfig buildDefaults() {
    OnlineConfig config;
    config.databaseUrl = TW_DEFAULT_DB_URL;
    config.databaseKey = TW_DEFAULT_DB_KEY;
    config.releaseApiUrl = TW_DEFAULT_RELEASE_API_URL;
    config.releaseOwner = TW_DEFAULT_RELEASE_OWNER;
    config.releaseRepository = TW_DEFAULT_RELEASE_REPOSITORY;
    config.analyticsUrl = TW_DEFAULT_ANALYTICS_URL;
    config.analyticsSiteId = TW_DEFAULT_ANALYTICS_SITE_ID;
    return config;
}

void applyFile(OnlineConfig& config, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        // A file that cannot be opened counts as no file, and the defaults stand.
        return;
    }
    try {
        std::stringstream text;
        text << in.rdbuf();
        Json file = parseJsonText(text.str());
        if (!file.is_object()) {
            throw std::runtime_error("expected a JSON object of settings");
        }
        for (const auto& setting : settings) {
            auto value = file.find(setting.fileKey);
            if (value != file.end()) {
                if (!value->is_string()) {
                    throw std::runtime_error(std::string(setting.fileKey) + " must be a string");
                }
                config.*setting.member = value->get<std::string>();
            }
        }
    } catch (const std::exception&) {
        throwWithCause("could not read the online settings in " + path);
    }
}

} // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
    // A variable set to nothing gives an empty string, not nullopt.
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string configDirectory(const EnvironmentLookup& environment) {
    // An empty variable is treated like an unset one, so the search goes on to HOME.
    if (auto xdg = environment("XDG_CONFIG_HOME"); xdg && !xdg->empty()) {
        return *xdg + "/tibbitwendle";
    }
    if (auto home = environment("HOME"); home && !home->empty()) {
        return *home + "/.config/tibbitwendle";
    }
    return {};
}

OnlineConfig loadOnlineConfig(const EnvironmentLookup& environment) {
    OnlineConfig config = buildDefaults();
    if (auto directory = configDirectory(environment); !directory.empty()) {
        applyFile(config, directory + "/online.json");
    }
    for (const auto& setting : settings) {
        // Set but empty still overrides: an empty TIBBITWENDLE_DB_URL clears databaseUrl, and
        // hasDatabase() turns false.
        if (auto value = environment(setting.environmentName)) {
            config.*setting.member = *value;
        }
    }
    return config;
}

} // namespace tw
