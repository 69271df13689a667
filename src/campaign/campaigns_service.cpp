// The campaigns service: the three sources of a campaign and the built-in campaign's one-time decoding.
#include "campaign/campaigns_service.h"

#include "campaign/columnar_campaign.h"
#include "campaign/columnar_definitions.h"
#include "campaign/normalise_campaign.h"
#include "campaign/packed_campaign.h"

#include <mutex>
#include <stdexcept>

namespace tw {

namespace {

// Finds a campaign through its locator and hands back either the campaign or its failure.
// fetchCampaign picks the source, getCampaign turns an error into a serialised chain, and
// requireCampaign turns that chain back into an exception. The built-in campaign is decoded under
// a lock, so callers arriving meanwhile wait for it. If decoding throws, nothing is stored and the
// next call tries again.
std::shared_ptr<const Campaign> builtInCampaign(const CampaignSources& sources) {
    static std::mutex mutex;
    static std::shared_ptr<const Campaign> decoded;
    const std::lock_guard lock(mutex);
    if (!decoded) {
        if (!sources.builtInText) {
            throw std::runtime_error("the built-in campaign is not available");
        }
        decoded = loadColumnarCampaign(sources.builtInText());
    }
    return decoded;
}

std::shared_ptr<const Campaign> fetchCampaign(const CampaignLocator& locator, const CampaignSources& sources) {
    // The version is not compared, so a built-in locator with version 3 gives the same campaign.
    if (locator.userId == "@@original" && locator.campaignName == "original") {
        return builtInCampaign(sources);
    }
    if (locator.campaignName.starts_with("data:")) {
        Json unpacked = unpackCampaignData(std::string_view(locator.campaignName).substr(5));
        normaliseCampaign(unpacked);
        // canonicalCampaign puts the rooms in natural order, and buildCampaign keeps the order it
        // is given.
        return buildCampaign(canonicalCampaign(unpacked));
    }
    if (!sources.fetchCommunityCampaign) {
        // Thrown and caught on the spot, so that throwWithCause has a current exception to work
        // with.
        try {
            throw std::runtime_error("no community database is configured");
        } catch (const std::exception&) {
            throwWithCause("could not get campaign");
        }
    }
    Json fetched = sources.fetchCommunityCampaign(locator);
    normaliseCampaign(fetched);
    return buildCampaign(std::move(fetched));
}

} // namespace

CampaignResult getCampaign(const CampaignLocator& locator, const CampaignSources& sources) {
    // The inner try adds the locator to the error; the outer one catches that wrapped error and
    // returns it as data.
    try {
        try {
            return fetchCampaign(locator, sources);
        } catch (const std::exception&) {
            throwWithCause("getCampaign queryFn( " + locator.toJson().dump() + " ) failed");
        }
    } catch (const std::exception& error) {
        return serialiseErrorChain(error);
    }
}

std::shared_ptr<const Campaign> requireCampaign(const CampaignLocator& locator, const CampaignSources& sources) {
    auto result = getCampaign(locator, sources);
    if (auto* campaign = std::get_if<std::shared_ptr<const Campaign>>(&result)) {
        return std::move(*campaign);
    }
    try {
        throwSerialisedChain(std::get<std::vector<SerialisedError>>(result));
    } catch (const std::exception&) {
        throwWithCause("could not load campaign " + locator.toJson().dump());
    }
}

} // namespace tw
