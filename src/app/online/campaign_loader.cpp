// The campaign query: one fetch per locator shared by every reader, its answer applied on the UI thread.
#include "app/online/campaign_loader.h"

#include "app/online/community_campaigns.h"
#include "support/error_chain.h"

namespace tw {

namespace {

// Answers at once for the built-in campaign and for names starting with "data:", and through a map
// of query states for the rest. The first request for a community locator marks its entry pending
// and queues the fetch on the worker. The closure the worker returns runs later in deliver(),
// where it fills the entry and reports the status. Later requests then read the campaign or throw
// the kept failure again. The map has no lock, so campaign() and deliver() must be called on the
// same thread.
bool isCommunityLocator(const CampaignLocator& locator) {
    bool builtIn = locator.userId == CampaignLocator::builtIn().userId &&
                   locator.campaignName == CampaignLocator::builtIn().campaignName;
    return !builtIn && !locator.campaignName.starts_with("data:");
}

std::shared_ptr<const Campaign> campaignOrThrow(const CampaignResult& result) {
    if (const auto* campaign = std::get_if<std::shared_ptr<const Campaign>>(&result)) {
        return *campaign;
    }
    throwSerialisedChain(std::get<std::vector<SerialisedError>>(result));
}

} // namespace

CampaignLoader::CampaignLoader(
    CampaignSources offline, std::optional<CommunityDatabase> database, app::Storage& storage,
    BackgroundRequests& requests,
    std::function<void(const CampaignLocator&, QueryStatus, const std::vector<SerialisedError>&)> onStatus)
    : offline_(std::move(offline)), database_(std::move(database)), storage_(storage), requests_(requests),
      onStatus_(std::move(onStatus)) {}

std::shared_ptr<const Campaign> CampaignLoader::campaign(const CampaignLocator& locator, bool forceRefetch) {
    if (!isCommunityLocator(locator)) {
        return campaignOrThrow(getCampaign(locator, offline_));
    }
    const std::string key = locator.toJson().dump();
    auto found = entries_.find(key);
    // A forced refetch is ignored while the entry is pending, so a locator does not get a second
    // request alongside the first. A rejected entry is kept too, and only forceRefetch tries it
    // again.
    if (found == entries_.end() || (forceRefetch && found->second.status != QueryStatus::pending)) {
        fetch(locator);
        return nullptr;
    }
    switch (found->second.status) {
    case QueryStatus::pending:
        return nullptr;
    case QueryStatus::fulfilled:
        return found->second.campaign;
    case QueryStatus::rejected:
        throwSerialisedChain(found->second.error);
    }
    return nullptr;
}

void CampaignLoader::fetch(const CampaignLocator& locator) {
    const std::string key = locator.toJson().dump();
    // Only the status changes here: a campaign from an earlier fetch stays in the entry but is not
    // handed out until the new answer replaces it.
    entries_[key].status = QueryStatus::pending;
    onStatus_(locator, QueryStatus::pending, {});
    // The worker touches nothing of ours but copies and the thread-safe storage; the answer lands in deliver().
    std::optional<CommunityDatabase> database = database_;
    CampaignSources sources = offline_;
    app::Storage* storage = &storage_;
    sources.fetchCommunityCampaign = [database, storage](const CampaignLocator& wanted) -> Json {
        if (!database) {
            try {
                // Thrown and caught on the spot so that throwWithCause has an exception in flight
                // to wrap, giving the same two-level error as a failed database call.
                throw std::runtime_error("no community database is configured");
            } catch (const std::exception&) {
                throwWithCause("could not get campaign");
            }
        }
        return loadCommunityCampaign(*database, *storage, wanted);
    };
    // The outer function runs on the worker and must not touch entries_ or onStatus_; the inner
    // one it returns may, as it runs in deliver().
    requests_.submit([this, locator, key, sources] {
        CampaignResult result = getCampaign(locator, sources);
        return std::function<void()>([this, locator, key, result = std::move(result)] {
            Entry& entry = entries_[key];
            if (auto* campaign = std::get_if<std::shared_ptr<const Campaign>>(&result)) {
                entry = {QueryStatus::fulfilled, *campaign, {}};
            } else {
                entry = {QueryStatus::rejected, nullptr, std::get<std::vector<SerialisedError>>(result)};
            }
            onStatus_(locator, entry.status, entry.error);
        });
    });
}

} // namespace tw
