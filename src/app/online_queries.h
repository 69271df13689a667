// The online parts of a play session: the community list, the release check, community campaigns and the
// analytics events, each asked on the worker and applied to the store on the UI thread.
#pragma once

#include "app/online/background_requests.h"
#include "app/online/campaign_loader.h"
#include "app/online/online_config.h"
#include "app/storage/storage.h"
#include "app/store/store.h"

#include <functional>
#include <optional>
#include <string>

namespace tw::app {

class OnlineQueries {
public:
    /// Follows the store: an analytics event per reported action when tracking is on.
    OnlineQueries(store::Store& store, Storage& storage, OnlineConfig config, CampaignSources offline);
    ~OnlineQueries();
    OnlineQueries(const OnlineQueries&) = delete;
    OnlineQueries& operator=(const OnlineQueries&) = delete;

    /// Applies the answers that arrived, and asks what the shown dialog needs: the list and the release check
    /// when the main menu first shows, the list again when the community dialog opens. Call once a frame.
    void frame();

    /// The campaign a locator names, null while a community campaign is still coming.
    std::shared_ptr<const Campaign> campaign(const CampaignLocator& locator) { return loader_.campaign(locator); }

    void listAuthors(bool refetch);
    void checkRelease();
    bool trackingOn() const { return tracking_; }

    /// What events add about the running game: its time and the current character's room.
    struct RunningGame {
        double gameTimeMs = 0;
        std::string currentRoomId;
    };
    /// Asked at each event; answers nothing while no game is loaded.
    void setRunningGame(std::function<std::optional<RunningGame>()> runningGame) {
        runningGame_ = std::move(runningGame);
    }

private:
    void track(const store::Action& action, const store::RootState& state, const store::RootState& before);

    store::Store& store_;
    Storage& storage_;
    OnlineConfig config_;
    std::optional<CommunityDatabase> database_;
    BackgroundRequests requests_;
    CampaignLoader loader_;
    std::function<std::optional<RunningGame>()> runningGame_;
    bool tracking_ = false;
    bool releaseChecked_ = false;
    std::string shownMenu_;
    bool mainMenuShown_ = false;
    int subscription_ = 0;
};

} // namespace tw::app
