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

/// Events reported for these actions; the name is the part of the type after "/".
bool isTrackedAction(const store::Action& action) {
    namespace a = store::actions;
    // An action missing from this list never reaches track(). GameStarted, LostAllLives and
    // ReincarnationAccepted have no branch of their own there and carry just the running game's
    // values.
    return store::is<a::GameStarted>(action) || store::is<a::RoomExplored>(action) || store::is<a::LostLife>(action) ||
           store::is<a::CrownCollected>(action) || store::is<a::LostAllLives>(action) ||
           store::is<a::ReincarnationAccepted>(action) || store::is<a::GameOver>(action) ||
           store::is<a::ErrorCaught>(action);
}

} // namespace

// loader_ is built from database_ and requests_, so the class must go on declaring it after them.
// Its callback mirrors the progress of a campaign load into the store, where the interface can
// follow it.
OnlineQueries::OnlineQueries(store::Store& store, Storage& storage, OnlineConfig config, CampaignSources offline)
    : store_(store), storage_(storage), config_(std::move(config)),
      database_(config_.hasDatabase() ? std::optional<CommunityDatabase>(CommunityDatabase(config_)) : std::nullopt),
      loader_(std::move(offline), database_, storage, requests_,
              [this](const CampaignLocator& locator, QueryStatus status, const std::vector<SerialisedError>& error) {
                  // The locator's JSON text is the key, so equal locators share one entry in the
                  // cache.
                  const std::string key = "campaign/" + locator.toJson().dump();
                  if (status == QueryStatus::pending) {
                      store_.dispatch(store::queryStarted(store::actions::QueryCache::campaignsApi, key));
                  } else if (status == QueryStatus::fulfilled) {
                      // The entry records only that the campaign arrived; the campaign itself is
                      // handed out by campaign().
                      store_.dispatch(
                          store::queryFulfilled(store::actions::QueryCache::campaignsApi, key, Json(nullptr)));
                  } else {
                      store_.dispatch(store::queryRejected(store::actions::QueryCache::campaignsApi, key,
                                                           store::errorChainJson(error)));
                  }
              }) {
    // A native program is started from the local machine: tracking only when asked for with track=1.
    tracking_ = trackingEnabled(store.environment().launchParameters.get("track"), "localhost");
    subscription_ = store_.subscribe(
        [this](const store::Action& action, const store::RootState& state, const store::RootState& before) {
            if (tracking_ && isTrackedAction(action)) {
                track(action, state, before);
            }
        });
}

OnlineQueries::~OnlineQueries() {
    // The listener holds `this`, so it has to go before the members do.
    store_.unsubscribe(subscription_);
}

void OnlineQueries::frame() {
    // Answers are applied first, so that listAuthors() below judges by their new status.
    requests_.deliver();
    const auto& menus = store_.getState().gameMenus.openMenus;
    const std::string top = menus.empty() ? std::string() : menus.front().menuId;
    // Requests follow a change of the front menu: a dialog that stays open asks once, and one
    // closed and opened again asks again.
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
    // A request under way is never doubled. A finished one, failed or not, is repeated only with
    // `refetch`.
    if (status == "pending" || (status != "uninitialised" && !refetch)) {
        return;
    }
    store_.dispatch(store::queryStarted(store::actions::QueryCache::campaignsApi, key));
    // The worker gets its own copy of the database and a plain pointer to the storage; `this` is
    // used only in the function it returns, which runs when frame() delivers it.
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
            // Thrown to be caught at once: errorChainJson is given an exception whose message
            // names the query and holds the whole chain.
            try {
                throw std::runtime_error("getAllUsersLatestCampaigns queryFn() failed: " + formatErrorChain(failure));
            } catch (const std::exception& wrapped) {
                error = store::errorChainJson(wrapped);
            }
        }
        return std::function<void()>([this, key, answer, error] {
            store_.dispatch(error.is_null()
                                ? store::queryFulfilled(store::actions::QueryCache::campaignsApi, key, answer)
                                : store::queryRejected(store::actions::QueryCache::campaignsApi, key, error));
        });
    });
}

void OnlineQueries::checkRelease() {
    if (releaseChecked_) {
        return;
    }
    // Set before the answer is known, so a failed check is not tried again in this session.
    releaseChecked_ = true;
    const std::string key = store::releaseQueryKey();
    store_.dispatch(store::queryStarted(store::actions::QueryCache::releaseApi, key));
    HttpLimits limits;
    // Lets the transfer break off when the requests are cancelled, instead of holding up the
    // program's end until the time limit.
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
                store_.dispatch(store::queryRejected(store::actions::QueryCache::releaseApi, key, Json::array()));
                return;
            }
            if (auto warning = newerReleaseWarning(runningVersion, *tag)) {
                std::clog << *warning << '\n';
            }
            store_.dispatch(
                store::queryFulfilled(store::actions::QueryCache::releaseApi, key, Json{{"tag_name", *tag}}));
        });
    });
}

void OnlineQueries::track(const store::Action& action, const store::RootState&, const store::RootState& before) {
    namespace a = store::actions;
    const std::string_view type = store::typeName(action);
    // "x/roomExplored" becomes "roomExplored". Without a "/" find() gives npos, adding 1 wraps it
    // to 0, and the whole type is the name.
    const std::string name(type.substr(type.find('/') + 1));
    Json properties = Json::object();
    if (const auto* explored = action.getIf<a::RoomExplored>()) {
        // Asks the state from before the action, since the state after it may already hold this
        // room. A room seen earlier sends nothing.
        if (before.gameInPlay.gameInPlay.roomsExplored.contains(explored->roomId)) {
            return;
        }
        properties["roomId"] = explored->roomId;
    } else if (const auto* lost = action.getIf<a::LostLife>()) {
        if (const auto& position = lost->characterPosition) {
            auto rounded = [](double value) { return std::to_string(std::lround(value)); };
            // Whole numbers in one text: 1.6, 2.2, 0 becomes "2,2,0".
            properties["position"] = rounded(position->x) + "," + rounded(position->y) + "," + rounded(position->z);
        }
    } else if (const auto* crown = action.getIf<a::CrownCollected>()) {
        properties["crownForPlanet"] = crown->planet;
    } else if (const auto* over = action.getIf<a::GameOver>()) {
        properties["reincarnationDeclined"] = over->reincarnationDeclined;
    } else if (const auto* caught = action.getIf<a::ErrorCaught>()) {
        const Json& chain = caught->errorChain;
        // Only the first entry of the chain is reported; when it has no message, an empty text is
        // sent.
        if (chain.is_array() && !chain.empty() && chain[0].is_object()) {
            properties["errorMessage"] = chain[0].value("message", "");
        }
    }
    if (auto game = runningGame_ ? runningGame_() : std::nullopt) {
        // Milliseconds to the nearest second: 61500 gives 62.
        properties["gameTimeSeconds"] = std::lround(game->gameTimeMs / 1000);
        // An explored room already names itself in `roomId`.
        if (name != "roomExplored") {
            properties["inRoom"] = game->currentRoomId;
        }
    }
    // The job owns copies of all it sends and returns an empty function, since the store has
    // nothing to learn. An event that fails is logged and lost.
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
