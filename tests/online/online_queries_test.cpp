// The play session's online side against a local analytics receiver: events only when tracking is on, the
// room explored only the first time, and the event's own properties.
#include "app/online_queries.h"
#include "app/store/actions.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace tw::app {
namespace {

// Plays store actions through OnlineQueries and records the JSON events that reach a loopback HTTP
// server. eventsWith builds a fresh store and session, dispatches a fixed run of actions, calls
// frame() until the events are in or time is up, and returns a copy of them. The handler fills
// events_ on a server thread while the test reads it, so both sides hold mutex_.
class AnalyticsReceiver : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            events_.push_back(parseJsonText(request.body));
            response.status = 204;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override {
        server_.stop();
        thread_.join();
    }

    /// Plays a few reported actions through a session whose launch parameters are `track`.
    std::vector<Json> eventsWith(std::optional<std::string> track, size_t expected) {
        store::StoreEnvironment environment;
        // The parameter goes into the environment before the store is built from it. With nullopt
        // it stays unset, which is a separate case from "0".
        if (track) {
            environment.launchParameters.set("track", *track);
        }
        store::Store store(environment);
        auto storage = makeMemoryStorage();
        OnlineConfig config;
        config.analyticsUrl = "http://127.0.0.1:" + std::to_string(port_) + "/events";
        config.analyticsSiteId = "site";
        // Declared after the store and the storage it is given, so it is destroyed before them.
        OnlineQueries online(store, *storage, config, {});
        // The game time is in milliseconds: 12'400 here arrives as 12 whole seconds in the events.
        online.setRunningGame([] { return OnlineQueries::RunningGame{12'400, "cell3"}; });
        store.dispatch(store::actions::roomExplored("cell3"));
        // The same room again must send nothing, so four dispatches make three events.
        store.dispatch(store::actions::roomExplored("cell3"));
        store.dispatch(store::actions::crownCollected("safari"));
        store.dispatch(store::actions::errorCaught(Json::array({{{"message", "boom"}, {"stack", ""}}})));
        // When no event is expected there is nothing to stop the loop early, so it runs a full
        // second to give a stray event time to arrive. Otherwise ten seconds is only a ceiling.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(expected ? 10 : 1);
        while (std::chrono::steady_clock::now() < deadline) {
            online.frame();
            // Taken after frame() and released at the end of each turn, so the handler can add
            // events in between.
            std::lock_guard lock(mutex_);
            if (expected && events_.size() >= expected) {
                break;
            }
        }
        std::lock_guard lock(mutex_);
        return events_;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Json> events_;
};

TEST_F(AnalyticsReceiver, NothingLeavesWithoutTrackingOrWithTrackZero) {
    EXPECT_TRUE(eventsWith(std::nullopt, 0).empty());
    // events_ is not cleared between two runs in one test, which works here because both must
    // leave it empty.
    EXPECT_TRUE(eventsWith("0", 0).empty());
}

TEST_F(AnalyticsReceiver, TrackingSendsEachReportedActionOnce) {
    auto events = eventsWith("1", 3);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "roomExplored");
    // Compares the whole object, so an extra property such as inRoom would fail as well.
    EXPECT_EQ(events[0]["properties"], (Json{{"roomId", "cell3"}, {"gameTimeSeconds", 12}}));
    EXPECT_EQ(events[1]["name"], "crownCollected");
    EXPECT_EQ(events[1]["properties"],
              (Json{{"crownForPlanet", "safari"}, {"gameTimeSeconds", 12}, {"inRoom", "cell3"}}));
    EXPECT_EQ(events[2]["name"], "errorCaught");
    EXPECT_EQ(events[2]["properties"]["errorMessage"], "boom");
    EXPECT_EQ(events[2]["siteId"], "site");
}

} // namespace
} // namespace tw::app
