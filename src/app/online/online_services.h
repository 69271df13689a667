// The release check's request and the analytics event's delivery.
#pragma once

#include "app/online/http_client.h"
#include "app/online/online_config.h"
#include "support/json_text.h"

#include <string>

namespace tw {

/// GET of "/repos/OWNER/REPOSITORY/releases/latest" on the release interface: its `tag_name`. Throws when
/// no project is configured, the call fails or the answer has no text `tag_name`.
std::string fetchLatestReleaseTag(const OnlineConfig& config, const HttpLimits& limits = {});

/// POSTs {siteId, name, properties} as JSON to the analytics address; properties other than text, numbers
/// and booleans are left out. Throws when no address is configured or the service refuses the event.
void sendAnalyticsEvent(const OnlineConfig& config, const std::string& name, const Json& properties,
                        const HttpLimits& limits = {});

} // namespace tw
