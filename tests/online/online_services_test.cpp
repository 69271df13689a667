// The release check and analytics against local HTTP servers, and answers handed back off the worker thread.
#include "app/online/background_requests.h"
#include "app/online/online_services.h"
#include "app/online/release_check.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace tw {
namespace {

// Runs the release check, the analytics sender and the background worker against a loopback server
// with a release answer, an event recorder and a slow page. SetUp starts the server and then
// points config_ at it, so a test can call the services with config_ directly. The last two tests
// submit jobs to BackgroundRequests: one follows an answer back to the calling thread, the other
// closes the worker while a transfer is running.
class LocalServices : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/repos/cubewright/tibbitwendle/releases/latest", [this](const httplib::Request&,
                                                                             httplib::Response& response) {
            // latestTag_ is read when a request is handled, on a server thread and without a lock,
            // so a test must set it before it sends the request.
            response.set_content(Json{{"tag_name", latestTag_}, {"name", "a release"}}.dump(), "application/json");
        });
        server_.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            events_.push_back(parseJsonText(request.body));
            response.status = 202;
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            response.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // address() contains the port, so the configuration can only be filled in after the bind.
        config_.releaseApiUrl = address();
        config_.releaseOwner = "cubewright";
        config_.releaseRepository = "tibbitwendle";
        config_.analyticsUrl = address() + "/events";
        config_.analyticsSiteId = "0b6c8a52-5a1e-4f0e-9d3c-2f4a6b7c8d9e";
    }
    void TearDown() override {
        server_.stop();
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::string latestTag_;
    std::mutex mutex_;
    std::vector<Json> events_;
    OnlineConfig config_;
};

TEST_F(LocalServices, ReleaseTagDecidesTheArrow) {
    latestTag_ = "v28.0.1";
    EXPECT_TRUE(newerReleaseWarning(runningVersion, fetchLatestReleaseTag(config_)).has_value());
    latestTag_ = "27.3.0";
    EXPECT_FALSE(newerReleaseWarning(runningVersion, fetchLatestReleaseTag(config_)).has_value());
    config_.releaseOwner.clear();
    // A missing owner must end in an exception, not in an empty tag.
    EXPECT_THROW(fetchLatestReleaseTag(config_), std::runtime_error);
}

TEST_F(LocalServices, AnalyticsEventsCarryOnlyPlainProperties) {
    sendAnalyticsEvent(config_, "roomExplored",
                       {{"roomId", "jail3"}, {"gameTimeSeconds", 12}, {"nested", {{"a", 1}}}, {"flag", true}});
    // No waiting here: the event has to be recorded by the time sendAnalyticsEvent returns. The
    // handler's thread wrote events_, hence the lock.
    std::lock_guard lock(mutex_);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0]["name"], "roomExplored");
    EXPECT_EQ(events_[0]["siteId"], config_.analyticsSiteId);
    // The nested object is dropped; the text, the number and the flag are kept.
    EXPECT_EQ(events_[0]["properties"], (Json{{"roomId", "jail3"}, {"gameTimeSeconds", 12}, {"flag", true}}));
}

TEST_F(LocalServices, AnswersArriveOnTheDeliveringThread) {
    auto caller = std::this_thread::get_id();
    std::thread::id deliveredOn;
    std::string tag;
    latestTag_ = "v30.1.0";
    BackgroundRequests requests;
    // The job runs on the worker and returns a function that deliver() runs on the calling thread.
    // That function copies fetched, because the job's local is gone by then, and writes the test's
    // variables by reference.
    requests.submit([&] {
        std::string fetched = fetchLatestReleaseTag(config_);
        return std::function<void()>([&, fetched] {
            deliveredOn = std::this_thread::get_id();
            tag = fetched;
        });
    });
    // The loop relies on busy() staying true until the answer has been delivered; otherwise it
    // could end before tag is set.
    while (requests.busy()) {
        requests.deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(tag, "v30.1.0");
    EXPECT_EQ(deliveredOn, caller);
}

TEST_F(LocalServices, ClosingCancelsATransferInFlight) {
    auto requests = std::make_unique<BackgroundRequests>();
    HttpLimits limits;
    // The flag belongs to requests, so the transfer that watches it must have ended before reset()
    // finishes destroying the object.
    limits.cancel = &requests->cancelled();
    requests->submit([this, limits] {
        HttpRequest request;
        request.url = address() + "/slow";
        EXPECT_THROW(performHttpRequest(request, limits), std::runtime_error);
        // An empty function, as there is nothing to deliver.
        return std::function<void()>();
    });
    // Gives the worker time to start the transfer, so that closing meets it in flight and not
    // still in the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto closing = std::chrono::steady_clock::now();
    requests.reset();
    // The page answers after 1500 ms and about 100 have passed, so waiting it out would take some
    // 1400 ms and miss this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(1000));
}

} // namespace
} // namespace tw
