// Reading a campaign from text in any of its three forms: columnar JSON, plain JSON or packed text.
#pragma once

#include "campaign/campaign.h"
#include "support/json_text.h"

#include <memory>
#include <string_view>

namespace tw {

/// The expanded, canonical campaign held by `text`: a col1 document, a plain campaign document, or packed text
/// (base64url of gzip JSON, optionally behind a "data:" prefix). Surrounding white space is ignored.
Json expandCampaignText(std::string_view text);

/// The campaign `buildCampaign(expandCampaignText(text))` gives; col1 text is read straight into definitions.
std::shared_ptr<const Campaign> loadCampaignText(std::string_view text);

} // namespace tw
