// The store's side of the online services.
#include "app/online_queries.h"

#include "app/online/community_campaigns.h"
#include "app/online/online_services.h"
#include "app/online/release_check.h"
#include "app/online/tracking_decision.h"
#include "app/store/query_cache.h"
#include "app/store/thunks.h"
#include "support/error_chain.h"

#include <cmath>
#include <iostream>

namespace tw::app {

namespace {

/// Events reported for these actions; the name is the part after "/".
bool isTrackedAction(const std::string& type) {
    for (const char* tracked : {"gameInPlay/gameStarted", "gameInPlay/roomExplored", "gameInPlay/lostLife",
                                "gameInPlay/crownCollected", "gameInPlay/lostAllLives",
                                "gameInPlay/reincarnationAccepted", "gameInPlay/gameOver", "gameMenus/errorCaught"}) {
        if (type == tracked) {
            return true;
        }
    }
    return false;
}

} // namespace

OnlineQueries::OnlineQueries(store::Store& store, Storage& storage, OnlineConfig config, CampaignSources offline)
    : store_(store), storage_(storage), config_(std::move(config)),
      database_(config_.hasDatabase() ? std::optional<CommunityDatabase>(CommunityDatabase(config_)) : std::nullopt),
      loader_(std::move(offline), database_, storage, requests_,
              [this](const CampaignLocator& locator, QueryStatus status, const std::vector<SerialisedError>& error) {
                  const std::string key = "campaign/" + locator.toJson().dump();
                  if (status == QueryStatus::pending) {
                      store_.dispatch(store::queryStarted("campaignsApi", key));
                  } else if (status == QueryStatus::fulfilled) {
                      store_.dispatch(store::queryFulfilled("campaignsApi", key, Json(nullptr)));
                  } else {
                      store_.dispatch(store::queryRejected("campaignsApi", key, store::errorChainJson(error)));
                  }
              }) {
    // A native program is started from the local machine: tracking only when asked for with track=1.
    tracking_ = trackingEnabled(store.environment().launchParameters.get("track"), "localhost");
    subscription_ = store_.subscribe(
        [this](const StoreAction& action, const store::RootState& state, const store::RootState& before) {
            if (tracking_ && isTrackedAction(action.type)) {
                track(action, state, before);
            }
        });
}

OnlineQueries::~OnlineQueries() {
    store_.unsubscribe(subscription_);
}

void OnlineQueries::frame() {
    requests_.deliver();
    const auto& menus = store_.getState().gameMenus.openMenus;
    const std::string top = menus.empty() ? std::string() : menus.front().menuId;
    if (top == shownMenu_) {
        return;
    }
    shownMenu_ = top;
    if (top == "mainMenu" && !mainMenuShown_) {
        // The main menu's first showing: the list is ready before it is asked for, the release checked once.
        mainMenuShown_ = true;
        listAuthors(false);
        checkRelease();
    } else if (top == "communityGames") {
        listAuthors(true);
    }
}

void OnlineQueries::listAuthors(bool refetch) {
    const std::string key = store::directoryQueryKey(true);
    const std::string status = store::queryStatus(store_.getState().campaignsApi, key);
    if (status == "pending" || (status != "uninitialised" && !refetch)) {
        return;
    }
    store_.dispatch(store::queryStarted("campaignsApi", key));
    std::optional<CommunityDatabase> database = database_;
    Storage* storage = &storage_;
    requests_.submit([this, key, database, storage] {
        Json answer;
        Json error;
        try {
            if (!database) {
                throw std::runtime_error("no community database is configured");
            }
            answer = loadAuthorCollection(*database, *storage, true);
        } catch (const std::exception& failure) {
            try {
                throw std::runtime_error("getAllUsersLatestCampaigns queryFn() failed: " + formatErrorChain(failure));
            } catch (const std::exception& wrapped) {
                error = store::errorChainJson(wrapped);
            }
        }
        return std::function<void()>([this, key, answer, error] {
            store_.dispatch(error.is_null() ? store::queryFulfilled("campaignsApi", key, answer)
                                            : store::queryRejected("campaignsApi", key, error));
        });
    });
}

void OnlineQueries::checkRelease() {
    if (releaseChecked_) {
        return;
    }
    releaseChecked_ = true;
    const std::string key = store::releaseQueryKey();
    store_.dispatch(store::queryStarted("releaseApi", key));
    HttpLimits limits;
    limits.cancel = &requests_.cancelled();
    requests_.submit([this, key, config = config_, limits] {
        std::optional<std::string> tag;
        try {
            tag = fetchLatestReleaseTag(config, limits);
        } catch (const std::exception&) {
            // The release check fails silently: the menu just shows no arrow.
        }
        return std::function<void()>([this, key, tag] {
            if (!tag) {
                store_.dispatch(store::queryRejected("releaseApi", key, Json::array()));
                return;
            }
            if (auto warning = newerReleaseWarning(runningVersion, *tag)) {
                std::clog << *warning << '\n';
            }
            store_.dispatch(store::queryFulfilled("releaseApi", key, Json{{"tag_name", *tag}}));
        });
    });
}

void OnlineQueries::track(const StoreAction& action, const store::RootState&, const store::RootState& before) {
    const std::string name = action.type.substr(action.type.find('/') + 1);
    Json properties = Json::object();
    if (name == "roomExplored") {
        const std::string room = action.payload.is_string() ? action.payload.get<std::string>() : std::string();
        if (before.gameInPlay.gameInPlay.roomsExplored.contains(room)) {
            return;
        }
        properties["roomId"] = room;
    } else if (name == "lostLife") {
        const Json position = action.payload.value("characterLosingLifeItem", Json::object())
                                  .value("state", Json::object())
                                  .value("position", Json());
        if (position.is_object()) {
            auto rounded = [&](const char* axis) { return std::to_string(std::lround(position.value(axis, 0.0))); };
            properties["position"] = rounded("x") + "," + rounded("y") + "," + rounded("z");
        }
    } else if (name == "crownCollected" && action.payload.is_string()) {
        properties["crownForPlanet"] = action.payload;
    } else if (name == "gameOver" && action.payload.is_object()) {
        properties["reincarnationDeclined"] = action.payload.value("reincarnationDeclined", false);
    } else if (name == "errorCaught" && action.payload.is_array() && !action.payload.empty() &&
               action.payload[0].is_object()) {
        properties["errorMessage"] = action.payload[0].value("message", "");
    }
    if (auto game = runningGame_ ? runningGame_() : std::nullopt) {
        properties["gameTimeSeconds"] = std::lround(game->gameTimeMs / 1000);
        if (name != "roomExplored") {
            properties["inRoom"] = game->currentRoomId;
        }
    }
    requests_.submit([config = config_, name, properties] {
        try {
            sendAnalyticsEvent(config, name, properties);
        } catch (const std::exception& error) {
            std::clog << "analytics event " << name << " not sent: " << error.what() << '\n';
        }
        return std::function<void()>();
    });
}

} // namespace tw::app
