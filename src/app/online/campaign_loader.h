// Campaigns for the game, by locator, without ever blocking a frame: the built-in and embedded ones at once,
// community ones fetched on the worker and ready on a later frame.
#pragma once

#include "app/online/background_requests.h"
#include "app/online/community_database.h"
#include "app/storage/storage.h"
#include "campaign/campaigns_service.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace tw {

enum class QueryStatus { pending, fulfilled, rejected };

class CampaignLoader {
public:
    /// `onStatus` hears of each change of a query's status (for the store's query cache), on the UI thread.
    CampaignLoader(
        CampaignSources offline, std::optional<CommunityDatabase> database, app::Storage& storage,
        BackgroundRequests& requests,
        std::function<void(const CampaignLocator&, QueryStatus, const std::vector<SerialisedError>&)> onStatus);

    /// The campaign when it is ready; null while a community campaign is being fetched (asking starts the
    /// fetch); throws the failure's chain ("getCampaign queryFn( LOCATOR ) failed" outermost) once it failed.
    /// `forceRefetch` asks the database again even when an answer is kept.
    std::shared_ptr<const Campaign> campaign(const CampaignLocator& locator, bool forceRefetch = false);

private:
    struct Entry {
        QueryStatus status = QueryStatus::pending;
        std::shared_ptr<const Campaign> campaign;
        std::vector<SerialisedError> error;
    };

    void fetch(const CampaignLocator& locator);

    CampaignSources offline_;
    std::optional<CommunityDatabase> database_;
    app::Storage& storage_;
    BackgroundRequests& requests_;
    std::function<void(const CampaignLocator&, QueryStatus, const std::vector<SerialisedError>&)> onStatus_;
    std::map<std::string, Entry> entries_;
};

} // namespace tw
