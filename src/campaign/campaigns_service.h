// Obtaining a campaign by its locator: the built-in file, a campaign packed into the locator, or the
// community database through a fetch the application supplies.
#pragma once

#include "campaign/campaign.h"
#include "support/error_chain.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tw {

struct CampaignSources {
    /// The built-in campaign's columnar text (the asset table's copy).
    std::function<std::string()> builtInText;
    /// Fetches a community campaign's expanded form; absent when no online service is configured.
    std::function<Json(const CampaignLocator&)> fetchCommunityCampaign;
};

using CampaignResult = std::variant<std::shared_ptr<const Campaign>, std::vector<SerialisedError>>;

/// The campaign, or the failure as a serialised error chain whose outer message is
/// "getCampaign queryFn( LOCATOR ) failed". The built-in campaign is decoded once and then reused.
CampaignResult getCampaign(const CampaignLocator& locator, const CampaignSources& sources);

/// The campaign, or throws "could not load campaign LOCATOR" with the rebuilt chain as its cause.
std::shared_ptr<const Campaign> requireCampaign(const CampaignLocator& locator, const CampaignSources& sources);

} // namespace tw
